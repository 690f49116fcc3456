// Builds the per-kind record of a table-driven board from its shape. A board unit gives
// only what makes its kind: where its holes stand, on which lattice, how its picture is
// placed, its digit and class strings; the jump table, the symmetry maps, the pixels, the
// picture cells and the text rows all follow from those, in one place for all twelve.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

// Where a hole stands: X in half-columns of 12.5 pixels, Y the row of the board's own
// lattice (0 at the top). Holes of one row are two half-columns apart on the lattices.
struct TLatticePoint {
  int X;
  int Y;
};

// A row of equally spaced holes: how many, the half-column of the leftmost one.
struct TRowSpan {
  int Count;
  int LeftX;
};

enum class TLattice : uint8_t {
  Square,    // jumps along rows and columns; Rotate is a quarter turn
  Triangle,  // jumps along the row and both slopes; Rotate is a third of a turn
  Hexagon,   // the same lattice; Rotate is a sixth of a turn
};

enum class TTextLayout : uint8_t {
  Columns,      // one character per column, no blank between holes (square lattice)
  HalfColumns,  // one character per half-column, a blank after every hole
};

struct TTableShape {
  uint8_t Kind = 0;
  TLattice Lattice = TLattice::Triangle;
  std::vector<TLatticePoint> Holes;  // by hole number
  // Straight lines along which jumps run, each in order along the line; empty: every run
  // of three lattice neighbours that are all holes is a jump.
  std::vector<std::vector<uint8_t>> Lines;
  // The hole kept at each storage rank; empty: hole n has rank n.
  std::vector<uint8_t> StorageOrder;
  int PixelTop = 0;  // sprite y of lattice row 0, before the kind's offset
  TShiftedRows ShiftedRows = TShiftedRows::None;
  bool ColumnsShifted = false;
  std::string_view Digits;   // one character per hole, "" when the kind has no table
  std::string_view Classes;  // the same for the class letters
  const TSymmetryGroup* Group = &TriangleSymmetries;
  TTextLayout Text = TTextLayout::HalfColumns;
  uint8_t EmptyRowIndent = 0;  // indent of a text row without holes
};

// De Bruijn digits and class letters of the triangle of side 9, hole by hole; a smaller
// triangle is its top, so every triangular kind reads the first HoleCount characters.
inline constexpr std::string_view TriangleDigits = "123312123123123312312123123123123123312312312";
inline constexpr std::string_view TriangleClasses = "mtcmsmtctcmsmsmtctctcmsmsmsmtctctctcmsmsmsmsm";

// Rows from lattice row 0 down, holes two half-columns apart.
std::vector<TLatticePoint> HolesOfRows(std::initializer_list<TRowSpan> rows);
// The equilateral triangle of the side with its apex at the half-column.
std::vector<TLatticePoint> TriangleHoles(int side, int apexX);

// The whole shape of a triangle of the side: its holes from the apex half-column, drawn
// from pixel row top, with the shared digit and class strings and the triangle's group.
TTableShape TriangleShape(uint8_t kind, int side, int apexX, int pixelTop, TShiftedRows shiftedRows,
                          bool columnsShifted);

// The kind's record. Inconsistent shapes (a symmetry image that is no hole, two holes in
// one picture cell, strings of the wrong length) are programming faults: std::logic_error.
TTableKindData BuildTableKind(const TTableShape& shape);

// The three square-lattice kinds compute their invariants from the column and row of a
// hole, which its pixel gives: column x / 25, row y / 25.
struct TSquareCell {
  int Column;
  int Row;
};
TSquareCell SquareCellOfBit(const TSolitaireHexagonaux& board, uint8_t bit);
// The first (which 1) or second (which 2) De Bruijn number on the square lattice.
uint8_t SquareDeBruijn(const TSolitaireHexagonaux& board, int which);
void SquareClasses(const TSolitaireHexagonaux& board, uint8_t& s, uint8_t& t, uint8_t& m,
                   uint8_t& c);
// The holes whose (column, row) is in the list, as a position mask.
TPositionBytes SquareCellsMask(const TTableKindData& data,
                               std::initializer_list<TSquareCell> cells);
// The holes whose (column, row) satisfies the test, as a position mask.
TPositionBytes SquareCellsWhere(const TTableKindData& data, bool (*test)(int column, int row));
// Pegs of the board on the mask.
uint8_t CountOnMask(const TSolitaire& board, const TPositionBytes& mask);

}  // namespace kel
