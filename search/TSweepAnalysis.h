// The sweep statistics of a game: a sweep is a maximal run of consecutive jumps made by
// the same peg, that is, a jump continues the sweep when it starts from the hole where
// the previous jump ended.
#pragma once

#include <vector>

#include "engine/THistory.h"

namespace kel {

struct TSweepStats {
  int Moves = 0;         // N: the list lines after the start position
  int LongestStart = 0;  // move number (1-based) of the first jump of the longest sweep
  int Sweeps = 0;
  int Longest = 0;  // jumps of the longest sweep
  // For every list line 0..N, the sweep (1-based) its move belongs to; the start position
  // and a step that is not a single jump have 0.
  std::vector<int> SweepNumbers{0};

  // The sweep number of a list line, 0 outside the list.
  int SweepNumber(int line) const;
};

// Walks the history from its head. Steps between consecutive positions that are not one
// legal jump (only a hand-edited problem file holds them) belong to no sweep and end the
// sweep before them; the counts cover the jumps that can be recognised. Ties keep the
// earlier sweep as the longest.
TSweepStats AnalyseSweeps(const THistoryNode* head);

// The jump that leads from before to after, as bit indices; false when the two
// positions are not one legal jump apart.
bool SingleJump(const TSolitaire& before, const TSolitaire& after, TJump& jump);

}  // namespace kel
