#include "THitTest.h"

namespace kel {

std::optional<TPictureCell> HitTest(const TSolitaire& board, int x, int y) {
  const TKindInfo& info = KindInfo(board.Kind());
  const int ox = info.DrawOffsetX;
  const int oy = info.DrawOffsetY;
  // The offset leaves the same margin on both sides of the drawing.
  if (x < ox || x + ox >= 225 || y < oy || y + oy >= 225) return std::nullopt;
  int column = (x - ox) / 25;
  int row = (y - oy) / 25;
  if (board.ColumnShifted(column)) row = (y - oy + 12) / 25;
  if (board.RowShifted(row)) column = (x - ox + 12) / 25;
  return TPictureCell{column, row};
}

}  // namespace kel
