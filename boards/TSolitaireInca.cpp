#include "TSolitaireInca.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindInca;
    shape.Lattice = TLattice::Triangle;
    shape.Holes = TriangleHoles(9, 8);  // side, apex half-column
    shape.PixelTop = 0;
    shape.ShiftedRows = TShiftedRows::Odd;
    shape.ColumnsShifted = false;
    shape.Digits = TriangleDigits;
    shape.Classes = TriangleClasses;
    shape.Group = &TriangleSymmetries;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireInca::TSolitaireInca(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireInca::NewSameKind() const {
  return std::make_unique<TSolitaireInca>();
}

}  // namespace kel
