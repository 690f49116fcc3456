#include "SolverCli.h"

#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SolverCount.h"
#include "SolverProtocol.h"
#include "SolverSearch.h"
#include "SolverSweeps.h"
#include "SolverWinning.h"
#include "SolverWinningFile.h"
#include "engine/TSolitaireConstantes.h"

namespace kel::solver {

namespace {

constexpr const char* kUsage =
    "usage: KelorinDiskoulm --kind K --start HEX (--target HEX | --one-peg) [--marked HEX]\n"
    "                      [--exhaustive] [--effort 0..25] [--memory MIB] [--threads N]\n"
    "                      [--no-invariants] [--fewest-sweeps [--sweeps-at-most N]]\n"
    "       KelorinDiskoulm --kind K --start HEX --count [--levels L] [--threads N]\n"
    "                      [--memory MIB]\n"
    "       KelorinDiskoulm --kind K --start HEX (--target HEX | --one-peg) --winning\n"
    "                      [--winning-file FILE] [--threads N] [--memory MIB]\n"
    "       KelorinDiskoulm --help\n"
    "HEX is a position as in problem files: 2 hex digits per position byte, last byte first.\n";

bool ParseNumber(const char* text, long low, long high, long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno || *end || v < low || v > high) return false;
  value = v;
  return true;
}

double PeakMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct TArguments {
  long Kind = 0;
  std::string Start, Target, Marked;
  bool HasTarget = false, OnePeg = false, Exhaustive = false, NoInvariants = false;
  bool Count = false, FewestSweeps = false, Winning = false;
  std::string WinningFile;
  long Effort = 0, MemoryMib = 0, Threads = 1, Levels = -1, SweepsAtMost = 0;
};

// Empty string on success, else the reason.
std::string Parse(int argc, const char* const* argv, TArguments& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto number = [&](long low, long high, long& out) {
      if (!ParseNumber(value, low, high, out)) return false;
      ++i;
      return true;
    };
    auto text = [&](std::string& out) {
      if (!value) return false;
      out = value;
      ++i;
      return true;
    };
    bool ok = true;
    if (arg == "--kind") {
      ok = number(1, KindCount, a.Kind);
    } else if (arg == "--start") {
      ok = text(a.Start);
    } else if (arg == "--target") {
      ok = text(a.Target);
      a.HasTarget = true;
    } else if (arg == "--marked") {
      ok = text(a.Marked);
    } else if (arg == "--one-peg") {
      a.OnePeg = true;
    } else if (arg == "--exhaustive") {
      a.Exhaustive = true;
    } else if (arg == "--no-invariants") {
      a.NoInvariants = true;
    } else if (arg == "--fewest-sweeps") {
      a.FewestSweeps = true;
    } else if (arg == "--sweeps-at-most") {
      ok = number(1, 255, a.SweepsAtMost);
    } else if (arg == "--winning") {
      a.Winning = true;
    } else if (arg == "--winning-file") {
      ok = text(a.WinningFile) && !a.WinningFile.empty();
      a.Winning = true;
    } else if (arg == "--count") {
      a.Count = true;
    } else if (arg == "--effort") {
      ok = number(0, 25, a.Effort);
    } else if (arg == "--memory") {
      ok = number(1, 1L << 24, a.MemoryMib);
    } else if (arg == "--threads") {
      ok = number(1, 256, a.Threads);
    } else if (arg == "--levels") {
      ok = number(0, 64, a.Levels);
    } else {
      return "unknown argument " + arg;
    }
    if (!ok) return "bad or missing value for " + arg;
  }
  if (a.Kind == 0) return "--kind is required";
  if (a.Start.empty()) return "--start is required";
  if (a.Count) {
    if (a.HasTarget || a.OnePeg || !a.Marked.empty()) return "--count takes no target";
    if (a.FewestSweeps) return "--fewest-sweeps needs a target, not --count";
  } else {
    if (a.HasTarget == a.OnePeg) return "give either --target or --one-peg";
    if (a.Levels >= 0) return "--levels goes with --count";
  }
  if (a.SweepsAtMost && !a.FewestSweeps) return "--sweeps-at-most goes with --fewest-sweeps";
  if (a.Winning) {
    if (a.Count) return "--winning and --count are two runs";
    if (!a.Marked.empty()) return "--winning takes no marked pegs";
    if (a.Exhaustive || a.NoInvariants || a.FewestSweeps || a.Effort)
      return "--winning takes no search options";
  }
  return "";
}

const char* OutcomeWord(TOutcome outcome) {
  switch (outcome) {
    case TOutcome::Solved:
      return "solved";
    case TOutcome::Impossible:
      return "impossible";
    case TOutcome::GaveUp:
      return "gave-up";
    case TOutcome::OutOfMemory:
      return "out-of-memory";
  }
  return "gave-up";
}

// The positions, start first, then the jumps as from-over-to holes.
void PrintSolution(const TGeometry& geometry, const std::vector<TBits>& path, std::FILE* out) {
  for (TBits p : path) std::fprintf(out, "%s\n", geometry.ToHex(p).c_str());
  for (size_t i = 1; i < path.size(); ++i) {
    const int j = JumpBetween(geometry, path[i - 1], path[i]);
    if (j < 0) {
      std::fprintf(out, "?\n");
      continue;
    }
    const TJumpMask& jump = geometry.Jumps()[j];
    std::fprintf(out, "%d-%d-%d\n", jump.From, jump.Over, jump.To);
  }
}

