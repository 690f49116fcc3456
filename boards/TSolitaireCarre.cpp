#include "TSolitaireCarre.h"

namespace kel {

namespace {
// Shape, then the tip, corner and inner cells of the square criterion, row by row (bit x
// of byte y is the cell (x, y)).
const TGridKindData kData{
    KindCarre,
    {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x41},
    {0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A},
};
}  // namespace

TSolitaireCarre::TSolitaireCarre(const TSolitaire* source) : TSolitaireClassique(kData, source) {}

TBoard TSolitaireCarre::NewSameKind() const {
  return std::make_unique<TSolitaireCarre>();
}

}  // namespace kel
