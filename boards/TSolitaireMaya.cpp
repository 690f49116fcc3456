#include "TSolitaireMaya.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindMaya;
    shape.Lattice = TLattice::Triangle;
    shape.Holes = TriangleHoles(6, 6);  // side, apex half-column
    shape.PixelTop = 12;
    shape.ShiftedRows = TShiftedRows::Even;
    shape.ColumnsShifted = true;
    shape.Digits = TriangleDigits;
    shape.Classes = TriangleClasses;
    shape.Group = &TriangleSymmetries;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireMaya::TSolitaireMaya(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireMaya::NewSameKind() const {
  return std::make_unique<TSolitaireMaya>();
}

}  // namespace kel
