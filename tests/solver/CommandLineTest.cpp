// The command line: its output format, its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "SolverTestSupport.h"
#include "solver/SolverCli.h"
#include "solver/SolverGeometry.h"

namespace kel::solver {
namespace {

struct TRun {
  int Code;
  std::vector<std::string> Out;
  std::string Err;
};

std::string ReadAll(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

TRun RunCli(std::vector<const char*> args) {
  args.insert(args.begin(), "KelorinDiskoulm");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  TRun run;
  run.Code = RunCommandLine(static_cast<int>(args.size()), args.data(), out, err);
  std::istringstream lines(ReadAll(out));
  for (std::string line; std::getline(lines, line);) run.Out.push_back(line);
  run.Err = ReadAll(err);
  return run;
}

TEST(CommandLine, PrintsTheCentralGameStartFirstThenJumpsThenResult) {
  const TRun run =
      RunCli({"--kind", "1", "--start", "1C1C7F777F1C1C", "--target", "00000008000000"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  ASSERT_EQ(run.Out.size(), 32u + 31u + 1u);
  EXPECT_EQ(run.Out[0], "1C1C7F777F1C1C");
  EXPECT_EQ(run.Out[31], "00000008000000");
  const auto geometry = TGeometry::Build(1);
  for (int i = 1; i < 32; ++i) {
    TBits before = 0, after = 0;
    ASSERT_TRUE(geometry->FromHex(run.Out[i - 1], before));
    ASSERT_TRUE(geometry->FromHex(run.Out[i], after));
    EXPECT_EQ(test::CheckJump(1, before, after, 0), "") << "line " << i;
    // The jump line names the three holes of that jump.
    int from, over, to;
    ASSERT_EQ(std::sscanf(run.Out[31 + i].c_str(), "%d-%d-%d", &from, &over, &to), 3);
    EXPECT_EQ(before ^ after, (TBits{1} << from) | (TBits{1} << over) | (TBits{1} << to));
    EXPECT_TRUE(before >> from & 1);
    EXPECT_TRUE(after >> to & 1);
  }
  EXPECT_EQ(run.Out.back().rfind("result: solved  positions: ", 0), 0u) << run.Out.back();
  EXPECT_NE(run.Out.back().find("  seconds: "), std::string::npos);
  EXPECT_NE(run.Out.back().find("  peak-mib: "), std::string::npos);
}

// The 15-hole triangle from a vacancy in the middle of a side: 9 sweeps at best.
TEST(CommandLine, FewestSweepsPrintsTheSolutionThenItsSweepsAndProof) {
  const TRun run = RunCli({"--kind", "3", "--start", "FEFB", "--one-peg", "--fewest-sweeps"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  ASSERT_EQ(run.Out.size(), 14u + 13u + 1u);
  EXPECT_EQ(run.Out[0], "FEFB");
  EXPECT_EQ(
      run.Out.back().rfind("result: solved sweeps: 9 proved: yes lower-bound: 9  positions: ", 0),
      0u)
      << run.Out.back();
}

// Limited to 8 sweeps, the same triangle proves that it needs at least 9, and says so
// with the solution it knows.
TEST(CommandLine, FewestSweepsUnderALimitProvesOneMore) {
  const TRun run = RunCli(
      {"--kind", "3", "--start", "FEFB", "--one-peg", "--fewest-sweeps", "--sweeps-at-most", "8"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  ASSERT_FALSE(run.Out.empty());
  EXPECT_NE(run.Out.back().find(" lower-bound: 9  positions: "), std::string::npos)
      << run.Out.back();
}

TEST(CommandLine, ImpossibleIsOneLine) {
  const TRun run = RunCli({"--kind", "2", "--start", "1C3E7F777F3E1C", "--one-peg"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  ASSERT_EQ(run.Out.size(), 1u);
  EXPECT_EQ(run.Out[0].rfind("result: impossible  positions: 0  seconds: ", 0), 0u);
}

TEST(CommandLine, CountPrintsLevelsAndTotal) {
  const TRun run = RunCli({"--kind", "1", "--start", "1C1C7F777F1C1C", "--count", "--levels", "3"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out, (std::vector<std::string>{"level 0: 1", "level 1: 4", "level 2: 12",
                                               "level 3: 60", "total: 77"}));
}

TEST(CommandLine, WinningPrintsLevelsAndTotal) {
  // The triangle's central game: 13 jumps from the start with its first hole empty.
  const auto g = TGeometry::Build(3);
  const std::string start = g->ToHex(g->Holes() & ~(TBits{1} << 7));
  const std::string target = g->ToHex(TBits{1} << 7);
  const TRun run = RunCli({"--kind", "3", "--start", start.c_str(), "--target", target.c_str(),
                           "--winning", "--threads", "2"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  ASSERT_EQ(run.Out.size(), 14u + 1u);
  unsigned long long total = 0;
  for (size_t k = 0; k < 14; ++k) {
    unsigned long long n = 0;
    ASSERT_EQ(
        std::sscanf(run.Out[k].c_str(), ("level " + std::to_string(k) + ": %llu").c_str(), &n), 1)
        << run.Out[k];
    total += n;
  }
  EXPECT_EQ(run.Out[0], "level 0: 1");
  EXPECT_EQ(run.Out[13], "level 13: 1");
  EXPECT_EQ(run.Out[14], "total: " + std::to_string(total));
  EXPECT_NE(run.Err.find("peak-mib:"), std::string::npos);
}

struct TBadArguments {
  const char* Name;
  std::vector<const char*> Args;
};

void PrintTo(const TBadArguments& row, std::ostream* out) {
  *out << row.Name;
}

const TBadArguments kBad[] = {
    {"Nothing", {}},
    {"NoKind", {"--start", "1C1C7F777F1C1C", "--one-peg"}},
    {"KindZero", {"--kind", "0", "--start", "1C1C7F777F1C1C", "--one-peg"}},
    {"KindSixteen", {"--kind", "16", "--start", "1C1C7F777F1C1C", "--one-peg"}},
    {"KindNotANumber", {"--kind", "one", "--start", "1C1C7F777F1C1C", "--one-peg"}},
    {"NoTarget", {"--kind", "1", "--start", "1C1C7F777F1C1C"}},
    {"TwoTargets",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--target", "00000008000000"}},
    {"ShortHex", {"--kind", "1", "--start", "1C1C7F777F1C", "--one-peg"}},
    {"NotHex", {"--kind", "1", "--start", "1C1C7F777F1CXX", "--one-peg"}},
    {"PegOffTheBoard", {"--kind", "1", "--start", "1C1C7F777F1C1D", "--one-peg"}},
    {"EffortTooHigh", {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--effort", "26"}},
    {"MissingValue", {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--memory"}},
    {"Unknown", {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--fast"}},
    {"CountWithTarget",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--count", "--target", "00000008000000"}},
    {"CountOfFewestSweeps",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--count", "--fewest-sweeps"}},
    {"SweepsLimitWithoutFewestSweeps",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--sweeps-at-most", "17"}},
    {"SweepsLimitZero",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--fewest-sweeps",
      "--sweeps-at-most", "0"}},
    {"WinningWithoutTarget", {"--kind", "1", "--start", "1C1C7F777F1C1C", "--winning"}},
    {"WinningAndCount", {"--kind", "1", "--start", "1C1C7F777F1C1C", "--winning", "--count"}},
    {"WinningWithMarked",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--winning", "--marked",
      "00000008000000"}},
    {"WinningExhaustive",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--winning", "--exhaustive"}},
    {"WinningFileWithoutName",
     {"--kind", "1", "--start", "1C1C7F777F1C1C", "--one-peg", "--winning-file"}},
};

class CommandLineRefuses : public testing::TestWithParam<TBadArguments> {};

TEST_P(CommandLineRefuses, WithUsageAndCodeTwo) {
  const TRun run = RunCli(GetParam().Args);
  EXPECT_EQ(run.Code, 2);
  EXPECT_TRUE(run.Out.empty());
  EXPECT_NE(run.Err.find("usage: KelorinDiskoulm"), std::string::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineRefuses, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kel::solver
