// The board view's hit test: which picture cell of the 9 x 9 board picture a mouse point
// falls in, for the board's kind.
#pragma once

#include <optional>

#include "TSolitaire.h"

namespace kel {

// A square of the board picture, counted without the kind's drawing offset.
struct TPictureCell {
  int Column;
  int Row;
  bool operator==(const TPictureCell&) const = default;
};

// The picture cell under the point (x, y), in pixels from the picture's top-left corner;
// nothing when the point lies in the margins that the kind's drawing offset leaves or
// outside the picture (a peg released anywhere off the board). Rows and columns drawn half
// a cell off the grid are read half a cell off as well, so a press and a release at the
// same pixel always name the same cell. The cell may still hold no hole.
std::optional<TPictureCell> HitTest(const TSolitaire& board, int x, int y);

}  // namespace kel
