#include "TSolitaireAzteque.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindAzteque;
    shape.Lattice = TLattice::Triangle;
    shape.Holes = TriangleHoles(7, 6);  // side, apex half-column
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

TSolitaireAzteque::TSolitaireAzteque(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireAzteque::NewSameKind() const {
  return std::make_unique<TSolitaireAzteque>();
}

}  // namespace kel
