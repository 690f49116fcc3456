#include "TSolitaireSquare.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindSquare;
    shape.Lattice = TLattice::Square;
    // Six rows of six, every hole on an odd half-column: half a cell to the right.
    shape.Holes = HolesOfRows({{6, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 1}});
    shape.PixelTop = 12;
    shape.ShiftedRows = TShiftedRows::None;  // every row: RowShifted says so itself
    shape.ColumnsShifted = true;
    shape.Group = &SquareSymmetries;
    shape.Text = TTextLayout::Columns;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireSquare::TSolitaireSquare(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireSquare::NewSameKind() const {
  return std::make_unique<TSolitaireSquare>();
}

uint8_t TSolitaireSquare::DeBruijn1() const {
  return SquareDeBruijn(*this, 1);
}
uint8_t TSolitaireSquare::DeBruijn2() const {
  return SquareDeBruijn(*this, 2);
}

void TSolitaireSquare::CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const {
  SquareClasses(*this, s, t, m, c);
}

}  // namespace kel
