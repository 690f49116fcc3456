// The winning set of a problem: every position after k jumps from the start from which the
// target (or, for one peg anywhere, some single peg) can still be reached, kept once per
// class of the symmetries that fix both the start and the targets.
//
// Two searches by levels meet in the middle: forwards from the start, each child kept only
// when the class counts and the pagodas leave a target in reach, and backwards from the
// targets, each parent kept only when it could still lie on the way from the start (played
// as the forward search of the complements, where the same checks hold). At the level
// where they meet, the winning positions are those both found. Below it, a position of the
// forward levels wins when one of its children wins; above it, a position of the backward
// levels wins when one of its parents does.
//
// The central games (the targets the start's complement, an odd number of jumps) take the
// levels up to the middle from the count (SolverCount.h), kept in 32-bit words: the middle
// level meets the complements of its own children, and above the middle the winning set is
// the complement of the one below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SolverGeometry.h"
#include "SolverSearch.h"

namespace kel::solver {

struct TWinningOptions {
  int Threads = 1;
  size_t MemoryBytes = size_t{1} << 30;
};

struct TWinningResult {
  // Levels[k]: the canonical forms of the winning positions after k jumps, in increasing
  // order; one level per jump from the start to the targets' number of pegs.
  std::vector<std::vector<TBits>> Levels;
  bool OutOfMemory = false;  // then Levels is empty
  uint64_t Total() const {
    uint64_t total = 0;
    for (const auto& level : Levels) total += level.size();
    return total;
  }
};

// The symmetry codes (the identity first) that map the start onto itself and the targets
// onto the targets: the forms of a position the winning set keeps once.
std::vector<int> WinningSymmetries(const TGeometry& geometry, const TProblem& problem);

// The least image of a position under the codes.
TBits CanonicalUnder(const TGeometry& geometry, const std::vector<int>& codes, TBits position);

// The winning set of a problem without marked pegs (problem.Marked is ignored).
TWinningResult WinningSet(const TGeometry& geometry, const TProblem& problem,
                          const TWinningOptions& options);

}  // namespace kel::solver
