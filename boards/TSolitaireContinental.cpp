#include "TSolitaireContinental.h"

#include <cstdlib>

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindContinental;
    shape.Lattice = TLattice::Square;
    // Rows from the top: how many holes, the half-column of the leftmost one.
    shape.Holes =
        HolesOfRows({{1, 8}, {3, 6}, {5, 4}, {7, 2}, {9, 0}, {7, 2}, {5, 4}, {3, 6}, {1, 8}});
    shape.Group = &SquareSymmetries;
    shape.Text = TTextLayout::Columns;
    return BuildTableKind(shape);
  }();
  return data;
}

int DistanceFromCentre(int column, int row) {
  return std::abs(column - 4) + std::abs(row - 4);
}

const TPositionBytes& CornerMask() {
  static const TPositionBytes mask = SquareCellsWhere(
      KindData(), [](int column, int row) { return DistanceFromCentre(column, row) == 4; });
  return mask;
}
const TPositionBytes& InnerMask() {
  static const TPositionBytes mask = SquareCellsWhere(
      KindData(), [](int column, int row) { return DistanceFromCentre(column, row) % 2 == 1; });
  return mask;
}
}  // namespace

TSolitaireContinental::TSolitaireContinental(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireContinental::NewSameKind() const {
  return std::make_unique<TSolitaireContinental>();
}

uint8_t TSolitaireContinental::DeBruijn1() const {
  return SquareDeBruijn(*this, 1);
}
uint8_t TSolitaireContinental::DeBruijn2() const {
  return SquareDeBruijn(*this, 2);
}

void TSolitaireContinental::CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const {
  SquareClasses(*this, s, t, m, c);
}

uint8_t TSolitaireContinental::CornerPegCount() const {
  return CountOnMask(*this, CornerMask());
}
uint8_t TSolitaireContinental::InnerPegCount() const {
  return CountOnMask(*this, InnerMask());
}

}  // namespace kel
