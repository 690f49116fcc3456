#include "SolverWinning.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <type_traits>
#include <utility>

#include "SolverChildren.h"
#include "SolverCount.h"
#include "SolverHashSets.h"
#include "SolverHoleCode.h"
#include "SolverLevels.h"
#include "SolverPagoda.h"
#include "SolverThreads.h"

namespace kel::solver {

namespace {

// What the process takes besides what the arena is charged for (as the count has it).
constexpr size_t kFixedBytes = size_t{6} << 20;
constexpr size_t kThreadBytes = size_t{256} << 10;
// The first level wide enough for a sample of it to say whether the pagodas pay.
constexpr size_t kWeighPagodasAt = 20000;

// The checks of one direction of the search: the move classes that may not fall below a
// number of pegs (a jump over one of their holes takes a peg from them) and the pagodas.
struct TSide {
  std::vector<TBits> ClassMask;
  std::vector<int> Need;
  std::vector<int> OverClass;  // per jump: the counted class of its over hole, or -1
  TPagodaSet Pagodas;
  // Off once a sample of a level showed that the pagodas prune too little to pay for their
  // checks.
  bool UsePagodas = true;

  TSide(const TGeometry& g, TBits from, const std::vector<TBits>& to) {
    for (TBits mask : g.MoveClasses()) {
      int need = 64;
      for (TBits t : to) need = std::min(need, std::popcount(t & mask));
      if (need <= 0) continue;
      ClassMask.push_back(mask);
      Need.push_back(need);
    }
    OverClass.assign(g.Jumps().size(), -1);
    for (size_t j = 0; j < g.Jumps().size(); ++j)
      for (size_t c = 0; c < ClassMask.size(); ++c)
        if (ClassMask[c] >> g.Jumps()[j].Over & 1) OverClass[j] = static_cast<int>(c);
    for (TPagoda& pagoda : PagodasFor(g, from, 0, to)) {
      int32_t need = INT32_MAX;
      for (TBits t : to) need = std::min(need, pagoda.Value(t));
      if (need > 0) Pagodas.Add(std::move(pagoda), need);
    }
    Pagodas.Index(g.Jumps());
  }
  TChildChecks Checks() const {
    return {OverClass.data(), Need.data(), UsePagodas && !Pagodas.Empty() ? &Pagodas : nullptr};
  }
};

size_t SizeOf(const TChunkedLevel& level) {
  size_t size = 0;
  for (const TChunkList& part : level) size += part.Size;
  return size;
}

// A level frozen for lookups: per partition of the level (PartitionHash of its bits), an
// open-addressing table of its keys at two thirds full, its home slot by the top bits of
// MixBits scaled to the table's size; and in front of them a filter of about eight bits a
// key, small enough for the caches, that answers most keys not there without a table.
class TFrozenLevel {
 public:
  explicit TFrozenLevel(TChunkArena& arena) : arena_(&arena) {}
  ~TFrozenLevel() { arena_->Refund(charged_); }
  TFrozenLevel(TFrozenLevel&& other) noexcept
      : arena_(other.arena_),
        bits_(other.bits_),
        filterMask_(other.filterMask_),
        parts_(std::move(other.parts_)),
        filter_(std::move(other.filter_)),
        charged_(std::exchange(other.charged_, 0)) {}
  TFrozenLevel(const TFrozenLevel&) = delete;
  TFrozenLevel& operator=(const TFrozenLevel&) = delete;
  TFrozenLevel& operator=(TFrozenLevel&&) = delete;

  // False when the arena has no room for it.
  bool Build(const TChunkedLevel& level, int threads) {
    bits_ = std::countr_zero(level.size());
    int filterBits = 9;
    while ((size_t{1} << filterBits) < 8 * SizeOf(level)) ++filterBits;
    filterMask_ = (size_t{1} << filterBits) - 1;
    size_t bytes = (size_t{1} << filterBits) / 8;
    for (const TChunkList& part : level) bytes += SlotsFor(part.Size) * sizeof(TBits);
    if (!arena_->Charge(bytes)) return false;
    charged_ += bytes;
    parts_.resize(level.size());
    filter_.assign((size_t{1} << filterBits) / 64, 0);
    std::atomic<size_t> next{0};
    OnThreads(threads, [&](int) {
      for (size_t part; (part = next++) < level.size();) {
        std::vector<TBits>& slots = parts_[part];
        slots.assign(SlotsFor(level[part].Size), 0);
        level[part].ForEach([&](TBits key) {
          const uint64_t hash = Hash(key);
          size_t i = Home(slots, hash);
          while (slots[i] && slots[i] != key) i = i + 1 == slots.size() ? 0 : i + 1;
          slots[i] = key;
          const size_t bit = hash & filterMask_;
          __atomic_fetch_or(&filter_[bit / 64], uint64_t{1} << (bit % 64), __ATOMIC_RELAXED);
        });
      }
    });
    return true;
  }
  // The hash that the lookups below take with the key: the table's home slot comes from its
  // top bits, the filter's bit from its low ones.
  static uint64_t Hash(TBits key) { return MixBits(key); }
  // False: not in the level; true: perhaps.
  bool MayContain(uint64_t hash) const {
    const size_t bit = hash & filterMask_;
    return filter_[bit / 64] >> (bit % 64) & 1;
  }
  bool Contains(TBits key, uint64_t hash) const {
    const std::vector<TBits>& slots = Part(key);
    for (size_t i = Home(slots, hash); slots[i]; i = i + 1 == slots.size() ? 0 : i + 1)
      if (slots[i] == key) return true;
    return false;
  }
  bool Contains(TBits key) const { return Contains(key, Hash(key)); }
  void PrefetchFilter(uint64_t hash) const {
    __builtin_prefetch(filter_.data() + (hash & filterMask_) / 64);
  }
  void Prefetch(TBits key, uint64_t hash) const {
    const std::vector<TBits>& slots = Part(key);
    __builtin_prefetch(slots.data() + Home(slots, hash));
  }

