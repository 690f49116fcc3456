#include "SolverSweepsBound.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <set>
#include <utility>

namespace kel::solver {

namespace {

constexpr int kLargestRegion = 7;
constexpr int kMostFull = 64;
constexpr int kMostSteps = 4096;       // of the search for the most disjoint regions
constexpr int kMostTrialJumps = 4096;  // of the trial of the sweeps that could end the game
constexpr size_t kMostClasses = 8;

// The most of full[i..n) that are disjoint from each other and from used, added to have:
// best when that is more. The first choice taken is the greedy one, so that a search cut
// short after `steps` still leaves a packing of disjoint regions, no worse than the greedy.
void MostDisjoint(const TBits* full, int n, int i, TBits used, int have, int& best, int& steps) {
  if (++steps > kMostSteps) return;
  while (i < n && (full[i] & used)) ++i;
  if (i == n) {
    best = std::max(best, have);
    return;
  }
  if (have + (n - i) <= best) return;  // even all of the rest would not beat it
  MostDisjoint(full, n, i + 1, used | full[i], have + 1, best, steps);
  MostDisjoint(full, n, i + 1, used, have, best, steps);
}

}  // namespace

// The smallest closed regions (none holding another one) among the connected sets of up to
// kLargestRegion holes, grown one hole at a time.
TSweepBound::TSweepBound(TBits holes, const std::vector<TJumpMask>& jumps,
                         const TProblem& problem) {
  std::array<TBits, 64> neighbours{};
  for (const TJumpMask& j : jumps) {
    neighbours[j.From] |= TBits{1} << j.Over;
    neighbours[j.Over] |= (TBits{1} << j.From) | (TBits{1} << j.To);
  }
  auto closed = [&](TBits region) {
    for (const TJumpMask& j : jumps)
      if ((region >> j.Over & 1) && !(region >> j.From & 1) && !(region >> j.To & 1)) return false;
    return true;
  };
  std::set<TBits> seen;
  std::vector<TBits> layer;
  for (TBits h = holes; h; h &= h - 1) layer.push_back(h & -h);
  for (int size = 1; size <= kLargestRegion && !layer.empty(); ++size) {
    std::vector<TBits> grown;
    for (TBits region : layer) {
      if (std::any_of(regions_.begin(), regions_.end(), [&](TBits r) { return (region & r) == r; }))
        continue;
      if (closed(region)) {
        regions_.push_back(region);
        continue;
      }
      TBits around = 0;
      for (TBits h = region; h; h &= h - 1) around |= neighbours[std::countr_zero(h)];
      for (TBits add = around & ~region & holes; add; add &= add - 1) {
        const TBits bigger = region | (add & -add);
        if (seen.insert(bigger).second) grown.push_back(bigger);
      }
    }
    layer = std::move(grown);
  }
  // Regions whose holes the target holds may stay full; for one peg anywhere (not marked)
  // the last peg may stay in one single-hole region.
  const TBits kept = problem.OnePeg ? problem.Marked : problem.Target;
  oneKept_ = problem.OnePeg && !problem.Marked;
  for (TBits region : regions_) mayStayFull_.push_back((region & ~kept) == 0);

  // The holes a peg can reach (its class: jumps keep a peg in it), and what it may jump over.
  jumpsFrom_.assign(64, {});
  for (const TJumpMask& j : jumps) jumpsFrom_[j.From].push_back(j);
  const std::vector<TBits> classes = MoveClassesOf(holes, jumps);
  std::vector<TBits> overOfClass(classes.size(), 0);
  reachOver_.assign(64, 0);
  for (size_t c = 0; c < classes.size(); ++c) {
    for (const TJumpMask& j : jumps)
      if (classes[c] >> j.From & 1) overOfClass[c] |= TBits{1} << j.Over;
    for (TBits h = classes[c]; h; h &= h - 1) reachOver_[std::countr_zero(h)] = overOfClass[c];
  }
  target_ = problem.OnePeg ? 0 : problem.Target;
  targetPegs_ = problem.OnePeg ? 1 : std::popcount(problem.Target);
  if (!problem.OnePeg || problem.Marked) return;
  for (size_t c = 0; c < classes.size(); ++c) {
    if (overOfClass[c] & classes[c]) {
      classes_.clear();
      return;
    }
    classes_.emplace_back(classes[c], overOfClass[c]);
  }
  if (classes_.size() > kMostClasses) {
    classes_.clear();
    return;
  }
  used_.assign(size_t{1} << classes_.size(), {});
  for (uint32_t used = 1; used < used_.size(); ++used)
    for (size_t c = 0; c < classes_.size(); ++c)
      if (used >> c & 1) {
        used_[used].Holes |= classes_[c].first;
        used_[used].Over |= classes_[c].second;
        ++used_[used].Count;
      }
}

// The count of sweeps that the classes used need (every peg that none of them can take
// moves: one sweep each, at least one a class), or -1 when a peg of a class not used stays.
int TSweepBound::SweepsOfClasses(TBits pos, uint32_t used) const {
  const TUsedClasses& u = used_[used];
  const TBits staying = pos & ~u.Over;
  if (staying & ~u.Holes) return -1;
  int sweeps = u.Count;
  if (staying) {
    for (TBits peg = staying; peg; peg &= peg - 1) ++sweeps;  // few: quicker than popcount
    for (const auto& [holes, over] : classes_)
      if (staying & holes) --sweeps;
  }
  return sweeps;
}

uint32_t TSweepBound::ClassesOf(TBits pos) const {
  uint32_t have = 0;
  for (size_t c = 0; c < classes_.size(); ++c)
    if (pos & classes_[c].first) have |= uint32_t{1} << c;
  return have;
}

void TSweepBound::ClassesNeeded(TBits pos, int& any, int& twoOrMore) const {
  if (classes_.empty()) {
    any = 1;
    twoOrMore = 2;
    return;
  }
  const uint32_t have = ClassesOf(pos);
  any = twoOrMore = INT_MAX;
  for (uint32_t used = have; used; used = (used - 1) & have) {
    const int sweeps = SweepsOfClasses(pos, used);
    if (sweeps < 0) continue;
    any = std::min(any, sweeps);
    if (used_[used].Count >= 2) twoOrMore = std::min(twoOrMore, sweeps);
  }
  // None: no solution, and any bound holds.
  if (twoOrMore == INT_MAX) twoOrMore = std::popcount(pos);
  if (any == INT_MAX) any = std::popcount(pos);
}

// A solution of at most `most` sweeps whose classes are U has a count of U of `most` or
// less, and its first sweep is of a class in U.
TBits TSweepBound::MoversWithin(TBits pos, int most) const {
  if (classes_.empty()) return ~TBits{0};
  const uint32_t have = ClassesOf(pos);
  TBits movers = 0;
  for (uint32_t used = have; used; used = (used - 1) & have) {
    const int sweeps = SweepsOfClasses(pos, used);
    if (sweeps >= 0 && sweeps <= most) movers |= used_[used].Holes;
  }
  return movers;
}

// The sweep of the peg on `hole` from pos, after its jumps so far: mustGo holds the pegs
// it still has to take (all but the target's).
bool TSweepBound::EndsFrom(TBits pos, int hole, TBits mustGo, int& steps) const {
  if (std::popcount(pos) == targetPegs_) return target_ == 0 || pos == target_;
  if (++steps > kMostTrialJumps) return true;  // not tried to the end: it may
  if (mustGo & ~reachOver_[hole]) return false;
  for (const TJumpMask& j : jumpsFrom_[hole]) {
    if ((pos & j.Need) != j.Need || (pos & j.To1)) continue;
    if (EndsFrom(pos ^ j.All, j.To, mustGo & ~(TBits{1} << j.Over), steps)) return true;
  }
  return false;
}

bool TSweepBound::OneSweepMayEnd(TBits pos) const {
  int steps = 0;
  for (TBits pegs = pos; pegs; pegs &= pegs - 1) {
    const int hole = std::countr_zero(pegs);
    // Every peg but the mover and the target's must be jumped over by the mover.
    const TBits mustGo = pos & ~(pegs & -pegs) & ~target_;
    if (EndsFrom(pos, hole, mustGo, steps)) return true;
  }
  return false;
}

// Single holes never overlap another region (a region holds no smaller one): they count
// apart, and the others by the most that are disjoint.
int TSweepBound::StillNeeded(TBits pos) const {
  int single = 0, n = 0;
  TBits full[kMostFull];
  for (size_t r = 0; r < regions_.size(); ++r) {
    const TBits region = regions_[r];
    if ((pos & region) != region || mayStayFull_[r]) continue;
    if (std::has_single_bit(region)) {
      ++single;
    } else if (n < kMostFull) {
      full[n++] = region;
    }
  }
  int needed = 0, steps = 0;
  MostDisjoint(full, n, 0, 0, 0, needed, steps);
  return std::max(1, needed + (oneKept_ ? std::max(0, single - 1) : single));
}

}  // namespace kel::solver
