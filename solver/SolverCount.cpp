#include "SolverCount.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <thread>
#include <utility>

#include "SolverChildren.h"
#include "SolverHashSets.h"
#include "SolverHoleCode.h"
#include "SolverLevels.h"

namespace kel::solver {

namespace {

// What the process takes besides the arena and the buffers it is charged for: the program,
// its libraries and the geometry's tables (about 3 MiB measured), and per thread its stack
// and the small allocations of its own (64 threads measured at under 1 MiB together).
constexpr size_t kProcessBytes = size_t{6} << 20;
constexpr size_t kThreadBytes = size_t{256} << 10;

// ---- How a level keeps its positions ----------------------------------------------------
// Each scheme splits a position into the partition it lies in and the word kept there, and
// joins them back. TKeys::Bits is the number of partition bits, at least MinBits().

// Whole positions, in partitions by PartitionHash (as the writer's own Add).
struct TWideScheme {
  using Word = TBits;
  static constexpr bool kTagged = false;
  struct TKeys {
    using Word = TBits;
    static constexpr bool kTagged = false;
    int Shift;
    std::pair<size_t, Word> Split(TBits key) const { return {PartitionHash(key, Shift), key}; }
    TBits Join(size_t, Word word) const { return word; }
  };
  int MinBits() const { return 0; }
  TKeys At(int bits) const { return {64 - bits}; }
};

// Where the board has a code (THoleCode): the code split into a partition and a word
// (TCodeKeys), kept in 32 bits, half the bytes of whole positions to write, read and hash;
// or in 64 bits whose top bits carry tags, the jumps known to lead to the position (see the
// reduction of jump orders below).
template <class W>
struct TCodeScheme {
  using Word = W;
  static constexpr bool kTagged = sizeof(W) == sizeof(uint64_t);
  struct TKeys {
    using Word = W;
    static constexpr bool kTagged = sizeof(W) == sizeof(uint64_t);
    TCodeKeys Keys;
    std::pair<size_t, Word> Split(TBits key) const {
      const auto [part, word] = Keys.Split(key);
      return {part, static_cast<Word>(word)};
    }
    TBits Join(size_t part, Word word) const {
      if constexpr (kTagged) word &= kTagKeyMask;
      return Keys.Join(part, word);
    }
  };
  // Every level has at least MinBits() partition bits (up to 10 for 41 bits of code in 32-bit
  // words), and the word keeps width - bits >= 0 of them.
  static bool Fits(const THoleCode& code) { return code.Ok() && code.Width() >= kMaxPartitionBits; }
  explicit TCodeScheme(const THoleCode& code) : Code(code) {}
  int MinBits() const { return kTagged ? 0 : Code.Width() - 31; }
  TKeys At(int bits) const { return {TCodeKeys(Code, bits)}; }
  const THoleCode& Code;
};

struct TExpandContext {
  const TImageMaker& Images;
  int GroupSize;
  const uint64_t* OrbitOf;  // by the size of the stabiliser
  const std::vector<TMoveGroup>& Groups;
  const TJumpImages& JumpImages;
  const std::vector<TJumpMask>& Jumps;
  const struct TJumpOrder* Order;  // tagged levels only
};

// The parents a thread is started for at the least: about half a millisecond of work.
constexpr size_t kParentsPerThread = 4096;

constexpr uint64_t kNoTag = 0;  // a tag: no jump
// Tagged levels write a few times fewer children: more partitions pay, each merged in a
// smaller table (the largest French level: about 50,000 positions a partition, in 1 MiB).
constexpr int kMaxTaggedBits = 10;

// ---- The reduction of jump orders ------------------------------------------------------
// Most children are found from several parents, most of them the same jumps played in
// another order. Where the levels carry tags, each position keeps up to two jumps known to
// lead to it from the level before: each child written is tagged with the jump that made
// it, mapped by the symmetry that made its form canonical, and the merge keeps two of the
// tags of its repeats. A parent P made by a known jump b from P - b, expanded by a jump a
// that shares no hole with b, knows another parent of its child: Q = P - b + a, reachable
// since a is playable in P - b, with Q + b = P + a. The child is left to the smaller of
// the two in an order of the positions that the symmetries keep, and written only when no
// parent P knows of is smaller than P. The child's least parent knows no smaller one, so it
// always writes the child: every level stays whole, and only fewer repeats are written and
// merged.
//
// The order: first by a weight, the sum of pseudo-random weights of the holes that hold a
// peg, the same for holes that a symmetry maps onto each other; then by the canonical form.
// The weight of Q less that of P is d(a) - d(b), where d(jump) is the weight its to hole
// gains less what its from and over holes lose, so most comparisons are of two numbers
// known in advance: for each tag and move group, the from holes of the jumps that leave the
// child to the smaller parent, and of those whose weight is the same. Tags are the jumps'
// ranks by d, plus one (0: none); the merge keeps the two greatest, the jumps that leave the
// most children to smaller parents.
//
// A child's tag needs the symmetry that makes its form canonical: the images are compared
// shifted up by kFrameBits with the symmetry's index below (positions lie below bit 60), so
// that their least gives both.
constexpr int kFrameBits = 4;
// The weights are MixBits(hole + kWeightSeed) of each orbit's first hole. How many parents
// know a smaller one depends much on them (through the order of the jumps by d): of the 344
// seeds tried on the English count and the French proof's first 16 levels, this one wrote
// about the fewest children on the two together: 45.0 M on the English count (57.9 M for
// the median seed, 62.7 M for seed 1, near the most) and 721 M on the whole French proof
// (989 M with seed 1). The levels are whole with any seed.
constexpr uint64_t kWeightSeed = 181001;
static_assert(kMaxGroup <= 1 << kFrameBits, "a symmetry's index fits below the position");
struct TJumpOrder {
  TJumpOrder(const TGeometry& g, const std::vector<int>& group, const TJumpImages& jumpImages)
      : Groups(g.MoveGroups().size()) {
    const auto& jumps = g.Jumps();
    int64_t weight[64] = {};
    for (TBits h = g.Holes(); h; h &= h - 1) {
      const int hole = std::countr_zero(h);
      int first = hole;
      for (int code : group) first = std::min<int>(first, g.ImageOfBit(code, hole));
      weight[hole] =
          static_cast<int64_t>(MixBits(static_cast<uint64_t>(first) + kWeightSeed) >> 36);
    }
    std::vector<int64_t> d(jumps.size());
    for (size_t j = 0; j < jumps.size(); ++j)
      d[j] = weight[jumps[j].To] - weight[jumps[j].From] - weight[jumps[j].Over];
    std::vector<uint32_t> byRank(jumps.size());
    for (size_t j = 0; j < jumps.size(); ++j) byRank[j] = static_cast<uint32_t>(j);
    std::stable_sort(byRank.begin(), byRank.end(),
                     [&](uint32_t a, uint32_t b) { return d[a] < d[b]; });
    std::vector<uint64_t> tagOfJump(jumps.size());
    HolesOfTag.assign(jumps.size() + 1, 0);
    for (size_t r = 0; r < byRank.size(); ++r) {
      tagOfJump[byRank[r]] = r + 1;
      HolesOfTag[r + 1] = jumps[byRank[r]].All;
    }
    // Tag 0, no jump known, leaves every child.
    Smaller.assign((jumps.size() + 1) * Groups, 0);
    Same.assign((jumps.size() + 1) * Groups, 0);
    for (size_t t = 1; t <= jumps.size(); ++t) {
      const int64_t known = d[byRank[t - 1]];
      for (size_t gr = 0; gr < Groups; ++gr) {
        const TMoveGroup& moves = g.MoveGroups()[gr];
        for (TBits from = moves.ValidFrom; from; from &= from - 1) {
          const int b = std::countr_zero(from);
          const uint32_t j = moves.JumpIndex[b];
          if (jumps[j].All & HolesOfTag[t]) continue;
          if (d[j] < known) Smaller[t * Groups + gr] |= TBits{1} << b;
          if (d[j] == known) Same[t * Groups + gr] |= TBits{1} << b;
        }
      }
    }
    const TJumpImageIndex images(g, jumps, group);
    Framed.assign(Groups * 64 * kMaxGroup, 0);
    TagAt.assign(Groups * 64 * kMaxGroup, 0);
    for (size_t gr = 0; gr < Groups; ++gr) {
      for (TBits from = g.MoveGroups()[gr].ValidFrom; from; from &= from - 1) {
        const int b = std::countr_zero(from);
        const uint32_t j = g.MoveGroups()[gr].JumpIndex[b];
        const TBits* row = jumpImages.Row(gr, b);
        for (size_t s = 0; s < group.size(); ++s) {
          const size_t at = (64 * gr + b) * kMaxGroup + s;
          Framed[at] = row[s] << kFrameBits;
          TagAt[at] = static_cast<uint8_t>(tagOfJump[images.Of(j, static_cast<int>(s))]);
        }
      }
    }
    for (const TMoveGroup& moves : g.MoveGroups())
      Moves.push_back({moves.ValidFrom, static_cast<uint8_t>(std::max(moves.DOver, 0)),
                       static_cast<uint8_t>(std::max(-moves.DOver, 0)),
                       static_cast<uint8_t>(std::max(moves.DTo, 0)),
                       static_cast<uint8_t>(std::max(-moves.DTo, 0))});
  }
  // A move group's jumps as Playable tests them, its shifts down as a shift right and one
  // left (one of them 0), which takes no branch nor choice between the two.
  struct TMoves {
    TBits ValidFrom;
    uint8_t OverRight, OverLeft, ToRight, ToLeft;
    TBits Playable(TBits p) const {
      return p & (p >> OverRight << OverLeft) & ~(p >> ToRight << ToLeft) & ValidFrom;
    }
  };
  size_t Groups;
  // The tag of the image of the jump of move group g from hole b under symmetry s, at
  // (64 g + b) * kMaxGroup + s, as the jumps' images shifted up (Framed).
  std::vector<uint8_t> TagAt;
  std::vector<TBits> Framed;
  std::vector<TBits> HolesOfTag;  // the holes of the tag's jump (tag 0: none)
  std::vector<TMoves> Moves;      // by move group
  // By tag and move group: the from holes of the jumps that share no hole with the tag's and
  // whose d is smaller, or the same.
  std::vector<TBits> Smaller, Same;
};

// Writes the children of p (word: its word, with its tags; image: its images) that no known
// parent smaller than p leads to, each tagged with the jump that made it. The children of
// every move group go through one loop, so that its end is mispredicted once a parent, not
// once a group; a child that a known parent of the same weight takes is written where the
// next one will be, and not counted.
template <int N, class ChildKeys>
void ExpandTagged(const TExpandContext& ctx, TBits p, uint64_t word, const TBits* image,
                  const ChildKeys& childKeys, TLevelWriterOf<uint64_t>& out) {
  const int n = N ? N : ctx.GroupSize;
  const TJumpOrder& order = *ctx.Order;
  const size_t stride = order.Groups;
  const size_t tag0 = (word >> kTagShift) & 0xFF, tag1 = word >> (kTagShift + 8);
  const TBits* smaller0 = &order.Smaller[tag0 * stride];
  const TBits* smaller1 = &order.Smaller[tag1 * stride];
  const TBits* same0 = &order.Same[tag0 * stride];
  const TBits* same1 = &order.Same[tag1 * stride];
  // The known parents' own forms are p with the tag's jump undone and the child's played.
  const TBits undone0 = p ^ order.HolesOfTag[tag0], undone1 = p ^ order.HolesOfTag[tag1];
  TBits framed[kMaxGroup];
  for (int s = 0; s < n; ++s) framed[s] = image[s] << kFrameBits | static_cast<TBits>(s);
  const size_t groups = ctx.Groups.size();
  for (size_t first = 0; first < groups; first += 64) {
    const size_t count = std::min<size_t>(64, groups - first);
    TBits left[64], tied0[64], tied1[64];
    uint64_t busy = 0;  // the groups with children left
    for (size_t k = 0; k < count; ++k) {
      const size_t g = first + k;
      const TBits l = order.Moves[g].Playable(p) & ~(smaller0[g] | smaller1[g]);
      left[k] = l;
      tied0[k] = l & same0[g];
      tied1[k] = l & same1[g];
      busy |= uint64_t{l != 0} << k;
    }
    while (busy) {
      const int k = std::countr_zero(busy);
      const TBits l = left[k];
      const int b = std::countr_zero(l);
      left[k] = l & (l - 1);
      busy ^= uint64_t{left[k] == 0} << k;
      const size_t at = (64 * (first + k) + static_cast<size_t>(b)) * kMaxGroup;
      const TBits* row = &order.Framed[at];
      // A known parent of the same weight: the canonical forms decide. Q's own form below p
      // is enough (its canonical form is no greater), and cheaper than all of them.
      const TBits holes = row[0] >> kFrameBits;
      const TBits taken = (tied0[k] >> b & TBits{(undone0 ^ holes) < p}) |
                          (tied1[k] >> b & TBits{(undone1 ^ holes) < p});
      const TBits least = CanonicalChild<N>(framed, row, n);
      const auto [childPart, childWord] = childKeys.Split(least >> kFrameBits);
      const size_t s = least & ((1 << kFrameBits) - 1);
      out.AddToIf(childPart, childWord | uint64_t{order.TagAt[at + s]} << kTagShift, !(taken & 1));
    }
  }
}

// One level of the count: every parent counts as its orbit (added to `orbits`), and its
// children's canonical forms go to the writers, split by childKeys. N: the size of the
// group, or 0 for any.
template <int N, class W, class LevelKeys, class ChildKeys>
TLevelStepResult CountStep(const TExpandContext& ctx, TChunkedLevelOf<W>& level,
                           const LevelKeys& levelKeys, const ChildKeys& childKeys,
                           const TLevelStep& step, TChunkArena& arena, double& ratio,
                           TChunkedLevelOf<W>& next, uint64_t& orbits, TStepScratchOf<W>& scratch) {
  const int n = N ? N : ctx.GroupSize;
  struct alignas(64) TOrbits {  // a cache line per thread
    uint64_t Count = 0;
  };
  std::vector<TOrbits> perThread(std::max(1, step.Threads));
  const TLevelStepResult made = StepLevel(
      level, step, arena, ratio,
      [&](int t, size_t part, W word, TLevelWriterOf<W>* out) {
        const TBits p = levelKeys.Join(part, word);
        TBits image[kMaxGroup];
        ctx.Images.ImagesOf<N>(p, image);
        int stabiliser = 0;
        for (int s = 0; s < n; ++s) stabiliser += image[s] == p;
        perThread[t].Count += ctx.OrbitOf[stabiliser];
        if (!out) return;
        if constexpr (ChildKeys::kTagged) {
          ExpandTagged<N>(ctx, p, word, image, childKeys, *out);
        } else {
          ForEachChild<N, false>(ctx.Groups, ctx.JumpImages, p, image, {}, {},
                                 [&](uint32_t, TBits canon, const TBits*) {
                                   const auto [childPart, childWord] = childKeys.Split(canon);
                                   out->AddTo(childPart, childWord);
                                   return false;
                                 });
        }
      },
      TKeepAll{}, next, &scratch);
  for (const TOrbits& o : perThread) orbits += o.Count;
  return made;
}

template <class W, class LevelKeys, class ChildKeys>
TLevelStepResult CountStepAny(const TExpandContext& ctx, TChunkedLevelOf<W>& level,
                              const LevelKeys& levelKeys, const ChildKeys& childKeys,
                              const TLevelStep& step, TChunkArena& arena, double& ratio,
                              TChunkedLevelOf<W>& next, uint64_t& orbits,
                              TStepScratchOf<W>& scratch) {
  switch (ctx.GroupSize) {
    case 1:
      return CountStep<1>(ctx, level, levelKeys, childKeys, step, arena, ratio, next, orbits,
                          scratch);
    case 2:
      return CountStep<2>(ctx, level, levelKeys, childKeys, step, arena, ratio, next, orbits,
                          scratch);
    case 4:
      return CountStep<4>(ctx, level, levelKeys, childKeys, step, arena, ratio, next, orbits,
                          scratch);
    case 8:
      return CountStep<8>(ctx, level, levelKeys, childKeys, step, arena, ratio, next, orbits,
                          scratch);
    default:
      return CountStep<0>(ctx, level, levelKeys, childKeys, step, arena, ratio, next, orbits,
                          scratch);
  }
}

// Hands a level's positions to options.OnLevel, made on the pool's threads partition by
// partition.
template <class W, class LevelKeys>
bool HandLevel(const TCountOptions& options, int k, const TChunkedLevelOf<W>& level,
               const LevelKeys& levelKeys, size_t size, TThreadPool& pool, TChunkArena& arena) {
  const size_t bytes = size * sizeof(TBits);
  if (!arena.Charge(bytes)) return false;
  std::vector<size_t> offsets(level.size() + 1, 0);
  for (size_t part = 0; part < level.size(); ++part)
    offsets[part + 1] = offsets[part] + level[part].Size;
  std::vector<TBits> positions(size);
  std::atomic<size_t> next{0};
  pool.Run(pool.Threads(), [&](int) {
    for (size_t part; (part = next++) < level.size();) {
      TBits* out = positions.data() + offsets[part];
      level[part].ForEach([&](W word) { *out++ = levelKeys.Join(part, word); });
    }
  });
  const bool ok = options.OnLevel(k, positions);
  std::vector<TBits>().swap(positions);
  arena.Refund(bytes);
  return ok;
}

template <class Scheme>
TCountResult CountWith(const TGeometry& g, TBits start, const TCountOptions& options,
                       const Scheme& scheme) {
  using Word = typename Scheme::Word;
  TCountResult result;
  start &= g.Holes();
  std::vector<int> group;
  for (int code : g.ValidSymmetries())
    if (g.Transform(code, start) == start && group.size() < kMaxGroup) group.push_back(code);
  const int groupSize = static_cast<int>(group.size());
  const TImageMaker images(g, group);
  uint64_t orbitOf[kMaxGroup + 1] = {};
  for (int s = 1; s <= groupSize; ++s) orbitOf[s] = static_cast<uint64_t>(groupSize / s);
  const auto& jumps = g.Jumps();
  const auto& moveGroups = g.MoveGroups();
  const TJumpImages jumpImages(g, jumps, moveGroups, group);
  const int threads = std::max(1, options.Threads);
  // The sought positions, in the form the levels keep, and the level where they lie.
  std::vector<TBits> seek;
  for (TBits p : options.Seek) {
    TBits image[kMaxGroup];
    images.Images(p & g.Holes(), image);
    seek.push_back(*std::min_element(image, image + groupSize));
  }
  std::sort(seek.begin(), seek.end());
  const int seekLevel =
      seek.empty() ? -1 : std::popcount(start) - std::popcount(options.Seek.front() & g.Holes());
  if (!seek.empty() && seekLevel < 0) return result;
  std::unique_ptr<TJumpOrder> order;
  if constexpr (Scheme::kTagged) order = std::make_unique<TJumpOrder>(g, group, jumpImages);
  const TExpandContext ctx{images, groupSize, orbitOf, moveGroups, jumpImages, jumps, order.get()};

  // Everything but the small tables lives in the arena's chunks: the level being expanded
  // (given back partition by partition), the children, and the level they make. A level
  // whose children would not fit is expanded in passes over parts of it, each pass's
  // children merged into what the passes before found.
  // The bound holds every buffer: what the arena cannot count is set aside first.
  const size_t fixed = kProcessBytes + kThreadBytes * static_cast<size_t>(threads);
  TChunkArena arena(options.MemoryBytes > fixed ? options.MemoryBytes - fixed : 0);
  // The threads, started once, and each one's merge table, kept from level to level
  // (charged to the arena).
  TThreadPool pool(threads);
  TStepScratchOf<Word> scratch;
  scratch.Pool = &pool;

  try {
    int levelBits = std::max(4, scheme.MinBits());
    TChunkedLevelOf<Word> level(size_t{1} << levelBits);
    const auto [startPart, startWord] = scheme.At(levelBits).Split(start);
    if (!level[startPart].Append(arena, startWord)) {
      result.OutOfMemory = true;
      return result;
    }
    // Children per parent and distinct children per child, as the last level had them.
    double branching = static_cast<double>(jumps.size());
    double distinctRatio = 1.0;
    for (int k = 0;; ++k) {
      const bool expand = options.Levels < 0 || k < options.Levels;
      const typename Scheme::TKeys levelKeys = scheme.At(levelBits);
      size_t parents = 0;
      for (const auto& part : level) parents += part.Size;
      if (k == seekLevel) {
        for (size_t part = 0; part < level.size(); ++part)
          level[part].ForEach([&](Word w) {
            const TBits p = levelKeys.Join(part, w);
            result.Found = result.Found || std::binary_search(seek.begin(), seek.end(), p);
          });
        return result;
      }
      if (options.OnLevel && !HandLevel(options, k, level, levelKeys, parents, pool, arena)) {
        result.OutOfMemory = true;
        return result;
      }
      if (expand) result.Expanded += parents;
      const double children = static_cast<double>(parents) * branching;
      const int bits = PartitionBitsFor(children * distinctRatio, scheme.MinBits(),
                                        Scheme::kTagged ? kMaxTaggedBits : kMaxPartitionBits);
      const size_t partitions = size_t{1} << bits;
      const typename Scheme::TKeys childKeys = scheme.At(bits);
      // Room for the children of a pass: what this level and the next leave of the chunks,
      // at most PassBytes.
      const double levelBytes = static_cast<double>(parents) * sizeof(Word);
      const double nextBytes = 1.2 * children * distinctRatio * sizeof(Word);
      const double room =
          std::min(static_cast<double>(options.PassBytes),
                   static_cast<double>(arena.MaxChunkBytes()) - levelBytes - nextBytes);
      TLevelStep step;
      // A small level takes less time than starting the threads would.
      step.Threads = static_cast<int>(
          std::clamp<size_t>(parents / kParentsPerThread, 1, static_cast<size_t>(threads)));
      step.ChildBits = bits;
      step.Children = expand;
      step.Tagged = Scheme::kTagged;
      if (expand) {
        const double need = 1.1 * children * sizeof(Word);
        step.Passes = room > 0 ? static_cast<size_t>(need / room) + 1 : level.size();
      }
      TChunkedLevelOf<Word> next(expand ? partitions : 0);
      uint64_t total = 0;
      const TLevelStepResult made = CountStepAny(ctx, level, levelKeys, childKeys, step, arena,
                                                 distinctRatio, next, total, scratch);
      if (!made.Ok) {
        result.OutOfMemory = true;
        return result;
      }
      result.PerLevel.push_back(total);
      if (!expand) break;
      size_t size = 0;
      for (const auto& part : next) size += part.Size;
      if (parents) branching = std::max(1.0, static_cast<double>(made.Written) / parents);
      if (size == 0) break;
      level = std::move(next);
      levelBits = bits;
    }
  } catch (const std::bad_alloc&) {
    result.OutOfMemory = true;
  }
  return result;
}

}  // namespace

TCountResult CountPositions(const TGeometry& g, TBits start, const TCountOptions& options) {
  const THoleCode code(g.Holes());
  using TTagged = TCodeScheme<uint64_t>;
  using TNarrow = TCodeScheme<uint32_t>;
  // Tags name a jump in a byte, and the symmetry of a child's form rides below bit 60.
  const bool tags = g.Jumps().size() < 255 && g.Holes() >> 60 == 0;
  if (options.ReduceOrders && tags && TTagged::Fits(code))
    return CountWith(g, start, options, TTagged(code));
  if (options.NarrowKeys && TNarrow::Fits(code)) return CountWith(g, start, options, TNarrow(code));
  return CountWith(g, start, options, TWideScheme{});
}

}  // namespace kel::solver
