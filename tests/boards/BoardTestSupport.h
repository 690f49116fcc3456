// Helpers for the board catalogue tests: the kinds as test parameters, the holes of any
// board as bit indices, where each hole is drawn, random positions.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "boards/Boards.h"
#include "engine/THitTest.h"
#include "engine/TSolitaireClassique.h"
#include "engine/TSolitaireHexagonaux.h"

namespace kel::test {

inline bool IsGridKind(uint8_t kind) {
  return kind == KindAnglais || kind == KindFrancais || kind == KindCarre;
}

inline std::vector<uint8_t> AllKinds() {
  std::vector<uint8_t> kinds;
  for (uint8_t k = 1; k <= KindCount; ++k) kinds.push_back(k);
  return kinds;
}

inline std::vector<uint8_t> TableKinds() {
  std::vector<uint8_t> kinds;
  for (uint8_t k = 1; k <= KindCount; ++k)
    if (!IsGridKind(k)) kinds.push_back(k);
  return kinds;
}

// "Egyptien" for TSolitaireEgyptien: readable test names.
inline std::string KindTestName(const testing::TestParamInfo<uint8_t>& info) {
  return std::string(KindInfo(info.param).TypeName).substr(10);
}

inline const TSolitaireHexagonaux& Table(const TSolitaire& board) {
  return dynamic_cast<const TSolitaireHexagonaux&>(board);
}

// Every hole of the board as a bit index, in increasing order.
inline std::vector<uint8_t> HoleBits(const TSolitaire& board) {
  std::vector<uint8_t> bits;
  TBoard full = board.NewSameKind();
  full->Fill();
  for (uint8_t b = 0; b < 8 * board.PositionSize(); ++b)
    if (full->HasPeg(b)) bits.push_back(b);
  return bits;
}

// Where a hole stands on its lattice: X in half-columns, Y in pixels downwards. Both are
// affine in the board's geometry, so lines and distances along a line are kept.
struct TLatticeXY {
  int X;
  int Y;
};

inline TLatticeXY LatticeXY(const TSolitaire& board, uint8_t bit) {
  if (IsGridKind(board.Kind())) return {2 * (bit % 8), 25 * (bit / 8)};
  const uint16_t pixel = Table(board).HolePixel(bit);
  return {(2 * (pixel & 0xFF) + 1) / 25, pixel >> 8};
}

// Top-left corner of the hole's sprite in the board picture, the kind's offset included.
inline std::pair<int, int> SpriteCorner(const TSolitaire& board, uint8_t bit) {
  const TKindInfo& info = KindInfo(board.Kind());
  if (IsGridKind(board.Kind()))
    return {info.DrawOffsetX + 25 * (bit % 8), info.DrawOffsetY + 25 * (bit / 8)};
  const uint16_t pixel = Table(board).HolePixel(bit);
  return {info.DrawOffsetX + (pixel & 0xFF), info.DrawOffsetY + (pixel >> 8)};
}

// The hole drawn in a picture cell, NoHole when there is none.
inline uint8_t HoleInCell(const TSolitaire& board, TPictureCell cell) {
  if (IsGridKind(board.Kind())) {
    const auto& grid = dynamic_cast<const TSolitaireClassique&>(board);
    if (cell.Column < 0 || cell.Column > 6 || cell.Row < 0 || cell.Row > 6) return NoHole;
    if (!grid.InShape(cell.Column, cell.Row)) return NoHole;
    return TSolitaireClassique::CellBit(cell.Column, cell.Row);
  }
  return Table(board).HoleAt(cell.Column, cell.Row);
}

// A random position of the kind: each hole holds a peg with even odds.
inline TBoard RandomBoard(uint8_t kind, std::mt19937& random) {
  TBoard board = NewBoard(kind);
  for (uint8_t b : HoleBits(*board))
    if (random() % 2) board->SetPeg(b);
  return board;
}

inline std::vector<int> Bytes(const TSolitaire& board) {
  return std::vector<int>(board.Position(), board.Position() + board.PositionSize());
}

// The board with one peg, on the bit index.
inline TBoard SinglePeg(uint8_t kind, uint8_t bit) {
  TBoard board = NewBoard(kind);
  board->SetPeg(bit);
  return board;
}

}  // namespace kel::test
