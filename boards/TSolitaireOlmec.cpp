#include "TSolitaireOlmec.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindOlmec;
    shape.Lattice = TLattice::Triangle;
    shape.Holes = TriangleHoles(8, 8);  // side, apex half-column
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

TSolitaireOlmec::TSolitaireOlmec(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireOlmec::NewSameKind() const {
  return std::make_unique<TSolitaireOlmec>();
}

}  // namespace kel
