#include "SolverSweeps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "SolverChildren.h"
#include "SolverPagoda.h"
#include "SolverProblem.h"
#include "SolverHashSets.h"
#include "SolverSweepsBound.h"

namespace kel::solver {

namespace {

// Every solution has fewer sweeps than jumps + 1, and a position has at most 63 pegs.
constexpr int kMaxSweeps = 64;
constexpr uint8_t kUnseen = 0xFF;
constexpr size_t kMostPagodas = 16;  // of TPagodaSet::kMaxPagodas
// Positions kept at each sweep of the search for a first short solution, and the weights of
// the bound against the pegs in its scores, one beam search each (a target hole often
// needs the bound to weigh more).
constexpr size_t kBeamWidth = 100'000;
constexpr int kBeamWeights[] = {2, 6};

// The share of a budget of positions that each beam search may spend: an eighth up to a
// million positions, growing with the budget to the power 2/3 up to a half at eight million
// and beyond, and never more than half of what the beams before it left. A small budget
// goes mostly to the proof, which settles the small problems within it; a large one
// affords beams wide enough to find the short solutions of the large boards, without
// which their proofs keep too many positions.
uint64_t BeamShare(uint64_t budget, uint64_t spent) {
  const double fraction =
      std::clamp(0.125 * std::cbrt(std::pow(static_cast<double>(budget) / 1e6, 2)), 0.125, 0.5);
  return std::min(static_cast<uint64_t>(static_cast<double>(budget) * fraction),
                  (budget - std::min(budget, spent)) / 2);
}

using TClock = std::chrono::steady_clock;

// The fewest sweeps found so far to every position met (their canonical forms): open
// addressing over slots of nine bytes (the position, then its sweeps), doubling while the
// load passes three quarters and it stays within its bytes; full at seven eighths.
class TSweepTable {
 public:
  explicit TSweepTable(size_t maxBytes) : maxBytes_(maxBytes) { Resize(size_t{1} << 16); }
  ~TSweepTable() { ReleaseSlots(reinterpret_cast<TBits*>(slots_), Words(mask_ + 1)); }
  TSweepTable(const TSweepTable&) = delete;
  TSweepTable& operator=(const TSweepTable&) = delete;
  bool Ok() const { return slots_ != nullptr; }
  size_t Size() const { return size_; }
  size_t Bytes() const { return (mask_ + 1) * kSlot; }
  void Clear() {
    std::memset(slots_, 0, Bytes());
    size_ = 0;
  }

  void Prefetch(TBits key) const { __builtin_prefetch(slots_ + (MixBits(key) & mask_) * kSlot); }
  // kUnseen when the position is not in the table.
  uint8_t Get(TBits key) const {
    for (size_t i = MixBits(key) & mask_;; i = (i + 1) & mask_) {
      const TBits k = KeyAt(i);
      if (k == key) return slots_[i * kSlot + sizeof(TBits)];
      if (k == 0) return kUnseen;
    }
  }
  // False when the table is full and the key is new.
  bool Set(TBits key, uint8_t sweeps) {
    size_t i = MixBits(key) & mask_;
    for (;; i = (i + 1) & mask_) {
      const TBits k = KeyAt(i);
      if (k == key) {
        slots_[i * kSlot + sizeof(TBits)] = sweeps;
        return true;
      }
      if (k == 0) break;
    }
    if (size_ >= (mask_ + 1) / 4 * 3 && Bytes() * 2 <= maxBytes_ && Resize((mask_ + 1) * 2))
      return Set(key, sweeps);
    if (size_ >= (mask_ + 1) / 8 * 7) return false;
    Put(i, key, sweeps);
    ++size_;
    return true;
  }

 private:
  static constexpr size_t kSlot = sizeof(TBits) + 1;
  static size_t Words(size_t slots) { return (slots * kSlot + sizeof(TBits) - 1) / sizeof(TBits); }
  TBits KeyAt(size_t i) const {
    TBits k;
    std::memcpy(&k, slots_ + i * kSlot, sizeof k);
    return k;
  }
  void Put(size_t i, TBits key, uint8_t sweeps) {
    std::memcpy(slots_ + i * kSlot, &key, sizeof key);
    slots_[i * kSlot + sizeof(TBits)] = sweeps;
  }
  bool Resize(size_t slots) {
    auto* bigger = reinterpret_cast<uint8_t*>(AllocateSlots(Words(slots)));
    if (!bigger) return false;
    uint8_t* old = std::exchange(slots_, bigger);
    const size_t oldSlots = old ? mask_ + 1 : 0;
    mask_ = slots - 1;
    for (size_t j = 0; j < oldSlots; ++j) {
      TBits key;
      std::memcpy(&key, old + j * kSlot, sizeof key);
      if (!key) continue;
      size_t i = MixBits(key) & mask_;
      while (KeyAt(i)) i = (i + 1) & mask_;
      Put(i, key, old[j * kSlot + sizeof(TBits)]);
    }
    ReleaseSlots(reinterpret_cast<TBits*>(old), Words(oldSlots));
    return true;
  }

