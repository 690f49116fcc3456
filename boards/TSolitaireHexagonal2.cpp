#include "TSolitaireHexagonal2.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindHexagonal2;
    shape.Lattice = TLattice::Hexagon;
    // Rows from the top: how many holes, the half-column of the leftmost one.
    shape.Holes =
        HolesOfRows({{5, 4}, {6, 3}, {7, 2}, {8, 1}, {9, 0}, {8, 1}, {7, 2}, {6, 3}, {5, 4}});
    shape.ShiftedRows = TShiftedRows::Odd;
    shape.Digits = "1231223123131231231231231223123123112312312312312323123112312";
    shape.Classes = "mtmtmcscscsmtmtmtmcscscscsmtmtmtmtmscscscscmtmtmtmscscscmtmtm";
    shape.Group = &HexagonSymmetries;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireHexagonal2::TSolitaireHexagonal2(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireHexagonal2::NewSameKind() const {
  return std::make_unique<TSolitaireHexagonal2>();
}

}  // namespace kel