int Usage(std::FILE* err, const std::string& reason) {
  std::fprintf(err, "KelorinDiskoulm: %s\n%s", reason.c_str(), kUsage);
  return 2;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, out);
      return 0;
    }
  }
  TArguments a;
  if (const std::string reason = Parse(argc, argv, a); !reason.empty()) return Usage(err, reason);
  const auto geometry = TGeometry::Build(static_cast<uint8_t>(a.Kind));
  if (!geometry) return Usage(err, "board kind " + std::to_string(a.Kind) + " is not available");
  auto position = [&](const std::string& hex, const char* name, TBits& bits) {
    if (!geometry->FromHex(hex, bits)) {
      return std::string(name) + " needs " + std::to_string(2 * geometry->Bytes()) + " hex digits";
    }
    if (bits & ~geometry->Holes()) return std::string(name) + " has pegs outside the board";
    return std::string();
  };
  TProblem problem;
  std::string reason = position(a.Start, "--start", problem.Start);
  if (reason.empty() && a.HasTarget) reason = position(a.Target, "--target", problem.Target);
  if (reason.empty() && !a.Marked.empty()) reason = position(a.Marked, "--marked", problem.Marked);
  if (!reason.empty()) return Usage(err, reason);
  const size_t memory = a.MemoryMib ? static_cast<size_t>(a.MemoryMib) << 20 : DefaultMemoryBytes();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  };

  if (a.Count) {
    TCountOptions options;
    options.Levels = static_cast<int>(a.Levels);
    options.Threads = static_cast<int>(a.Threads);
    options.MemoryBytes = memory;
    const TCountResult result = CountPositions(*geometry, problem.Start, options);
    uint64_t total = 0;
    for (size_t k = 0; k < result.PerLevel.size(); ++k) {
      std::fprintf(out, "level %zu: %llu\n", k,
                   static_cast<unsigned long long>(result.PerLevel[k]));
      total += result.PerLevel[k];
    }
    std::fprintf(out, "total: %llu\n", static_cast<unsigned long long>(total));
    if (result.OutOfMemory) {
      std::fprintf(err, "KelorinDiskoulm: out of memory after level %zu\n", result.PerLevel.size());
      return 7;
    }
    std::fprintf(err, "seconds: %.3f  peak-mib: %.0f\n", seconds(), PeakMib());
    return 0;
  }

  problem.OnePeg = a.OnePeg;
  if (a.Winning) {
    TWinningOptions options;
    options.Threads = static_cast<int>(a.Threads);
    options.MemoryBytes = memory;
    const TWinningResult result = WinningSet(*geometry, problem, options);
    if (result.OutOfMemory) {
      std::fprintf(err, "KelorinDiskoulm: out of memory\n");
      return 7;
    }
    for (size_t k = 0; k < result.Levels.size(); ++k)
      std::fprintf(out, "level %zu: %zu\n", k, result.Levels[k].size());
    std::fprintf(out, "total: %llu\n", static_cast<unsigned long long>(result.Total()));
    if (!a.WinningFile.empty()) {
      const std::string failure =
          WriteFileSafely(a.WinningFile, WinningFileBytes(*geometry, problem, result));
      if (!failure.empty()) {
        std::fprintf(err, "KelorinDiskoulm: %s\n", failure.c_str());
        return 8;
      }
    }
    std::fprintf(err, "seconds: %.3f  peak-mib: %.0f\n", seconds(), PeakMib());
    return 0;
  }
  TSearchOptions options;
  options.NodeBudget =
      a.Exhaustive ? 0 : NodeBudgetForDepth(static_cast<uint16_t>(90 + 2500 * a.Effort));
  options.MemoryBytes = memory;
  options.Invariants = !a.NoInvariants;
  options.Threads = static_cast<int>(a.Threads);
  TSearchResult result;
  TSweepsResult sweeps;
  if (a.FewestSweeps) {
    sweeps = SolveFewestSweeps(*geometry, problem, options, static_cast<int>(a.SweepsAtMost));
    result.Outcome = sweeps.Outcome;
    result.Path = sweeps.Path;
    result.Nodes = sweeps.Nodes;
  } else {
    result = Solve(*geometry, problem, options);
  }
  const char* word = OutcomeWord(result.Outcome);
  if (result.Outcome == TOutcome::Solved) PrintSolution(*geometry, result.Path, out);
  std::string proof;
  if (a.FewestSweeps && result.Outcome == TOutcome::Solved) {
    proof = " sweeps: " + std::to_string(sweeps.Sweeps) +
            " proved: " + (sweeps.Proved ? "yes" : "no") +
            " lower-bound: " + std::to_string(sweeps.LowerBound);
  } else if (a.FewestSweeps && result.Outcome != TOutcome::Impossible) {
    proof = " lower-bound: " + std::to_string(sweeps.LowerBound);
  }
  std::fprintf(out, "result: %s%s  positions: %llu  seconds: %.3f  peak-mib: %.0f\n", word,
               proof.c_str(), static_cast<unsigned long long>(result.Nodes), seconds(), PeakMib());
  return result.Outcome == TOutcome::OutOfMemory ? 7 : 0;
}

}  // namespace kel::solver
