// Small helpers for the engine tests: boards from text and cells by name.
#pragma once

#include <string>
#include <vector>

#include "boards/Boards.h"
#include "engine/TSolitaireClassique.h"

namespace kel::test {

// A grid board of the kind whose pegs are the cells listed.
inline TBoard GridBoard(uint8_t kind, const std::vector<std::pair<int, int>>& pegs) {
  TBoard board = NewBoard(kind);
  for (auto [x, y] : pegs) board->SetPeg(TSolitaireClassique::CellBit(x, y));
  return board;
}

// A full board of the kind with the cells listed emptied.
inline TBoard FullGridBoardWithout(uint8_t kind, const std::vector<std::pair<int, int>>& holes) {
  TBoard board = NewBoard(kind);
  board->Fill();
  for (auto [x, y] : holes) board->ClearPeg(TSolitaireClassique::CellBit(x, y));
  return board;
}

inline const TSolitaireClassique& Grid(const TSolitaire& board) {
  return dynamic_cast<const TSolitaireClassique&>(board);
}

inline std::vector<int> Bytes(const TSolitaire& board) {
  return std::vector<int>(board.Position(), board.Position() + board.PositionSize());
}

// The cells (x, y) of a grid board that hold a peg, x outer, y inner.
inline std::vector<std::pair<int, int>> Pegs(const TSolitaire& board) {
  std::vector<std::pair<int, int>> pegs;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y)
      if (board.HasPeg(TSolitaireClassique::CellBit(x, y))) pegs.emplace_back(x, y);
  return pegs;
}

}  // namespace kel::test