 private:
  static size_t SlotsFor(size_t keys) { return keys + keys / 2 + 1; }
  static size_t Home(const std::vector<TBits>& slots, uint64_t hash) {
    return static_cast<size_t>((static_cast<unsigned __int128>(hash) * slots.size()) >> 64);
  }
  const std::vector<TBits>& Part(TBits key) const {
    return parts_[bits_ ? PartitionHash(key, 64 - bits_) : 0];
  }
  TChunkArena* arena_;
  int bits_ = 0;
  size_t filterMask_ = 511;
  std::vector<std::vector<TBits>> parts_;
  std::vector<uint64_t> filter_;
  size_t charged_ = 0;
};

// Looks keys up a few at a time, so that the misses of the cache overlap: the filter's words
// of a batch are fetched first, then the table slots of the keys that pass it.
// found(key, value) for every key in the level.
class TBatchLookup {
 public:
  explicit TBatchLookup(const TFrozenLevel& level) : level_(level) {}
  template <class Found>
  void Add(TBits key, TBits value, Found&& found) {
    const uint64_t hash = TFrozenLevel::Hash(key);
    level_.PrefetchFilter(hash);
    keys_[n_] = key;
    hashes_[n_] = hash;
    values_[n_] = value;
    if (++n_ == kBatch) Flush(found);
  }
  template <class Found>
  void Flush(Found&& found) {
    size_t maybe = 0;
    for (size_t i = 0; i < n_; ++i) {
      if (!level_.MayContain(hashes_[i])) continue;
      level_.Prefetch(keys_[i], hashes_[i]);
      keys_[maybe] = keys_[i];
      hashes_[maybe] = hashes_[i];
      values_[maybe++] = values_[i];
    }
    for (size_t i = 0; i < maybe; ++i)
      if (level_.Contains(keys_[i], hashes_[i])) found(keys_[i], values_[i]);
    n_ = 0;
  }

 private:
  static constexpr size_t kBatch = 32;
  const TFrozenLevel& level_;
  TBits keys_[kBatch], hashes_[kBatch], values_[kBatch];
  size_t n_ = 0;
};

class TWinningSearch {
 public:
  TWinningSearch(const TGeometry& g, const TProblem& problem, const TWinningOptions& options,
                 std::vector<TBits> targets)
      : g_(g),
        start_(problem.Start & g.Holes()),
        targets_(std::move(targets)),
        group_(WinningSymmetries(g, problem)),
        images_(g, group_),
        jumpImages_(g, g.Jumps(), g.MoveGroups(), group_),
        threads_(std::max(1, options.Threads)),
        arena_(options.MemoryBytes > Fixed(threads_) ? options.MemoryBytes - Fixed(threads_) : 0),
        forward_(g, start_, targets_),
        backward_(g, g.Holes() & ~targets_.front(), {g.Holes() & ~start_}) {}

  // False when the memory ran out.
  bool Run(std::vector<std::vector<TBits>>& levels);

 private:
  static size_t Fixed(int threads) {
    return kFixedBytes + kThreadBytes * static_cast<size_t>(threads);
  }
  // The images of p under the group, unrolled for the group of eight of the square boards.
  void ImagesOf(TBits p, TBits* image) const {
    if (group_.size() == 8) {
      images_.ImagesOf<8>(p, image);
    } else {
      images_.Images(p, image);
    }
  }
  TBits Canonical(TBits p) const {
    TBits image[kMaxGroup];
    ImagesOf(p, image);
    return *std::min_element(image, image + group_.size());
  }
  // visit(canon, parentImages, jumpImages) for every child of p that passes the side's checks;
  // with complements, canon is the least form of the child's complement instead (the parent's
  // images are then those of its complement).
  template <class Visit>
  void ForChildren(const TSide& side, TBits p, Visit&& visit, bool complements = false) const;
  // The canonical form of the complement of a child, from ForChildren's images.
  TBits ComplementOfChild(const TBits* image, const TBits* row) const;
  // each(begin, end, keep) on the threads, each over its share of [0, size): what they keep
  // goes to out, sorted and each once.
  template <class Each>
  bool OnShares(size_t size, std::vector<TBits>& out, Each&& each);
  // The canonical forms of the complements of a level.
  bool Mirror(const std::vector<TBits>& level, std::vector<TBits>& out);
  // One level further on one side: the children of `level` that pass the side's checks.
  bool Expand(TSide& side, TChunkedLevel& level, double& ratio, double& branching);
  // Switches the side's pagodas off when they remove fewer than one child in twenty of a
  // sample of the level's positions.
  void WeighPagodas(TSide& side, const TChunkedLevel& level) const;
  // The winning positions one level nearer the start (down) or the targets (up) than
  // `from`, among those of `among` (kept in complements when up).
  bool StepDown(const std::vector<TBits>& from, const TFrozenLevel& among, std::vector<TBits>& out);
  bool StepUp(const std::vector<TBits>& from, const TFrozenLevel& among, std::vector<TBits>& out);
  // Gathers the threads' finds, sorted and each once, charged to the arena.
  bool Gather(std::vector<std::vector<TBits>>& found, std::vector<TBits>& out);

