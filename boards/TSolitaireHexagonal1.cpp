#include "TSolitaireHexagonal1.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindHexagonal1;
    shape.Lattice = TLattice::Hexagon;
    // Rows from the top: how many holes, the half-column of the leftmost one.
    shape.Holes = HolesOfRows({{4, 3}, {5, 2}, {6, 1}, {7, 0}, {6, 1}, {5, 2}, {4, 3}});
    shape.ShiftedRows = TShiftedRows::Even;
    shape.Digits = "1231231233123121231231312312231231231";
    shape.Classes = "mtmtcscscmtmtmtcscscsctmtmtmcscsctmtm";
    shape.Group = &HexagonSymmetries;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireHexagonal1::TSolitaireHexagonal1(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireHexagonal1::NewSameKind() const {
  return std::make_unique<TSolitaireHexagonal1>();
}

}  // namespace kel
