// The count stays within its memory bound: the real program counts the 61-hole hexagon,
// whose levels soon outgrow any small bound, and its largest resident size, as the system
// reports it for the child, never goes over --memory; the work ends with the out-of-memory
// answer instead. Every buffer counts, those of each thread included, so the check runs on
// one thread and on eight.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace kel::solver {
namespace {

constexpr int kOutOfMemoryStatus = 7;  // the program's exit status for "out of memory"

struct TRun {
  int ExitStatus = -1;
  long PeakKiB = 0;  // the child's largest resident size
};

// Runs the solver program with these arguments, its output thrown away.
TRun RunSolver(const std::vector<std::string>& arguments) {
  TRun run;
  std::vector<char*> argv{const_cast<char*>(KELORIN_SOLVER_PROGRAM)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory aside for a while; the bound is about the count's own.
  const char* asan = std::getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                        "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
#endif
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, KELORIN_SOLVER_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << KELORIN_SOLVER_PROGRAM;
    return run;
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  run.PeakKiB = usage.ru_maxrss;
  return run;
}

std::vector<std::string> HexagonCount(int memoryMib, int threads, int levels = -1) {
  std::vector<std::string> arguments{"--kind",
                                     "12",
                                     "--start",
                                     "F8FFFFFFBFFFFFFF",
                                     "--count",
                                     "--memory",
                                     std::to_string(memoryMib),
                                     "--threads",
                                     std::to_string(threads)};
  if (levels >= 0) arguments.insert(arguments.end(), {"--levels", std::to_string(levels)});
  return arguments;
}

class CountMemory : public testing::TestWithParam<int> {};

TEST_P(CountMemory, PeakStaysWithinTheBound) {
  const int threads = GetParam();
  constexpr int kBoundMib = 48;
  long own = 0;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's own memory is not the program's: measured on a count of one level.
  own = RunSolver(HexagonCount(kBoundMib, threads, 0)).PeakKiB;
#endif
  const TRun run = RunSolver(HexagonCount(kBoundMib, threads));
  EXPECT_EQ(run.ExitStatus, kOutOfMemoryStatus);
  EXPECT_LE(run.PeakKiB - own, long{kBoundMib} * 1024)
      << "peak " << run.PeakKiB << " KiB on " << threads << " threads";
}

INSTANTIATE_TEST_SUITE_P(Threads, CountMemory, testing::Values(1, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

TEST(CountMemory, ABoundTooSmallForTheThreadsIsOutOfMemoryAtOnce) {
  EXPECT_EQ(RunSolver(HexagonCount(8, 64)).ExitStatus, kOutOfMemoryStatus);
}

// The winning set of the English central game takes about 120 MiB: under a smaller bound it
// answers out of memory without going over.
TEST(WinningMemory, PeakStaysWithinTheBound) {
  constexpr int kBoundMib = 64;
  std::vector<std::string> arguments{"--kind",         "1",        "--start",
                                     "1C1C7F777F1C1C", "--target", "00000008000000",
                                     "--winning",      "--memory", std::to_string(kBoundMib),
                                     "--threads",      "2"};
  long own = 0;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's own memory, measured on a problem with no jump to play.
  own = RunSolver(
            {"--kind", "1", "--start", "00000008000000", "--target", "00000008000000", "--winning"})
            .PeakKiB;
#endif
  const TRun run = RunSolver(arguments);
  EXPECT_EQ(run.ExitStatus, kOutOfMemoryStatus);
  EXPECT_LE(run.PeakKiB - own, long{kBoundMib} * 1024) << "peak " << run.PeakKiB << " KiB";
}

}  // namespace
}  // namespace kel::solver
