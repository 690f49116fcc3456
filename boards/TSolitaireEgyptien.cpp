#include "TSolitaireEgyptien.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindEgyptien;
    shape.Lattice = TLattice::Triangle;
    shape.Holes = TriangleHoles(5, 6);  // side, apex half-column
    shape.PixelTop = 25;
    shape.ShiftedRows = TShiftedRows::Even;
    shape.ColumnsShifted = false;
    shape.Digits = TriangleDigits;
    shape.Classes = TriangleClasses;
    shape.Group = &TriangleSymmetries;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireEgyptien::TSolitaireEgyptien(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireEgyptien::NewSameKind() const {
  return std::make_unique<TSolitaireEgyptien>();
}

}  // namespace kel