  const TGeometry& g_;
  const TBits start_;
  const std::vector<TBits> targets_;
  const std::vector<int> group_;
  const TImageMaker images_;
  const TJumpImages jumpImages_;
  const int threads_;
  TChunkArena arena_;
  TSide forward_;
  TSide backward_;
};

template <class Visit>
void TWinningSearch::ForChildren(const TSide& side, TBits p, Visit&& visit,
                                 bool complements) const {
  TBits image[kMaxGroup];
  ImagesOf(p, image);
  // The least of holes ^ image ^ jump is the least form of the child's complement.
  if (complements)
    for (size_t s = 0; s < group_.size(); ++s) image[s] ^= g_.Holes();
  int32_t pagoda[TPagodaSet::kMaxPagodas];
  if (side.UsePagodas) side.Pagodas.ValuesOf(p, pagoda);
  int8_t classes[kMaxClasses];
  for (size_t c = 0; c < side.ClassMask.size(); ++c)
    classes[c] = static_cast<int8_t>(std::popcount(p & side.ClassMask[c]));
  const TChildChecks checks = side.Checks();
  auto each = [&](uint32_t, TBits canon, const TBits* row) {
    visit(canon, image, row);
    return false;
  };
  if (group_.size() == 8) {
    ForEachChild<8, true>(g_.MoveGroups(), jumpImages_, p, image, checks, {classes, pagoda}, each);
  } else {
    ForEachChild<0, true>(g_.MoveGroups(), jumpImages_, p, image, checks, {classes, pagoda}, each);
  }
}

TBits TWinningSearch::ComplementOfChild(const TBits* image, const TBits* row) const {
  const TBits holes = g_.Holes();
  TBits best = holes ^ image[0] ^ row[0];
  for (size_t s = 1; s < group_.size(); ++s) best = std::min(best, holes ^ image[s] ^ row[s]);
  return best;
}

void TWinningSearch::WeighPagodas(TSide& side, const TChunkedLevel& level) const {
  constexpr size_t kSample = 4096;
  size_t with = 0, without = 0, seen = 0;
  for (const TChunkList& part : level)
    part.ForEach([&](TBits p) {
      if (seen++ >= kSample) return;
      side.UsePagodas = false;
      ForChildren(side, p, [&](TBits, const TBits*, const TBits*) { ++without; });
      side.UsePagodas = true;
      ForChildren(side, p, [&](TBits, const TBits*, const TBits*) { ++with; });
    });
  side.UsePagodas = 20 * with < 19 * without;
}

bool TWinningSearch::Expand(TSide& side, TChunkedLevel& level, double& ratio, double& branching) {
  const size_t parents = SizeOf(level);
  if (side.UsePagodas && !side.Pagodas.Empty() && parents >= kWeighPagodasAt)
    WeighPagodas(side, level);
  const double children = static_cast<double>(parents) * branching;
  TLevelStep step;
  step.Threads = threads_;
  step.ChildBits = PartitionBitsFor(children * ratio, 0);
  // A level whose children would not fit in what the arena has left is expanded in passes.
  const double left = static_cast<double>(arena_.MaxChunkBytes()) -
                      static_cast<double>(arena_.Bytes()) - 1.2 * children * ratio * 8;
  const double need = 1.1 * children * sizeof(TBits);
  step.Passes = left > 0 ? static_cast<size_t>(need / left) + 1 : level.size();
  TChunkedLevel next(size_t{1} << step.ChildBits);
  const TLevelStepResult made = StepLevel(
      level, step, arena_, ratio,
      [&](int, size_t, TBits p, TLevelWriter* out) {
        ForChildren(side, p, [&](TBits canon, const TBits*, const TBits*) { out->Add(canon); });
      },
      [](TBits) { return true; }, next);
  if (!made.Ok) return false;
  if (parents) branching = std::max(1.0, static_cast<double>(made.Written) / parents);
  level = std::move(next);
  return true;
}

bool TWinningSearch::Gather(std::vector<std::vector<TBits>>& found, std::vector<TBits>& out) {
  size_t size = 0;
  for (const auto& f : found) size += f.size();
  if (!arena_.Charge(size * sizeof(TBits))) return false;
  out.clear();
  out.reserve(size);
  // Each thread's list is sorted already: they are merged one after the other.
  for (auto& f : found) {
    const auto middle = static_cast<std::ptrdiff_t>(out.size());
    out.insert(out.end(), f.begin(), f.end());
    std::vector<TBits>().swap(f);
    std::inplace_merge(out.begin(), out.begin() + middle, out.end());
  }
  out.erase(std::unique(out.begin(), out.end()), out.end());
  arena_.Refund((size - out.size()) * sizeof(TBits));
  out.shrink_to_fit();
  return true;
}

template <class Each>
bool TWinningSearch::OnShares(size_t size, std::vector<TBits>& out, Each&& each) {
  std::vector<std::vector<TBits>> found(threads_);
  std::vector<size_t> charged(threads_, 0);
  std::atomic<bool> full{false};
  OnThreads(threads_, [&](int t) {
    // What a thread finds goes through a table of its own first: a position is often found
    // more than once. The table's slots count against the arena's bound.
    try {
      TKeyTable table(&arena_);
      table.Reset(1024);
      each(size * t / threads_, size * (t + 1) / threads_, [&](TBits key) { table.Insert(key); });
      std::vector<TBits>& mine = found[t];
      charged[t] = table.Size() * sizeof(TBits);
      if (!arena_.Charge(charged[t])) {
        charged[t] = 0;
        full = true;
        return;
      }
      mine.reserve(table.Size());
      table.ForEach([&](TBits key) { mine.push_back(key); });
      std::sort(mine.begin(), mine.end());
    } catch (const std::bad_alloc&) {
      full = true;
    }
  });
  const bool ok = !full && Gather(found, out);
  for (size_t bytes : charged) arena_.Refund(bytes);
  return ok;
}

bool TWinningSearch::StepDown(const std::vector<TBits>& from, const TFrozenLevel& among,
                              std::vector<TBits>& out) {
  return OnShares(from.size(), out, [&](size_t begin, size_t end, auto&& keep) {
    TBatchLookup batch(among);
    auto one = [&](TBits, TBits value) { keep(value); };
    auto add = [&](uint32_t, TBits canon, const TBits*) {
      batch.Add(canon, canon, one);
      return false;
    };
    for (size_t i = begin; i < end; ++i) {
      // The jumps back from q are the jumps forwards from its complement; with the images of
      // q itself, the least form the child loop makes is that of the position before.
      TBits image[kMaxGroup];
      ImagesOf(from[i], image);
      const TBits complement = g_.Holes() ^ from[i];
      if (group_.size() == 8) {
        ForEachChild<8, false>(g_.MoveGroups(), jumpImages_, complement, image, {}, {}, add);
      } else {
        ForEachChild<0, false>(g_.MoveGroups(), jumpImages_, complement, image, {}, {}, add);
      }
    }
    batch.Flush(one);
  });
}

bool TWinningSearch::StepUp(const std::vector<TBits>& from, const TFrozenLevel& among,
                            std::vector<TBits>& out) {
  return OnShares(from.size(), out, [&](size_t begin, size_t end, auto&& keep) {
    TBatchLookup batch(among);
    auto one = [&](TBits, TBits value) { keep(value); };
    for (size_t i = begin; i < end; ++i)
      ForChildren(forward_, from[i], [&](TBits canon, const TBits* image, const TBits* row) {
        batch.Add(ComplementOfChild(image, row), canon, one);
      });
    batch.Flush(one);
  });
}

bool TWinningSearch::Mirror(const std::vector<TBits>& level, std::vector<TBits>& out) {
  return OnShares(level.size(), out, [&](size_t begin, size_t end, auto&& keep) {
    for (size_t i = begin; i < end; ++i) keep(Canonical(g_.Holes() ^ level[i]));
  });
}

bool TWinningSearch::Run(std::vector<std::vector<TBits>>& levels) {
  const TBits holes = g_.Holes();
  const int moves = std::popcount(start_) - std::popcount(targets_.front());
  levels.assign(static_cast<size_t>(moves) + 1, {});
  // Where the targets are the start's complement (the central games), the search backwards
  // from the targets is the forward search of the complements: the forward levels serve
  // both sides, and the winning set above the middle is the complement of the one below.
  // With an odd number of jumps the two sides stop one jump apart, each at the middle.
  const bool mirrored =
      targets_.size() == 1 && targets_.front() == (holes ^ start_) && moves % 2 == 1;
  // The two sides' last levels, the levels before them frozen for the way back.
  TChunkedLevel front(1), back(1);
  if (!front[0].Append(arena_, Canonical(start_))) return false;
  {
    std::vector<TBits> ends;
    for (TBits t : targets_) ends.push_back(Canonical(holes ^ t));
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (TBits e : ends)
      if (!back[0].Append(arena_, e)) return false;
  }
  std::vector<TFrozenLevel> frontLevels, backLevels;
  double frontRatio = 1.0, backRatio = 1.0;
  double frontBranching = static_cast<double>(g_.Jumps().size()), backBranching = frontBranching;
  int k = 0, j = 0;  // jumps from the start, jumps back from the targets
  try {
    while (k + j < moves && (!mirrored || 2 * k < moves - 1)) {
      if (SizeOf(front) == 0 || SizeOf(back) == 0) return true;
      const bool forward = mirrored || SizeOf(front) <= SizeOf(back);
      TChunkedLevel& level = forward ? front : back;
      std::vector<TFrozenLevel>& kept = forward ? frontLevels : backLevels;
      kept.emplace_back(arena_);
      if (!kept.back().Build(level, threads_)) return false;
      if (forward ? !Expand(forward_, front, frontRatio, frontBranching)
                  : !Expand(backward_, back, backRatio, backBranching))
        return false;
      ++(forward ? k : j);
    }
    if (mirrored) {
      j = k;
      back = std::move(front);
    }
    // The meeting level: the positions after k jumps whose complements the backward side
    // reached after j jumps. Mirrored, the two sides stop one jump apart: the positions of the
    // forward side with a child whose complement it holds (the child then reaches the target, and
    // every winning position has a winning child).
    {
      TFrozenLevel meet(arena_);
      if (!meet.Build(back, threads_)) return false;
      const TChunkedLevel& side = mirrored ? back : front;
      const bool apart = mirrored;
      if (!OnShares(side.size(), levels[k], [&](size_t begin, size_t end, auto&& keep) {
            TBatchLookup batch(meet);
            auto both = [&](TBits key, TBits value) {
              keep(key);
              keep(value);
            };
            auto one = [&](TBits, TBits value) { keep(value); };
            for (size_t part = begin; part < end; ++part)
              side[part].ForEach([&](TBits p) {
                if (apart) {
                  // A pair found once: p with a child whose complement x is in the
                  // level is found again from x, whose child is p's complement; only
                  // the pairs with x >= p are looked up, and both are kept.
                  ForChildren(
                      forward_, p,
                      [&](TBits complement, const TBits*, const TBits*) {
                        if (complement >= p) batch.Add(complement, p, both);
                      },
                      true);
                } else {
                  batch.Add(Canonical(holes ^ p), p, one);
                }
              });
            if (apart) {
              batch.Flush(both);
            } else {
              batch.Flush(one);
            }
          }))
        return false;
      for (TChunkList& part : front) part.Release(arena_);
      for (TChunkList& part : back) part.Release(arena_);
    }
    for (int i = k - 1; i >= 0; --i) {
      if (!StepDown(levels[i + 1], frontLevels[i], levels[i])) return false;
      frontLevels.pop_back();
    }
    if (mirrored) {
      for (int i = k + 1; i <= moves; ++i)
        if (!Mirror(levels[moves - i], levels[i])) return false;
      return true;
    }
    for (int i = k + 1; i <= moves; ++i) {
      if (!StepUp(levels[i - 1], backLevels[moves - i], levels[i])) return false;
      backLevels.pop_back();
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// ---- The central games by the count -----------------------------------------------------
// Where the targets are the start's complement and the game takes an odd number of jumps
// 2m + 1, a position after k jumps wins when its complement lies after 2m + 1 - k jumps
// from the start: the winning set is every level's positions whose complement the other
// end's level holds. The count gives the levels 0 to m; at level m the winning positions
// are those with a child whose complement the level holds; below it, a position wins when
// one of its children does (found as the positions before the winners); above the middle
// the winning set is the complement of the one below.

// A level from the start frozen for lookups in 32-bit words: a position's partition and its
// word there by the board's code (TCodeKeys); each partition an open-addressing table at
// two thirds full, of about 4,096 positions. A word's top bit marks a winning position. In
// front of the tables, a filter of about 16 bits a position answers most lookups of
// positions the set does not hold.
class TCodeSet {
 public:
  static constexpr size_t kPageBytes = 4096;
  static constexpr uint32_t kWon = uint32_t{1} << 31;
  static constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

  TCodeSet() = default;
  ~TCodeSet() { Release(); }
  TCodeSet(const TCodeSet&) = delete;
  TCodeSet& operator=(const TCodeSet&) = delete;

  // False when the bound has no room for it. The positions are left split, each its
  // partition above its word.
  bool Build(const THoleCode& code, std::vector<TBits>& positions, int threads,
             TChunkArena& bound) {
    Release();
    const int width = code.Width();
    const size_t n = positions.size();
    int bits = std::max(4, width - 30);
    while (bits < width && n > (size_t{4096} << bits)) ++bits;
    keys_ = TCodeKeys(code, bits);
    const size_t parts = size_t{1} << bits;
    filterBits_ = 6;
    while (filterBits_ < 30 && (parts << filterBits_) < 16 * n) ++filterBits_;
    // The positions split and the partitions' sizes counted, on the threads over shares of
    // the positions.
    std::vector<std::vector<size_t>> sizes(threads, std::vector<size_t>(parts, 0));
    OnThreads(threads, [&](int t) {
      for (size_t i = n * t / threads; i < n * (t + 1) / threads; ++i) {
        const auto [part, word] = Split(positions[i]);
        ++sizes[t][part];
        positions[i] = static_cast<uint64_t>(part) << 32 | word;
      }
    });
    offsets_.assign(parts + 1, 0);
    for (size_t part = 0; part < parts; ++part) {
      size_t size = 0;
      for (int t = 0; t < threads; ++t) size += sizes[t][part];
      offsets_[part + 1] = offsets_[part] + size + size / 2 + 1;
    }
    const size_t slots = (offsets_.back() + 1) / 2 * 2;  // the filter's words aligned after them
    const size_t filterWords = (parts << filterBits_) / 64;
    const size_t bytes = slots * sizeof(uint32_t) + filterWords * sizeof(uint64_t) +
                         offsets_.size() * sizeof(size_t);
    if (offsets_.back() > UINT32_MAX || !bound.Charge(bytes)) {
      offsets_.clear();
      return false;
    }
    bound_ = &bound;
    charged_ = bytes;
    // Zeroed, in large pages where the system has them; the filter's words after the slots.
    words_ = slots / 2 + filterWords;
    TBits* memory = AllocateSlots(words_);
    if (!memory) throw std::bad_alloc();
    slots_ = reinterpret_cast<uint32_t*>(memory);
    filter_ = memory + slots / 2;
    // Each thread owns a share of the partitions and reads every position for those that
    // lie there: no two threads write the same memory.
    OnThreads(threads, [&](int t) {
      const size_t from = parts * t / threads, to = parts * (t + 1) / threads;
      // Its pages written first: a lookup that read a fresh page first would map the shared
      // page of zeros, and the store after it would fault again.
      for (size_t i = offsets_[from]; i < offsets_[to]; i += kPageBytes / sizeof(uint32_t))
        slots_[i] = 0;
      for (size_t i = (from << filterBits_) / 64; i < (to << filterBits_) / 64;
           i += kPageBytes / sizeof(uint64_t))
        filter_[i] = 0;
      for (const uint64_t split : positions) {
        const size_t part = split >> 32;
        if (part < from || part >= to) continue;
        const auto word = static_cast<uint32_t>(split);
        const uint64_t bit = FilterBit(part, word);
        filter_[bit / 64] |= uint64_t{1} << (bit % 64);
        uint32_t* table = slots_ + offsets_[part];
        const size_t size = offsets_[part + 1] - offsets_[part];
        size_t s = Home(word, size);
        while (table[s]) s = s + 1 == size ? 0 : s + 1;
        table[s] = word;
      }
    });
    return true;
  }
  void Release() {
    ReleaseSlots(reinterpret_cast<TBits*>(slots_), words_);
    slots_ = nullptr;
    words_ = 0;
    filter_ = nullptr;
    offsets_.clear();
    if (bound_) bound_->Refund(charged_);
    bound_ = nullptr;
    charged_ = 0;
  }
  size_t Partitions() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
  // The partition of a position and its word there.
  std::pair<size_t, uint32_t> Split(TBits position) const {
    const auto [part, word] = keys_.Split(position);
    return {part, static_cast<uint32_t>(word)};
  }
  // The slot of a word in a partition, or null when the set does not hold it.
  uint32_t* Find(size_t part, uint32_t word) const {
    uint32_t* slots = slots_ + offsets_[part];
    const size_t size = offsets_[part + 1] - offsets_[part];
    for (size_t s = Home(word, size);; s = s + 1 == size ? 0 : s + 1) {
      const uint32_t held = __atomic_load_n(slots + s, __ATOMIC_RELAXED) & ~kWon;
      if (held == word) return slots + s;
      if (!held) return nullptr;
    }
  }
  // A lookup in three steps, so that the misses of a few lookups overlap: Begin fetches the
  // filter's word ahead; Pass reads it and, for a position that may be there, fetches its
  // slots ahead; End finds its slot.
  struct TProbe {
    size_t Part = 0;
    uint32_t Word = 0;
    uint64_t Bit = 0;
  };
  TProbe Begin(TBits position) const {
    const auto [part, word] = Split(position);
    const uint64_t bit = FilterBit(part, word);
    __builtin_prefetch(filter_ + bit / 64);
    return {part, word, bit};
  }
  // False when the filter says the set does not hold the position.
  bool Pass(const TProbe& probe) const {
    if (!(filter_[probe.Bit / 64] >> (probe.Bit % 64) & 1)) return false;
    Fetch(probe.Part, probe.Word);
    return true;
  }
  uint32_t* End(const TProbe& probe) const { return Find(probe.Part, probe.Word); }
  // f(position, slot) for every position of a partition (and its slot, for Mark), or only
  // for those marked.
  template <class F>
  void ForEachIn(size_t part, bool won, F&& f) const {
    const uint32_t seen = won ? kWon : ~uint32_t{0};
    for (size_t s = offsets_[part]; s < offsets_[part + 1]; ++s) {
      uint32_t* slot = slots_ + s;
      const uint32_t word = __atomic_load_n(slot, __ATOMIC_RELAXED);
      if (word & seen) f(Join(part, word & ~kWon), slot);
    }
  }
  uint32_t IndexOf(const uint32_t* slot) const { return static_cast<uint32_t>(slot - slots_); }
  uint32_t* At(uint32_t index) const { return slots_ + index; }
  static bool Won(const uint32_t* slot) { return __atomic_load_n(slot, __ATOMIC_RELAXED) & kWon; }
  static void Mark(uint32_t* slot) {
    if (!Won(slot)) __atomic_fetch_or(slot, kWon, __ATOMIC_RELAXED);
  }

 private:
  TBits Join(size_t part, uint32_t word) const { return keys_.Join(part, word); }
  void Fetch(size_t part, uint32_t word) const {
    __builtin_prefetch(slots_ + offsets_[part] + Home(word, offsets_[part + 1] - offsets_[part]));
  }
  // A partition's bits of the filter lie together, so that a thread that builds the
  // partition owns them.
  uint64_t FilterBit(size_t part, uint32_t word) const {
    return static_cast<uint64_t>(part) << filterBits_ | (word * kMultiplier) >> (64 - filterBits_);
  }
  static size_t Home(uint32_t word, size_t size) {
    const uint64_t mixed = (word * 0xD6E8FEB86659FD93ull) >> 32;
    return static_cast<size_t>((mixed * size) >> 32);
  }

  TCodeKeys keys_;
  std::vector<size_t> offsets_;  // partition p: slots [offsets_[p], offsets_[p + 1])
  uint32_t* slots_ = nullptr;
  size_t words_ = 0;  // the 64-bit words of slots_ and the filter
  // A bit set where each position's hash falls, at least 16 bits a position: one word, in a
  // few megabytes that stay in the cache, answers most positions that are not in the set,
  // instead of a table of tens of megabytes.
  uint64_t* filter_ = nullptr;  // in slots_, after the slots
  int filterBits_ = 6;          // a partition's bits of the filter: 2^filterBits_
  TChunkArena* bound_ = nullptr;
  size_t charged_ = 0;
};

// Lookups a few at a time: each begun when added, finished a batch later; found(slot,
// value) for those that find their position.
template <class Found>
class TProbeBatch {
 public:
  TProbeBatch(const TCodeSet& set, Found found) : set_(set), found_(std::move(found)) {}
  ~TProbeBatch() { Flush(); }
  TProbeBatch(const TProbeBatch&) = delete;
  TProbeBatch& operator=(const TProbeBatch&) = delete;
  void Add(TBits position, uint32_t value) {
    probes_[n_] = set_.Begin(position);
    values_[n_] = value;
    if (++n_ == kBatch) Flush();
  }
  void Flush() {
    size_t passed = 0;
    for (size_t i = 0; i < n_; ++i) {
      if (!set_.Pass(probes_[i])) continue;
      probes_[passed] = probes_[i];
      values_[passed++] = values_[i];
    }
    for (size_t i = 0; i < passed; ++i)
      if (uint32_t* slot = set_.End(probes_[i])) found_(slot, values_[i]);
    n_ = 0;
  }

 private:
  static constexpr size_t kBatch = 64;
  const TCodeSet& set_;
  Found found_;
  TCodeSet::TProbe probes_[kBatch];
  uint32_t values_[kBatch] = {};
  size_t n_ = 0;
};

// Sorts keys by their bytes, the lowest first (a byte that all keys share is skipped).
void SortByBytes(std::vector<TBits>& keys, std::vector<TBits>& scratch) {
  const size_t n = keys.size();
  if (n < 1024) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  constexpr int kBytes = sizeof(TBits);
  std::vector<size_t> counts(kBytes * 256, 0);
  for (TBits key : keys)
    for (int d = 0; d < kBytes; ++d) ++counts[d * 256 + ((key >> (8 * d)) & 255)];
  scratch.resize(n);
  for (int d = 0; d < kBytes; ++d) {
    size_t* count = counts.data() + d * 256;
    if (count[(keys[0] >> (8 * d)) & 255] == n) continue;
    for (size_t b = 0, offset = 0; b < 256; ++b) offset += std::exchange(count[b], offset);
    for (TBits key : keys) scratch[count[(key >> (8 * d)) & 255]++] = key;
    keys.swap(scratch);
  }
}

class TMirroredByCount {
 public:
  TMirroredByCount(const TGeometry& g, TBits start, const std::vector<int>& group,
                   const TWinningOptions& options, const THoleCode& code)
      : g_(g),
        start_(start),
        group_(group),
        images_(g, group_),
        jumpImages_(g, g.Jumps(), g.MoveGroups(), group_),
        threads_(std::max(1, options.Threads)),
        code_(code),
        // The count takes half the memory (the process's own share with it), the levels
        // kept from it and the winning sets the other half.
        countBytes_(options.MemoryBytes / 2),
        bound_(options.MemoryBytes - countBytes_) {}

  // False when the memory ran out.
  bool Run(std::vector<std::vector<TBits>>& levels);

 private:
  template <int N>
  void Images(TBits p, TBits* image) const {
    images_.ImagesOf<N>(p, image);
  }
  // The meeting at level m: marks the positions of the level with a child whose complement
  // it holds.
  template <int N>
  void Meet(const TCodeSet& middle);
  // Marks the positions of `below` before the winners of `above`, and gathers those into out.
  template <int N>
  bool StepDown(const TCodeSet& above, const TCodeSet& below, std::vector<TBits>& out);
  // Sorts each level of the lower half and makes its mirror in the upper half.
  template <int N>
  bool Finish(std::vector<std::vector<TBits>>& levels, int moves);

  const TGeometry& g_;
  const TBits start_;
  const std::vector<int> group_;
  const TImageMaker images_;
  const TJumpImages jumpImages_;
  const int threads_;
  const THoleCode& code_;
  const size_t countBytes_;
  TChunkArena bound_;
};

template <int N>
void TMirroredByCount::Meet(const TCodeSet& middle) {
  const int n = N ? N : static_cast<int>(group_.size());
  const TBits holes = g_.Holes();
  std::atomic<size_t> next{0};
  OnThreads(threads_, [&](int) {
    // A pair: p with a child whose complement's least form x is in the level, found again
    // from x, whose child is p's complement; only the pairs with x >= p are looked up, and
    // both are marked.
    TProbeBatch batch(middle, [&](uint32_t* x, uint32_t p) {
      TCodeSet::Mark(x);
      TCodeSet::Mark(middle.At(p));
    });
    for (size_t part; (part = next++) < middle.Partitions();)
      middle.ForEachIn(part, false, [&](TBits p, const uint32_t* slot) {
        TBits image[kMaxGroup];
        Images<N>(p, image);
        // The least of holes ^ image ^ jump is the least form of the child's complement.
        for (int s = 0; s < n; ++s) image[s] ^= holes;
        const uint32_t index = middle.IndexOf(slot);
        // The least form is at most the child's complement itself: where that is below p,
        // so is the least form, which is then not made.
        for (size_t gr = 0; gr < g_.MoveGroups().size(); ++gr) {
          const TMoveGroup& group = g_.MoveGroups()[gr];
          for (TBits from = Playable(group, p); from; from &= from - 1) {
            const TBits* row = jumpImages_.Row(gr, std::countr_zero(from));
            if ((image[0] ^ row[0]) < p) continue;
            const TBits x = CanonicalChild<N>(image, row, n);
            if (x >= p) batch.Add(x, index);
          }
        }
      });
  });
}

template <int N>
bool TMirroredByCount::StepDown(const TCodeSet& above, const TCodeSet& below,
                                std::vector<TBits>& out) {
  const TBits holes = g_.Holes();
  std::vector<std::vector<TBits>> found(threads_);
  std::atomic<size_t> next{0};
  std::atomic<bool> full{false};
  OnThreads(threads_, [&](int t) {
    try {
      TProbeBatch batch(below, [](uint32_t* slot, uint32_t) { TCodeSet::Mark(slot); });
      for (size_t part; (part = next++) < above.Partitions();)
        above.ForEachIn(part, true, [&](TBits q, const uint32_t*) {
          found[t].push_back(q);
          if (!below.Partitions()) return;
          // The jumps back from q are the jumps forwards from its complement; with the images
          // of q itself, the least form the child loop makes is that of the position before.
          TBits image[kMaxGroup];
          Images<N>(q, image);
          ForEachChild<N, false>(g_.MoveGroups(), jumpImages_, holes ^ q, image, {}, {},
                                 [&](uint32_t, TBits before, const TBits*) {
                                   batch.Add(before, 0);
                                   return false;
                                 });
        });
    } catch (const std::bad_alloc&) {
      full = true;
    }
  });
  if (full) return false;
  size_t size = 0;
  for (const auto& f : found) size += f.size();
  if (!bound_.Charge(size * sizeof(TBits))) return false;
  out.reserve(size);
  for (auto& f : found) {
    out.insert(out.end(), f.begin(), f.end());
    std::vector<TBits>().swap(f);
  }
  return true;
}

template <int N>
bool TMirroredByCount::Finish(std::vector<std::vector<TBits>>& levels, int moves) {
  const TBits holes = g_.Holes();
  const int middle = (moves - 1) / 2;
  size_t size = 0, widest = 0;
  for (int k = 0; k <= middle; ++k) {
    size += levels[k].size();
    widest = std::max(widest, levels[k].size());
  }
  // The mirrors, and a scratch list a thread for the sorts.
  const size_t bytes = (size + widest * static_cast<size_t>(threads_)) * sizeof(TBits);
  if (!bound_.Charge(bytes)) return false;
  // The largest levels first, one a thread at a time.
  std::atomic<int> next{0};
  OnThreads(threads_, [&](int) {
    std::vector<TBits> scratch;
    for (int i; (i = next++) <= middle;) {
      const int k = middle - i;
      std::vector<TBits>& level = levels[k];
      SortByBytes(level, scratch);
      std::vector<TBits>& mirror = levels[moves - k];
      mirror.reserve(level.size());
      for (TBits p : level) {
        TBits image[kMaxGroup];
        Images<N>(holes ^ p, image);
        mirror.push_back(*std::min_element(image, image + group_.size()));
      }
      SortByBytes(mirror, scratch);
    }
  });
  bound_.Refund(widest * static_cast<size_t>(threads_) * sizeof(TBits));
  return true;
}

bool TMirroredByCount::Run(std::vector<std::vector<TBits>>& levels) {
  const int moves = static_cast<int>(levels.size()) - 1;
  const int middle = (moves - 1) / 2;
  std::vector<TCodeSet> sets(static_cast<size_t>(middle) + 1);
  TCountOptions count;
  count.Levels = middle;
  count.Threads = threads_;
  count.MemoryBytes = countBytes_;
  // The count stops once it has handed the middle level over, before it counts that level's
  // orbits.
  bool whole = false;
  count.OnLevel = [&](int k, std::vector<TBits>& positions) {
    if (!sets[k].Build(code_, positions, threads_, bound_)) return false;
    whole = k == middle;
    return !whole;
  };
  try {
    if (CountPositions(g_, start_, count).OutOfMemory && !whole) return false;
    auto run = [&](auto size) {
      constexpr int N = decltype(size)::value;
      Meet<N>(sets[middle]);
      const TCodeSet none;
      for (int k = middle; k >= 0; --k) {
        if (!StepDown<N>(sets[k], k ? sets[k - 1] : none, levels[k])) return false;
        sets[k].Release();
      }
      return Finish<N>(levels, moves);
    };
    return group_.size() == 8 ? run(std::integral_constant<int, 8>())
                              : run(std::integral_constant<int, 0>());
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

std::vector<int> WinningSymmetries(const TGeometry& g, const TProblem& problem) {
  const TBits holes = g.Holes();
  const TBits start = problem.Start & holes;
  std::vector<int> codes;
  for (int code : g.ValidSymmetries()) {
    if (static_cast<int>(codes.size()) == kMaxGroup) break;
    if (g.Transform(code, start) != start) continue;
    // One peg anywhere: every single peg is a target, whatever the symmetry.
    if (!problem.OnePeg && g.Transform(code, problem.Target & holes) != (problem.Target & holes))
      continue;
    codes.push_back(code);
  }
  return codes;
}

TBits CanonicalUnder(const TGeometry& g, const std::vector<int>& codes, TBits position) {
  TBits best = position & g.Holes();
  for (int code : codes) best = std::min(best, g.Transform(code, position));
  return best;
}

TWinningResult WinningSet(const TGeometry& g, const TProblem& problem,
                          const TWinningOptions& options) {
  TWinningResult result;
  const TBits holes = g.Holes();
  const TBits start = problem.Start & holes;
  std::vector<TBits> targets;
  if (problem.OnePeg) {
    for (int b = 0; b < 64; ++b)
      if ((holes >> b & 1) && g.SameLinearClass(start, TBits{1} << b))
        targets.push_back(TBits{1} << b);
  } else if ((problem.Target & holes) && g.SameLinearClass(start, problem.Target & holes)) {
    targets.push_back(problem.Target & holes);
  }
  const int pegs = std::popcount(start);
  const int targetPegs = problem.OnePeg ? 1 : std::popcount(problem.Target & holes);
  result.Levels.resize(static_cast<size_t>(std::max(0, pegs - targetPegs)) + 1);
  if (targets.empty() || pegs < targetPegs || start == 0) return result;
  if (pegs == targetPegs) {
    if (std::find(targets.begin(), targets.end(), start) != targets.end())
      result.Levels[0].push_back(CanonicalUnder(g, WinningSymmetries(g, problem), start));
    return result;
  }
  // The central games (the targets the start's complement, an odd number of jumps) by the
  // count, where its codes fit the board. A symmetry that keeps the start keeps its
  // complement: the problem's symmetries are the start's, those of the count.
  if (!problem.OnePeg && targets.size() == 1 && targets.front() == (holes ^ start) &&
      (pegs - targetPegs) % 2 == 1) {
    const THoleCode code(holes);
    if (code.Ok() && code.Width() >= 8) {
      TMirroredByCount search(g, start, WinningSymmetries(g, problem), options, code);
      if (!search.Run(result.Levels)) {
        result.Levels.clear();
        result.OutOfMemory = true;
      }
      return result;
    }
  }
  TWinningSearch search(g, problem, options, std::move(targets));
  if (!search.Run(result.Levels)) {
    result.Levels.clear();
    result.OutOfMemory = true;
  }
  return result;
}

}  // namespace kel::solver
