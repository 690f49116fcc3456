// The search for a solution with the fewest sweeps (a sweep: a maximal run of consecutive
// jumps by the same peg), and the proof that none has fewer.
#pragma once

#include <cstdint>
#include <vector>

#include "SolverGeometry.h"
#include "SolverSearch.h"

namespace kel::solver {

struct TSweepsResult {
  // Solved: Path holds a solution (proved the shortest or not); Impossible: no solution
  // at all; GaveUp or OutOfMemory: no solution found before the effort or the memory ran
  // out.
  TOutcome Outcome = TOutcome::GaveUp;
  std::vector<TBits> Path;  // start first, one position per jump played
  int Sweeps = 0;           // of Path
  // True when no solution has fewer sweeps than Path; otherwise LowerBound is what the
  // search has proved: every solution has at least that many sweeps.
  bool Proved = false;
  int LowerBound = 0;
  uint64_t Nodes = 0;  // positions expanded
};

// Options as for Solve: NodeBudget bounds the positions expanded (0: until proved),
// MemoryBytes the tables, and Progress receives the sweep bound being proved.
// With atMost > 0 only solutions of at most that many sweeps are looked for: the search
// keeps only the positions that could lead to one, and either returns one (proved the
// shortest or not, as above) or proves that every solution needs at least atMost + 1. A
// solution known with more sweeps is still returned, not proved unless it has atMost + 1;
// with none known, the search gives up with that lower bound rather than calling the
// problem impossible.
TSweepsResult SolveFewestSweeps(const TGeometry& geometry, const TProblem& problem,
                                const TSearchOptions& options, int atMost = 0);

// The sweeps of a sequence of positions, counted as the solution window counts them: a
// jump from the hole where the previous jump ended continues its sweep; a step that is not
// one jump belongs to no sweep and ends the one before it.
int CountSweeps(const TGeometry& geometry, const std::vector<TBits>& path);

}  // namespace kel::solver
