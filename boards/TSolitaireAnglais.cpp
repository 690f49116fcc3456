#include "TSolitaireAnglais.h"

namespace kel {

namespace {
// Shape, then the tip, corner and inner cells of the square criterion, row by row (bit x
// of byte y is the cell (x, y)).
const TGridKindData kData{
    KindAnglais,
    {0x1C, 0x1C, 0x7F, 0x7F, 0x7F, 0x1C, 0x1C},
    {0x08, 0x00, 0x00, 0x41, 0x00, 0x00, 0x08},
    {0x14, 0x00, 0x41, 0x00, 0x41, 0x00, 0x14},
    {0x00, 0x14, 0x2A, 0x14, 0x2A, 0x14, 0x00},
};
}  // namespace

TSolitaireAnglais::TSolitaireAnglais(const TSolitaire* source)
    : TSolitaireClassique(kData, source) {}

TBoard TSolitaireAnglais::NewSameKind() const {
  return std::make_unique<TSolitaireAnglais>();
}

}  // namespace kel
