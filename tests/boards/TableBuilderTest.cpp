#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "boards/TTableBuilder.h"

namespace kel::test {
namespace {

// The Egyptian triangle as its unit describes it.
TTableShape Egyptian() {
  TTableShape shape;
  shape.Kind = KindEgyptien;
  shape.Lattice = TLattice::Triangle;
  shape.Holes = TriangleHoles(5, 6);
  shape.PixelTop = 25;
  shape.ShiftedRows = TShiftedRows::Even;
  shape.Digits = TriangleDigits;
  shape.Classes = TriangleClasses;
  return shape;
}

TEST(TableBuilder, BuildsTheTriangle) {
  const TTableKindData data = BuildTableKind(Egyptian());
  EXPECT_EQ(data.Jumps.size(), 36u);
  EXPECT_EQ(data.TextRows.size(), 5u);
  EXPECT_EQ(data.Full[0], 0xFF);
  EXPECT_EQ(data.Full[1], 0xFE);
}

// A shape that does not fit its kind is a fault of the program's own data, caught the
// first time the kind is built rather than shown as a wrong board.
TEST(TableBuilder, RefusesShapesThatDoNotFitTheKind) {
  struct Case {
    const char* What;
    std::function<void(TTableShape&)> Spoil;
  };
  const Case cases[] = {
      {"a hole too few", [](TTableShape& s) { s.Holes.pop_back(); }},
      {"a hole moved off the symmetric shape", [](TTableShape& s) { s.Holes[14].X += 2; }},
      {"two holes in one picture cell", [](TTableShape& s) { s.Holes[2] = s.Holes[1]; }},
      {"a digit out of range", [](TTableShape& s) { s.Digits = "9"; }},
      {"a storage order that repeats a hole",
       [](TTableShape& s) { s.StorageOrder = {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}; }},
      {"the square lattice under a triangle", [](TTableShape& s) { s.Lattice = TLattice::Square; }},
      {"text rows that do not fill the frame",
       [](TTableShape& s) { s.Text = TTextLayout::Columns; }},
  };
  for (const Case& c : cases) {
    TTableShape shape = Egyptian();
    c.Spoil(shape);
    EXPECT_THROW(BuildTableKind(shape), std::logic_error) << c.What;
  }
}

}  // namespace
}  // namespace kel::test