  uint8_t* slots_ = nullptr;
  size_t mask_ = 0;
  size_t size_ = 0;
  size_t maxBytes_;
};

// A best-first search over positions where one step is one whole sweep (every run of
// jumps of one peg, stopped after any of them), so that every step costs one. A beam search
// first finds a short solution, whose sweeps bound the rest: only positions with fewer are
// kept. The order is that of A*: the open positions by their bound f = sweeps so far + a
// lower bound of the sweeps still needed, the smallest f first; among equal f the most
// sweeps first, which reaches the ends of paths early. Bounds are raised along a path to
// the parent's f (so f never falls), and a position is opened again when it is reached by
// fewer sweeps: the first solution found at the f being expanded is then the shortest, and
// every f below the one expanded is proved out of reach.
class TSweepSearcher {
 public:
  TSweepSearcher(const TGeometry& g, const TProblem& problem, const TSearchOptions& options)
      : problem_(g, problem, options.Invariants), g_(g), p_(problem_.Problem), o_(options) {}

  TSweepsResult Run(const std::vector<TBits>& known, int atMost);

 private:
  bool Prepare(TSweepsResult& result);
  bool IsTarget(TBits pos, TBits canon) const {
    if (std::popcount(pos) != problem_.TargetPegs) return false;
    return p_.OnePeg || canon == targetCanonical_;
  }
  // A lower bound of the sweeps still needed from a position that is not a target.
  int SweepsStillNeeded(TBits pos) const { return bound_->StillNeeded(pos); }
  // The same with the trial of the sweeps that could end the game, for the best-first search.
  int SweepsStillNeededTried(TBits pos) const { return bound_->StillNeededTryingTheEnd(pos); }
  void Expand(TBits pos, int sweeps);
  // A position with its images, its pegs per counted class and its pagoda values, as the
  // child loop takes them.
  struct TNode {
    TBits Pos;
    TBits Images[kMaxGroup];
    int8_t Classes[kMaxClasses];
    int32_t Pagoda[TPagodaSet::kMaxPagodas];
  };
  // Every run of jumps of the peg on `hole` (when hole < 0, of any peg on the holes of
  // movers), after each of its jumps: visit(child, canonical form). Children that cannot
  // reach a target (by the class counts and the pagodas, which no jump raises) are not
  // visited, nor are the runs through them.
  template <class Visit>
  void ForEachSweepFrom(const TNode& node, int hole, TBits movers, Visit& visit);
  // A target after the sweep in chain_ from parent: the best solution when it has fewer
  // sweeps than the best so far.
  void Solution(TBits parent, int parentSweeps);
  // A child (canonical form) reached by `sweeps`: opened when that is fewer than before and
  // its bound is below the best solution's sweeps.
  void Reached(TBits key, int sweeps);
  // The positions from an orientation of the start to pos, one per jump, through
  // positions of the table with ever fewer sweeps.
  std::vector<TBits> PathTo(TBits pos, int sweeps) const;
  int Unwind(TBits pos, int hole, int sweeps, std::vector<TBits>& steps) const;
  std::vector<TBits> InStartOrientation(std::vector<TBits> path) const;
  bool KeepGoing();
  void Beam(size_t width, int weight);
  bool SweepBetween(TBits from, TBits to, int hole, std::vector<TBits>& steps) const;

  const TPreparedProblem problem_;
  const TGeometry& g_;
  const TProblem& p_;
  TSearchOptions o_;
  std::vector<std::vector<uint16_t>> toJumps_;    // by hole: indices in problem_.Jumps
  std::vector<std::vector<uint16_t>> jumpsFrom_;  // the same by from hole, by move group
  TPagodaSet pagodas_;
  TChildChecks checks_;
  TBits targetCanonical_ = 0;
  std::unique_ptr<TSweepBound> bound_;

