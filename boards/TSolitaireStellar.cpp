#include "TSolitaireStellar.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindStellar;
    shape.Lattice = TLattice::Hexagon;
    // Rows from the top: how many holes, the half-column of the leftmost one.
    shape.Holes =
        HolesOfRows({{1, 6}, {2, 5}, {7, 0}, {6, 1}, {5, 2}, {6, 1}, {7, 0}, {2, 5}, {1, 6}});
    shape.ShiftedRows = TShiftedRows::Odd;
    shape.Digits = "1231231231312312231233123121231231231";
    shape.Classes = "mtcmsmsmsmctctctmsmsmtctctcmsmsmsmctm";
    shape.Group = &HexagonSymmetries;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireStellar::TSolitaireStellar(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireStellar::NewSameKind() const {
  return std::make_unique<TSolitaireStellar>();
}

}  // namespace kel
