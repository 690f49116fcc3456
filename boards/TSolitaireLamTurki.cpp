#include "TSolitaireLamTurki.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  static const TTableKindData data = [] {
    TTableShape shape;
    shape.Kind = KindLamTurki;
    shape.Lattice = TLattice::Hexagon;
    // Holes 0 to 18 by half-column and row; rows 1 and 7 are empty.
    // clang-format off
    constexpr int kX[19] = {6, 0, 4, 6, 8, 12, 3, 9, 2, 6, 10, 3, 9, 0, 4, 6, 8, 12, 6};
    constexpr int kY[19] = {0, 2, 2, 2, 2,  2, 3, 3, 4, 4,  4, 5, 5, 6, 6, 6, 6,  6, 8};
    // clang-format on
    for (int h = 0; h < 19; ++h) shape.Holes.push_back({kX[h], kY[h]});
    // The two horizontal edges, the four slanted ones, the three lines through the
    // centre that join opposite star points.
    shape.Lines = {{1, 2, 3, 4, 5},   {13, 14, 15, 16, 17}, {0, 2, 6, 8, 13},
                   {0, 4, 7, 10, 17}, {1, 8, 11, 14, 18},   {5, 10, 12, 16, 18},
                   {0, 3, 9, 15, 18}, {1, 6, 9, 12, 17},    {5, 7, 9, 11, 13}};
    shape.ShiftedRows = TShiftedRows::Odd;
    shape.Digits = "1231232310132321321";
    shape.Classes = "mmcmcmmmcmcmmmcmcmm";
    shape.Group = &HexagonSymmetries;
    shape.EmptyRowIndent = 8;
    return BuildTableKind(shape);
  }();
  return data;
}
}  // namespace

TSolitaireLamTurki::TSolitaireLamTurki(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireLamTurki::NewSameKind() const {
  return std::make_unique<TSolitaireLamTurki>();
}

uint16_t TSolitaireLamTurki::SearchReasons(const TProblemParameters& parameters) const {
  return Reasons(parameters, false);
}

}  // namespace kel
