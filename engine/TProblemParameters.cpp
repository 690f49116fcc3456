#include "TProblemParameters.h"

namespace kel {

void TProblemParameters::ResetProblem(const TSolitaire& board) {
  Pattern = false;
  Depth = 90;
  TargetBoard = board.NewSameKind();
  MarkedBoard = board.NewSameKind();
}

}  // namespace kel
