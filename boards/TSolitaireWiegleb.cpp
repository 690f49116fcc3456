#include "TSolitaireWiegleb.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindWiegleb;
    shape.Lattice = TLattice::Square;
    // Rows from the top: how many holes, the half-column of the leftmost one.
    shape.Holes =
        HolesOfRows({{3, 6}, {3, 6}, {3, 6}, {9, 0}, {9, 0}, {9, 0}, {3, 6}, {3, 6}, {3, 6}});
    // The holes by storage rank: the top arm row by row, the left arm column by column,
    // the bottom arm from its last row up, the centre, the right arm. Problem files and
    // the solver exchange keep positions in this order.
    shape.StorageOrder = {0,  1,  2,  3,  4,  5,  6,  7,  8,    //
                          9,  18, 27, 10, 19, 28, 11, 20, 29,   //
                          42, 43, 44, 39, 40, 41, 36, 37, 38,   //
                          12, 13, 14, 21, 22, 23, 30, 31, 32,   //
                          15, 16, 17, 24, 25, 26, 33, 34, 35};  //
    shape.Group = &SquareSymmetries;
    shape.Text = TTextLayout::Columns;
    return BuildTableKind(shape);
  }();
  return data;
}

// The square criterion's sets as (column, row).
const TPositionBytes& TipMask() {
  static const TPositionBytes mask = SquareCellsMask(KindData(), {{4, 0}, {0, 4}, {8, 4}, {4, 8}});
  return mask;
}
const TPositionBytes& CornerMask() {
  static const TPositionBytes mask =
      SquareCellsMask(KindData(), {{3, 0}, {5, 0}, {8, 3}, {8, 5}, {5, 8}, {3, 8}, {0, 5}, {0, 3}});
  return mask;
}
const TPositionBytes& InnerMask() {
  static const TPositionBytes mask = SquareCellsMask(KindData(), {{3, 1},
                                                                  {5, 1},
                                                                  {4, 2},
                                                                  {1, 3},
                                                                  {3, 3},
                                                                  {5, 3},
                                                                  {7, 3},
                                                                  {2, 4},
                                                                  {4, 4},
                                                                  {6, 4},
                                                                  {1, 5},
                                                                  {3, 5},
                                                                  {5, 5},
                                                                  {7, 5},
                                                                  {4, 6},
                                                                  {3, 7},
                                                                  {5, 7}});
  return mask;
}
}  // namespace

TSolitaireWiegleb::TSolitaireWiegleb(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireWiegleb::NewSameKind() const {
  return std::make_unique<TSolitaireWiegleb>();
}

uint8_t TSolitaireWiegleb::DeBruijn1() const {
  return SquareDeBruijn(*this, 1);
}
uint8_t TSolitaireWiegleb::DeBruijn2() const {
  return SquareDeBruijn(*this, 2);
}

void TSolitaireWiegleb::CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const {
  SquareClasses(*this, s, t, m, c);
}

uint8_t TSolitaireWiegleb::TipPegCount() const {
  return CountOnMask(*this, TipMask());
}
uint8_t TSolitaireWiegleb::CornerPegCount() const {
  return CountOnMask(*this, CornerMask());
}
uint8_t TSolitaireWiegleb::InnerPegCount() const {
  return CountOnMask(*this, InnerMask());
}

}  // namespace kel