  std::unique_ptr<TSweepTable> table_;
  std::vector<TBits> open_[kMaxSweeps + 1][kMaxSweeps + 1];  // [f][sweeps]
  size_t openCount_ = 0;
  size_t openMost_ = 0;
  int f_ = 0;     // the bound being expanded
  int best_ = 0;  // sweeps of the best solution known (kMaxSweeps: none)
  std::vector<TBits> bestPath_;
  bool full_ = false;
  bool stopped_ = false;
  uint64_t nodes_ = 0;
  TClock::time_point lastProgress_{};
  std::vector<TBits> children_;
  TBits chain_[kMaxSweeps]{};  // the sweep being made, after each of its jumps
  int chainLength_ = 0;
};

bool TSweepSearcher::Prepare(TSweepsResult& result) {
  result.Outcome = TOutcome::Impossible;
  switch (problem_.State) {
    case TPreparedProblem::TState::Solved:
      result.Outcome = TOutcome::Solved;
      result.Path = {p_.Start};
      result.Proved = true;
      return false;
    case TPreparedProblem::TState::Impossible:
      return false;
    case TPreparedProblem::TState::Search:
      break;
  }
  if (!p_.OnePeg) targetCanonical_ = problem_.CanonicalOf(p_.Target);
  if (o_.Invariants) {
    if (!problem_.AddUsefulPagodas(problem_.Targets, kMostPagodas, 1, pagodas_)) return false;
    pagodas_.Index(problem_.Jumps);
  }
  checks_ = problem_.Checks(pagodas_.Empty() ? nullptr : &pagodas_);
  toJumps_.assign(64, {});
  for (size_t j = 0; j < problem_.Jumps.size(); ++j)
    toJumps_[problem_.Jumps[j].To].push_back(static_cast<uint16_t>(j));
  jumpsFrom_.assign(64, {});
  for (const TMoveGroup& group : problem_.MoveGroups)
    for (TBits from = group.ValidFrom; from; from &= from - 1)
      jumpsFrom_[std::countr_zero(from)].push_back(group.JumpIndex[std::countr_zero(from)]);
  bound_ = std::make_unique<TSweepBound>(g_.Holes(), problem_.Jumps, p_);
  table_ = std::make_unique<TSweepTable>(o_.MemoryBytes / 2);
  openMost_ = o_.MemoryBytes / 4 / sizeof(TBits);
  if (!table_->Ok()) {
    result.Outcome = TOutcome::OutOfMemory;
    return false;
  }
  return true;
}

bool TSweepSearcher::KeepGoing() {
  if (full_ || openCount_ > openMost_ || (o_.NodeBudget && nodes_ >= o_.NodeBudget)) return false;
  if (o_.Progress && (nodes_ & 1023) == 0) {
    const auto now = TClock::now();
    if (now - lastProgress_ >= std::chrono::milliseconds(100)) {
      lastProgress_ = now;
      o_.Progress(f_);
    }
  }
  return true;
}

TSweepsResult TSweepSearcher::Run(const std::vector<TBits>& known, int atMost) {
  TSweepsResult result;
  if (!Prepare(result)) return result;
  // A known solution bounds the search: only shorter ones are looked for.
  best_ = std::min(kMaxSweeps, problem_.StartPegs - problem_.TargetPegs + 1);
  if (!known.empty()) {
    bestPath_ = known;
    best_ = CountSweeps(g_, known);
  }
  f_ = SweepsStillNeeded(p_.Start);  // proved already: what the progress shows meanwhile
  for (int weight : kBeamWeights) {
    size_t width = std::min(kBeamWidth, o_.MemoryBytes / 8 / (kMaxSweeps * sizeof(TBits) * 2));
    // A beam expands at most its width at each of fewer sweeps than the best solution's, so
    // narrowed to its share it always ends within it: a beam cut short finds nothing.
    if (o_.NodeBudget) {
      const uint64_t share = BeamShare(o_.NodeBudget, nodes_);
      width = std::min<uint64_t>(width, std::max<uint64_t>(1, share / std::max(1, best_ - 1)));
    }
    Beam(width, weight);
  }
  // Asked for at most atMost sweeps: the proof keeps only what could beat atMost + 1.
  const bool limited = atMost > 0 && atMost + 1 < best_;
  if (limited) best_ = atMost + 1;
  const TBits start = problem_.CanonicalOf(p_.Start);
  table_->Clear();
  table_->Set(start, 0);
  f_ = SweepsStillNeededTried(p_.Start);
  if (f_ < best_) {
    open_[f_][0].push_back(start);
    openCount_ = 1;
  }
  for (; f_ < best_ && !stopped_; ++f_) {
    if (o_.Progress) o_.Progress(f_);
    for (int sweeps = kMaxSweeps; sweeps >= 0 && !stopped_ && f_ < best_;) {
      std::vector<TBits>& open = open_[f_][sweeps];
      if (open.empty()) {
        --sweeps;
        continue;
      }
      const TBits pos = open.back();
      open.pop_back();
      --openCount_;
      if (table_->Get(pos) != sweeps) continue;  // reached since by fewer sweeps
      if (!KeepGoing()) {
        stopped_ = true;
        break;
      }
      ++nodes_;
      Expand(pos, sweeps);
      sweeps = std::min(kMaxSweeps, sweeps + 1);  // a child lies one sweep deeper
    }
    if (stopped_) break;
  }
  result.Nodes = nodes_;
  result.LowerBound = std::min(f_, best_);
  if (!bestPath_.empty()) {
    result.Outcome = TOutcome::Solved;
    result.Path = bestPath_;
    result.Sweeps = CountSweeps(g_, bestPath_);
    result.Proved = result.LowerBound >= result.Sweeps;
    result.LowerBound = std::min(result.LowerBound, result.Sweeps);
    return result;
  }
  if (!stopped_ && !limited) {
    result.Outcome = TOutcome::Impossible;  // every bound up to the most sweeps is out of reach
  } else {
    result.Outcome =
        stopped_ && (full_ || openCount_ > openMost_) ? TOutcome::OutOfMemory : TOutcome::GaveUp;
  }
  return result;
}

// A way from one position to the other by one sweep, the positions after each of its
// jumps appended to steps.
bool TSweepSearcher::SweepBetween(TBits from, TBits to, int hole, std::vector<TBits>& steps) const {
  for (const TJumpMask& jump : problem_.Jumps) {
    if (hole >= 0 && jump.From != hole) continue;
    if (!(from >> jump.From & 1) || !(from >> jump.Over & 1) || (from >> jump.To & 1)) continue;
    const TBits next = from ^ jump.All;
    steps.push_back(next);
    if (next == to || SweepBetween(next, to, jump.To, steps)) return true;
    steps.pop_back();
  }
  return false;
}

// A beam search: at each sweep the `width` positions (canonical forms apart) with the least
// score, the bound times the weight plus the pegs, go on. It proves nothing; a solution it finds
// with fewer sweeps than the best so far becomes the best, and the bound to beat.
void TSweepSearcher::Beam(size_t width, int weight) {
  struct TEntry {
    TBits Pos;  // in the start's orientation
    uint32_t Parent;
    int32_t Score;
  };
  auto byScore = [](const TEntry& a, const TEntry& b) { return a.Score < b.Score; };
  auto keepBest = [&](std::vector<TEntry>& entries) {
    if (entries.size() <= width) return;
    std::nth_element(entries.begin(), entries.begin() + width, entries.end(), byScore);
    entries.resize(width);
  };
  std::vector<std::vector<TEntry>> levels{{{p_.Start, 0, 0}}};
  bool found = false;
  TBits foundPos = 0;
  uint32_t foundParent = 0;
  for (int sweeps = 0; sweeps + 1 < best_ && !levels.back().empty() && !found; ++sweeps) {
    table_->Clear();
    std::vector<TEntry> next;
    int32_t most = INT32_MAX;  // the score that next keeps at most
    const std::vector<TEntry>& level = levels.back();
    for (uint32_t i = 0; i < level.size() && !found; ++i) {
      if (!KeepGoing()) return;
      ++nodes_;
      TNode node;
      node.Pos = level[i].Pos;
      problem_.ImagesOf(node.Pos, node.Images);
      problem_.ClassesOf(node.Pos, node.Classes);
      pagodas_.ValuesOf(node.Pos, node.Pagoda);
      auto visit = [&](TBits child, TBits canon) {
        if (found) return;
        if (IsTarget(child, canon)) {
          found = true;
          foundPos = child;
          foundParent = i;
          return;
        }
        if (table_->Get(canon) != kUnseen) return;
        const int needed = SweepsStillNeeded(child);
        if (sweeps + 1 + needed >= best_) return;
        const int32_t score = weight * needed + std::popcount(child);
        if (score > most || !table_->Set(canon, 0)) return;
        next.push_back({child, i, score});
        if (next.size() >= 2 * width) {
          keepBest(next);
          most = std::max_element(next.begin(), next.end(), byScore)->Score;
        }
      };
      chainLength_ = 0;
      ForEachSweepFrom(node, -1, ~TBits{0}, visit);
    }
    keepBest(next);
    if (!found) levels.push_back(std::move(next));
  }
  full_ = false;  // a full table only cut the beam short
  if (!found) return;
  // The positions at the end of each sweep, last first, then the jumps between them.
  std::vector<TBits> ends{foundPos};
  for (size_t k = levels.size() - 1, at = foundParent;; --k) {
    ends.push_back(levels[k][at].Pos);
    if (k == 0) break;
    at = levels[k][at].Parent;
  }
  std::vector<TBits> path{p_.Start};
  for (size_t k = ends.size() - 1; k > 0; --k)
    if (!SweepBetween(ends[k], ends[k - 1], -1, path)) return;  // cannot happen
  bestPath_ = std::move(path);
  best_ = CountSweeps(g_, bestPath_);
}

// The children's table slots are fetched all at once, so that their cache misses overlap.
void TSweepSearcher::Expand(TBits pos, int sweeps) {
  TNode node;
  node.Pos = pos;
  problem_.ImagesOf(pos, node.Images);
  problem_.ClassesOf(pos, node.Classes);
  pagodas_.ValuesOf(pos, node.Pagoda);
  children_.clear();
  auto visit = [&](TBits child, TBits canon) {
    if (IsTarget(child, canon)) {
      Solution(pos, sweeps);
      return;
    }
    children_.push_back(canon);
  };
  // Only the pegs of classes that could end the game within the sweeps left start one.
  const TBits movers = bound_->MoversWithin(pos, best_ - sweeps - 1);
  chainLength_ = 0;
  ForEachSweepFrom(node, -1, movers, visit);
  for (TBits key : children_) table_->Prefetch(key);
  for (TBits key : children_) Reached(key, sweeps + 1);
}

template <class Visit>
void TSweepSearcher::ForEachSweepFrom(const TNode& node, int hole, TBits movers, Visit& visit) {
  const int groupSize = problem_.GroupSize();
  auto step = [&](uint32_t j, TBits canon, const TBits* jumpImages) {
    const TJumpMask& jump = problem_.Jumps[j];
    TNode child;
    child.Pos = node.Pos ^ jump.All;
    chain_[chainLength_++] = child.Pos;
    visit(child.Pos, canon);
    if (f_ >= best_) return true;  // the shortest is found
    for (int s = 0; s < groupSize; ++s) child.Images[s] = node.Images[s] ^ jumpImages[s];
    std::copy_n(node.Classes, problem_.ClassNeed.size(), child.Classes);
    if (const int over = problem_.OverClass[j]; over >= 0) --child.Classes[over];
    const int32_t* delta = pagodas_.Empty() ? nullptr : pagodas_.Row(j);
    for (size_t k = 0; k < pagodas_.Size(); ++k) child.Pagoda[k] = node.Pagoda[k] + delta[k];
    ForEachSweepFrom(child, jump.To, movers, visit);
    --chainLength_;
    return f_ >= best_;
  };
  if (hole < 0) {
    ForEachChild<0, true>(problem_.MoveGroups, problem_.JumpImages, node.Pos, node.Images, checks_,
                          {node.Classes, node.Pagoda}, step,
                          [&](uint32_t j) { return movers >> problem_.Jumps[j].From & 1; });
    return;
  }
  // The sweep goes on: the jumps from its hole alone, with the child loop's checks and in
  // its order.
  const int n = problem_.JumpImages.Count();
  for (const uint16_t j : jumpsFrom_[hole]) {
    const TJumpMask& jump = problem_.Jumps[j];
    if ((node.Pos & jump.Need) != jump.Need || (node.Pos & jump.To1)) continue;
    const int overClass = checks_.OverClass[j];
    if (overClass >= 0 && node.Classes[overClass] <= checks_.ClassNeed[overClass]) continue;
    if (checks_.Pagodas && !checks_.Pagodas->Keeps(node.Pagoda, j)) continue;
    const TBits* row = problem_.JumpImages.OfJump(j);
    if (step(j, CanonicalChild<0>(node.Images, row, n), row)) return;
  }
}

void TSweepSearcher::Solution(TBits parent, int parentSweeps) {
  if (parentSweeps + 1 >= best_) return;
  std::vector<TBits> path = PathTo(parent, parentSweeps);
  path.insert(path.end(), chain_, chain_ + chainLength_);
  bestPath_ = InStartOrientation(std::move(path));
  best_ = parentSweeps + 1;
}

void TSweepSearcher::Reached(TBits key, int sweeps) {
  if (f_ >= best_) return;
  const uint8_t known = table_->Get(key);
  if (known != kUnseen && known <= sweeps) return;
  int classes = 0, classesTwoOrMore = 0;  // the quick part of the bound first
  bound_->ClassesNeeded(key, classes, classesTwoOrMore);
  if (sweeps + classes >= best_) return;
  const int f = std::max(f_, sweeps + bound_->StillNeededTryingTheEnd(key, classesTwoOrMore));
  if (f >= best_) return;
  if (!table_->Set(key, static_cast<uint8_t>(sweeps))) {
    full_ = true;
    return;
  }
  open_[f][sweeps].push_back(key);
  ++openCount_;
}

int TSweepSearcher::Unwind(TBits pos, int hole, int sweeps, std::vector<TBits>& steps) const {
  for (uint16_t j : toJumps_[hole]) {
    const TJumpMask& jump = problem_.Jumps[j];
    if ((pos >> jump.From & 1) || (pos >> jump.Over & 1)) continue;
    const TBits before = pos ^ jump.All;
    steps.push_back(before);
    const uint8_t known = table_->Get(problem_.CanonicalOf(before));
    if (known != kUnseen && known < sweeps) return known;
    if (const int found = Unwind(before, jump.From, sweeps, steps); found >= 0) return found;
    steps.pop_back();
  }
  return -1;
}

std::vector<TBits> TSweepSearcher::PathTo(TBits pos, int sweeps) const {
  std::vector<TBits> backwards{pos};
  while (sweeps > 0) {
    // Every position of the table was reached from one with fewer sweeps by one sweep.
    int found = -1;
    for (TBits pegs = pos & ~p_.Marked; pegs && found < 0; pegs &= pegs - 1) {
      std::vector<TBits> steps;
      found = Unwind(pos, std::countr_zero(pegs), sweeps, steps);
      if (found >= 0) backwards.insert(backwards.end(), steps.begin(), steps.end());
    }
    if (found < 0) return {};  // cannot happen: the table only holds reached positions
    pos = backwards.back();
    sweeps = found;
  }
  return {backwards.rbegin(), backwards.rend()};
}

// The search meets positions in their canonical forms: the path found starts at an image of
// the start under a symmetry of the problem, which maps it back.
std::vector<TBits> TSweepSearcher::InStartOrientation(std::vector<TBits> path) const {
  if (path.empty()) return path;
  for (int code : problem_.Group) {
    if (g_.Transform(code, path.front()) != p_.Start) continue;
    for (TBits& pos : path) pos = g_.Transform(code, pos);
    return path;
  }
  return {};
}

}  // namespace

int CountSweeps(const TGeometry& geometry, const std::vector<TBits>& path) {
  int sweeps = 0;
  int landed = -1;  // the hole where the previous jump ended
  for (size_t i = 1; i < path.size(); ++i) {
    const int j = JumpBetween(geometry, path[i - 1], path[i]);
    if (j < 0) {
      landed = -1;
      continue;
    }
    const TJumpMask& jump = geometry.Jumps()[j];
    if (jump.From != landed) ++sweeps;
    landed = jump.To;
  }
  return sweeps;
}

TSweepsResult SolveFewestSweeps(const TGeometry& geometry, const TProblem& problem,
                                const TSearchOptions& options, int atMost) {
  // The ordinary search first: it settles impossible problems and finds a solution that
  // bounds the sweeps to beat.
  TSearchOptions quiet = options;
  quiet.Progress = nullptr;  // its progress counts jumps, not sweeps
  const TSearchResult first = Solve(geometry, problem, quiet);
  if (first.Outcome == TOutcome::Impossible) {
    TSweepsResult result;
    result.Outcome = TOutcome::Impossible;
    result.Nodes = first.Nodes;
    return result;
  }
  std::vector<TBits> known;
  if (first.Outcome == TOutcome::Solved) known = first.Path;
  try {
    auto searcher = std::make_unique<TSweepSearcher>(geometry, problem, options);
    TSweepsResult result = searcher->Run(known, atMost);
    result.Nodes += first.Nodes;
    return result;
  } catch (const std::bad_alloc&) {
    TSweepsResult result;
    result.Outcome = known.empty() ? TOutcome::OutOfMemory : TOutcome::Solved;
    result.Path = known;
    result.Sweeps = CountSweeps(geometry, known);
    return result;
  }
}

}  // namespace kel::solver
