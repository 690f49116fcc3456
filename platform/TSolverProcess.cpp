#include "TSolverProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kel {

namespace {

// Waits for the process on a thread of its own, so that the game never blocks on it; a
// process that was not terminated gets the grace period to end by itself first.
void ReapLater(pid_t pid, bool terminated) {
  std::thread([pid, terminated] {
    int status = 0;
    if (!terminated) {
      const auto deadline =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(SolverGraceMilliseconds);
      for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ::kill(pid, SIGKILL);
    }
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::string SystemText(int error) {
  return std::strerror(error);
}

}  // namespace

int NiceOfPriorityClass(uint32_t priorityClass) {
  switch (priorityClass) {
    case RealtimePriorityClass:
      return -20;
    case HighPriorityClass:
      return -10;
    case IdlePriorityClass:
      return 19;
    default:
      return 0;
  }
}

std::unique_ptr<TSolverProcess> TSolverProcess::Start(const TStart& start, std::string& errorText) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);

  // A descriptor duplicated onto itself loses its close-on-exec flag in the child only:
  // every other descriptor of the game stays out of the solver's reach.
  for (int fd : start.Inherited) posix_spawn_file_actions_adddup2(&actions, fd, fd);
  if (!start.Folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, start.Folder.c_str());

  sigset_t noSignals, defaults;
  sigemptyset(&noSignals);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The solver stays in the game's process group: an interrupt from the terminal ends both.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(start.Program.c_str()));
  for (const auto& word : start.Arguments) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int error =
      ::posix_spawn(&pid, start.Program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    errorText = SystemText(error);
    return nullptr;
  }
  if (start.Nice != 0) {
    // Lowering the priority of one's own child is always allowed; a raise is refused to a
    // plain user, and the solver then simply keeps the normal priority it was born with.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), start.Nice);
  }
  return std::unique_ptr<TSolverProcess>(new TSolverProcess(pid));
}

TSolverProcess::~TSolverProcess() {
  ReapLater(pid_, terminated_);
}

void TSolverProcess::Terminate() {
  if (terminated_) return;
  // The pid is still ours: nobody has waited for it yet, so it cannot name another process.
  ::kill(pid_, SIGKILL);
  terminated_ = true;
}

}  // namespace kel
