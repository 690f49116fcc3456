#include "TSweepAnalysis.h"

#include <vector>

#include "boards/Boards.h"

namespace kel {

namespace {

bool SingleJump(const TSolitaire& before, const TSolitaire& after, const std::vector<TJump>& jumps,
                TJump& found) {
  if (before.Kind() != after.Kind()) return false;
  for (const TJump& jump : jumps) {
    if (!before.HasPeg(jump.From) || !before.HasPeg(jump.Over) || !before.IsEmpty(jump.To))
      continue;
    if (!after.IsEmpty(jump.From) || !after.IsEmpty(jump.Over) || !after.HasPeg(jump.To)) continue;
    // Every other hole must keep its state.
    TBoard played = before.NewSameKind();
    played->CopyFrom(before);
    played->ClearPeg(jump.From);
    played->ClearPeg(jump.Over);
    played->SetPeg(jump.To);
    if (!played->Equals(after)) return false;
    found = jump;
    return true;
  }
  return false;
}

}  // namespace

int TSweepStats::SweepNumber(int line) const {
  if (line < 0 || line >= static_cast<int>(SweepNumbers.size())) return 0;
  return SweepNumbers[line];
}

bool SingleJump(const TSolitaire& before, const TSolitaire& after, TJump& jump) {
  return SingleJump(before, after, AllJumps(before.Kind()), jump);
}

TSweepStats AnalyseSweeps(const THistoryNode* head) {
  TSweepStats stats;
  if (!head || !head->Position) return stats;
  const std::vector<TJump> jumps = AllJumps(head->Position->Kind());

  int sweep = 0;
  int run = 0;
  bool previousIsJump = false;
  TJump previous{};
  for (const THistoryNode* node = head; node->Next; node = node->Next) {
    ++stats.Moves;
    TJump jump{};
    const bool isJump =
        node->Next->Position && SingleJump(*node->Position, *node->Next->Position, jumps, jump);
    if (!isJump) {
      stats.SweepNumbers.push_back(0);
      previousIsJump = false;
      run = 0;
      continue;
    }
    if (previousIsJump && previous.To == jump.From) {
      ++run;
    } else {
      ++sweep;
      run = 1;
    }
    stats.SweepNumbers.push_back(sweep);
    // Strictly longer only: an equal later sweep leaves the earlier one in place.
    if (run > stats.Longest) {
      stats.Longest = run;
      stats.LongestStart = stats.Moves - run + 1;
    }
    previous = jump;
    previousIsJump = true;
  }
  stats.Sweeps = sweep;
  return stats;
}

}  // namespace kel
