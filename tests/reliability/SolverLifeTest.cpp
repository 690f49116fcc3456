// The solver lives no longer than the game: the game killed in the middle of a search, by
// a signal it may handle or by one it cannot, leaves no solver process behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/TSolitaireConstantes.h"
#include "platform/TProcess.h"

namespace kel::test {
namespace {

// The state letter and the parent of a process ('?' when there is none). Any process may
// end while the file is read, and the read then fails: getline reports that as no line,
// where reading the buffer itself would throw.
std::pair<char, pid_t> StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return {'?', 0};
  const auto close = text.rfind(')');
  if (close == std::string::npos || close + 4 >= text.size()) return {'?', 0};
  char state = text[close + 2];
  const pid_t parent = static_cast<pid_t>(std::atol(text.c_str() + close + 4));
  return {state, parent};
}

// Gone, or ended and only waiting for whoever inherited it to reap it.
bool Gone(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  const char state = StateOf(pid).first;
  return state == 'Z' || state == 'X' || state == '?';
}

std::string Comm(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

std::size_t Threads(pid_t pid) {
  std::error_code error;
  std::size_t count = 0;
  for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/task", error), end;
       !error && it != end; it.increment(error))
    ++count;
  return count;
}

// A child of the parent running the program, or 0.
pid_t ChildNamed(pid_t parent, const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string file = entry.path().filename().string();
    if (file.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(file.c_str()));
    if (StateOf(pid).second == parent && Comm(pid) == name) return pid;
  }
  return 0;
}

// Waits until done answers true; false after the time-out, which only keeps a broken test
// from hanging.
template <class F>
bool WaitUntil(F done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct TKill {
  const char* Name;
  int Signal;
};

void PrintTo(const TKill& kill, std::ostream* os) {
  *os << kill.Name;
}

class GameKilledDuringASearch : public ::testing::TestWithParam<TKill> {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    folder_ = std::filesystem::path(tmp ? tmp : "/tmp") /
              ("kelorin-life-" + std::string(GetParam().Name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The game's own folders inside ours: nothing it writes reaches the user's.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::setenv(name, folder_.c_str(), 1);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    std::filesystem::remove_all(folder_);
  }

  // The 61-hole hexagon down to three pegs at the highest search value: seconds of work.
  std::string LongProblem() const {
    const std::filesystem::path file = folder_ / (std::string("Hir.") + Extension(KindHexagonal2));
    std::ofstream(file, std::ios::binary)
        << "[SETTINGS]\r\nKind=12\r\nNb=1\r\nDepth=62590\r\nPattern=1\r\n"
           "Marked=0000000000000000\r\n[BOARDS]\r\n0=F8FFFFFFBFFFFFFF\r\n1=0000000050000200\r\n";
    return file.string();
  }

  std::filesystem::path folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(GameKilledDuringASearch, LeavesNoSolverRunning) {
  TProcessStart start;
  start.Arguments = {KELORIN_GAME, LongProblem(), "/s"};
  std::string error;
  std::unique_ptr<TChildProcess> game = TChildProcess::Start(start, error);
  ASSERT_TRUE(game) << error;
  // Should a step fail, the game goes with the test, not on holding ctest's output open.
  game->SetReleaseGrace(0);
  pid_t solver = 0;
  ASSERT_TRUE(
      WaitUntil([&] { return (solver = ChildNamed(game->Id(), "KelorinDiskoulm")) != 0; }, 60000))
      << "the game started no solver";
  // Once it has a second thread the solver has read its request and tied itself to the
  // game (its first extra thread watches the game's socket). Held still from then on, it
  // can neither finish its search nor notice anything by itself: only the end of the game
  // can end it now.
  ASSERT_TRUE(WaitUntil([&] { return Threads(solver) > 1; }, 60000));
  ASSERT_EQ(::kill(solver, SIGSTOP), 0);
  ASSERT_TRUE(WaitUntil([&] { return StateOf(solver).first == 'T'; }, 30000));
  ::kill(game->Id(), GetParam().Signal);
  ASSERT_TRUE(game->WaitFor(60000));
  // A second is what it takes; the wait is only generous for a loaded machine.
  const bool gone = WaitUntil([&] { return Gone(solver); }, 30000);
  if (!gone) {
    ::kill(solver, SIGKILL);
  }
  EXPECT_TRUE(gone) << "the solver outlived the game";
}

INSTANTIATE_TEST_SUITE_P(Signals, GameKilledDuringASearch,
                         ::testing::Values(TKill{"Terminated", SIGTERM}, TKill{"Killed", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kel::test
