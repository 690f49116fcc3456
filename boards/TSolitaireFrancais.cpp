#include "TSolitaireFrancais.h"

namespace kel {

namespace {
// Shape, then the tip, corner and inner cells of the square criterion, row by row (bit x
// of byte y is the cell (x, y)).
const TGridKindData kData{
    KindFrancais,
    {0x1C, 0x3E, 0x7F, 0x7F, 0x7F, 0x3E, 0x1C},
    {0x08, 0x00, 0x00, 0x41, 0x00, 0x00, 0x08},
    {0x14, 0x22, 0x41, 0x00, 0x41, 0x22, 0x14},
    {0x00, 0x14, 0x2A, 0x14, 0x2A, 0x14, 0x00},
};
}  // namespace

TSolitaireFrancais::TSolitaireFrancais(const TSolitaire* source)
    : TSolitaireClassique(kData, source) {}

TBoard TSolitaireFrancais::NewSameKind() const {
  return std::make_unique<TSolitaireFrancais>();
}

}  // namespace kel
