// Helpers of the solver tests: positions and jumps checked with the engine's own board
// objects, independently of the solver's bitboards.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "boards/Boards.h"
#include "engine/TSolitaireClassique.h"
#include "engine/TSolitaireConstantes.h"

namespace kel::test {

using TBytes = TPositionBytes;

inline TBytes BytesOf(uint64_t word) {
  TBytes bytes{};
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(word >> (8 * i));
  return bytes;
}

inline uint64_t WordOf(const TBytes& bytes) {
  uint64_t word = 0;
  for (int i = 0; i < 8; ++i) word |= uint64_t{bytes[i]} << (8 * i);
  return word;
}

inline TBoard BoardAt(uint8_t kind, uint64_t word) {
  TBoard board = NewBoard(kind);
  const TBytes bytes = BytesOf(word);
  board->SetPosition(bytes.data());
  return board;
}

// The kind's full position, from the engine.
inline uint64_t FullOf(uint8_t kind) {
  TBoard board = NewBoard(kind);
  board->Fill();
  return WordOf(board->PositionArray());
}

// Every position one jump after the board's, played with the engine's operations.
inline std::vector<TBytes> EngineSuccessors(const TSolitaire& board) {
  std::vector<TBytes> out;
  TBoard scratch = board.NewSameKind();
  for (const TJump& j : AllJumps(board.Kind())) {
    if (!board.HasPeg(j.From) || !board.HasPeg(j.Over) || !board.IsEmpty(j.To)) continue;
    scratch->CopyFrom(board);
    scratch->ClearPeg(j.From);
    scratch->ClearPeg(j.Over);
    scratch->SetPeg(j.To);
    out.push_back(scratch->PositionArray());
  }
  return out;
}

// Empty when after is one legal jump from before on the engine's board, else the reason.
inline std::string CheckJump(uint8_t kind, uint64_t before, uint64_t after, uint64_t marked) {
  TBoard board = BoardAt(kind, before);
  if (board->CountMoves() == 0) return "no jump is playable";
  for (const TJump& j : AllJumps(kind)) {
    if (!board->HasPeg(j.From) || !board->HasPeg(j.Over) || !board->IsEmpty(j.To)) continue;
    TBoard next = BoardAt(kind, before);
    next->ClearPeg(j.From);
    next->ClearPeg(j.Over);
    next->SetPeg(j.To);
    if (WordOf(next->PositionArray()) != after) continue;
    if ((marked >> j.From & 1) || (marked >> j.Over & 1)) return "a marked peg moved";
    if (auto* grid = dynamic_cast<TSolitaireClassique*>(board.get())) {
      // The grid kinds also accept the jump through their picture-cell test.
      if (grid->JumpedHole(j.To % 8, j.To / 8, j.From % 8, j.From / 8) == NoHole)
        return "the board refuses the jump";
    }
    return "";
  }
  return "not one legal jump";
}

// Number of distinct positions after exactly k jumps, k = 0 .. levels (or until none is
// left), by a plain breadth-first search over board objects.
inline std::vector<uint64_t> EngineLevelCounts(uint8_t kind, uint64_t start, int levels) {
  std::vector<uint64_t> counts;
  std::set<TBytes> level{BytesOf(start)};
  for (int k = 0; !level.empty() && (levels < 0 || k <= levels); ++k) {
    counts.push_back(level.size());
    std::set<TBytes> next;
    TBoard board = NewBoard(kind);
    for (const TBytes& p : level) {
      board->SetPosition(p.data());
      for (const TBytes& q : EngineSuccessors(*board)) next.insert(q);
    }
    level = std::move(next);
  }
  return counts;
}

// Whether the target (or, with target 0, any single peg) can be reached from the start
// keeping the marked pegs, by a plain search over board objects.
inline bool EngineReachable(uint8_t kind, uint64_t start, uint64_t target, uint64_t marked) {
  std::set<TBytes> level{BytesOf(start)};
  while (!level.empty()) {
    std::set<TBytes> next;
    TBoard board = NewBoard(kind);
    for (const TBytes& p : level) {
      board->SetPosition(p.data());
      if (target ? WordOf(p) == target : board->CountPegs() == 1) return true;
      for (const TJump& j : AllJumps(kind)) {
        if ((marked >> j.From & 1) || (marked >> j.Over & 1)) continue;
        if (!board->HasPeg(j.From) || !board->HasPeg(j.Over) || !board->IsEmpty(j.To)) continue;
        TBoard scratch = board->NewSameKind();
        scratch->CopyFrom(*board);
        scratch->ClearPeg(j.From);
        scratch->ClearPeg(j.Over);
        scratch->SetPeg(j.To);
        next.insert(scratch->PositionArray());
      }
    }
    level = std::move(next);
  }
  return false;
}

}  // namespace kel::test
