// Counting the positions reachable from a start, level by level (level k: after exactly k
// jumps). The levels are kept reduced by the symmetries that fix the start, and each kept
// position counts as the size of its orbit, so the totals are those of the plain positions.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "SolverGeometry.h"

namespace kel::solver {

struct TCountOptions {
  int Levels = -1;  // the last level to count; -1: until no jump is left
  int Threads = 1;
  size_t MemoryBytes = 1ull << 31;
  // The children of a level, before their duplicates go, take at most this many bytes: a
  // wider level is expanded in passes over shares of its positions, each merged into what
  // the passes before found, which costs some time instead of memory.
  size_t PassBytes = size_t{5} << 29;
  // Positions to look for, all with the same number of pegs (any of their forms under the
  // start's symmetries): the count stops at their level and answers whether one of them is
  // reachable. The search without invariants settles its problems this way.
  std::vector<TBits> Seek;
  // Boards of up to 41 holes keep their levels in 32-bit words (half the memory traffic);
  // off: whole positions, as the larger boards have them (the tests compare the two).
  bool NarrowKeys = true;
  // Leaves each child to the least of the parents it knows of (see the count), which writes
  // a few times fewer repeats, in 64-bit words that carry the jumps; off: every child of
  // every parent (the tests compare the two). Boards of up to 41 holes.
  bool ReduceOrders = true;
  // Called with every level once it is whole, before it is expanded (level k: after k
  // jumps): the canonical forms of its positions under the start's symmetries, each once, in
  // no set order, for the caller to keep (it may take them). Their memory counts against
  // MemoryBytes while the call lasts. Answering false stops the count (as out of memory).
  std::function<bool(int level, std::vector<TBits>& positions)> OnLevel;
};

struct TCountResult {
  std::vector<uint64_t> PerLevel;  // distinct positions after exactly k jumps
  bool OutOfMemory = false;        // the levels counted so far are right, the rest missing
  bool Found = false;              // a position of Seek is reachable
  uint64_t Expanded = 0;           // positions expanded, one per orbit
};

TCountResult CountPositions(const TGeometry& geometry, TBits start, const TCountOptions& options);

}  // namespace kel::solver
