// Levels in chunks. The level-by-level searches keep each level, and the children found
// while expanding one, in fixed chunks of keys from one arena: no vector doubling (no
// copies, no slack of half the memory), and the chunks a partition gives back are the next
// one's. Keys are whole positions (TBits) or, on boards with few holes, 32-bit words that
// the partition they lie in completes (see the count). Every buffer of a step, the
// threads' own included, is charged to the arena, whose bound is the memory the step may
// take.
#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "SolverGeometry.h"
#include "SolverHashSets.h"
#include "SolverThreads.h"

namespace kel::solver {

// The partition of a whole position among 2^(64 - shift): a multiplicative hash, cheaper than
// MixBits; the merge hashes the keys of a partition with MixBits's low bits, which these
// top bits leave alone.
inline size_t PartitionHash(TBits key, int shift) {
  return (key * 0x9E3779B97F4A7C15ull) >> shift;
}

constexpr size_t kChunkBytes = 8192;
constexpr size_t kLineBytes = 64;  // one cache line
// What a level writer gathers for a partition before it writes it out: four cache lines.
// Fewer, longer write-outs pay more than a stage small enough for the first-level cache.
constexpr size_t kStageBytes = 256;
static_assert(kChunkBytes % kStageBytes == 0 && kStageBytes % kLineBytes == 0,
              "a chunk holds whole stages, a stage whole cache lines");

// Chunks of kChunkBytes, 64-byte aligned, taken from the system in slabs and never given
// back before the arena goes; Take answers null once MaxChunkBytes are taken. Thread-safe.
class TChunkArena {
 public:
  // Chunks may take all but a share of maxBytes that is kept for the tables and stages
  // charged to the arena (Charge), which may take it all: a writer whose chunks fill the
  // arena still has room for the table that removes its duplicates.
  explicit TChunkArena(size_t maxBytes)
      : maxBytes_(maxBytes), chunkBytes_(maxBytes - maxBytes / kTableShare) {}
  ~TChunkArena();
  TChunkArena(const TChunkArena&) = delete;
  TChunkArena& operator=(const TChunkArena&) = delete;

  void* Take();
  void Give(void* chunk);
  template <class W>
  // Empties the vector, which keeps its room: it is often another thread's, whose memory
  // given back would wait for that thread's lock of the allocator.
  void Give(std::vector<W*>& chunks) {
    if (chunks.empty()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      free_.insert(free_.end(), chunks.begin(), chunks.end());
    }
    chunks.clear();
  }
  // Memory that is not a chunk but counts against the same bound (the stages and tables of
  // the writers and of the merge): false when it would go over.
  bool Charge(size_t bytes);
  void Refund(size_t bytes);
  // Taken from the system (chunks in use or free, with their bookkeeping) and charged.
  size_t Bytes() const;
  size_t MaxBytes() const { return maxBytes_; }
  // The most that chunks may take.
  size_t MaxChunkBytes() const { return chunkBytes_; }

 private:
  mutable std::mutex mutex_;
  std::vector<void*> free_;
  std::vector<std::pair<void*, size_t>> slabs_;
  static constexpr size_t kTableShare = 8;  // 1 / kTableShare of the arena for the tables
  size_t bytes_ = 0;
  size_t maxBytes_;
  size_t chunkBytes_;
};

// Keys of type W (never 0) in chunks of the arena, appended at the end.
template <class W>
struct TChunkListOf {
  static constexpr size_t kKeys = kChunkBytes / sizeof(W);
  std::vector<W*> Chunks;
  size_t Size = 0;

  // Calls f(key) for every key.
  template <class F>
  void ForEach(F&& f) const {
    for (size_t c = 0; c < Chunks.size(); ++c) {
      const size_t n = std::min(kKeys, Size - c * kKeys);
      const W* keys = Chunks[c];
      for (size_t i = 0; i < n; ++i) f(keys[i]);
    }
  }
  void Release(TChunkArena& arena) {
    arena.Give(Chunks);
    Size = 0;
  }
  // Appends n keys; false when the arena has no chunk left.
  bool AppendAll(TChunkArena& arena, const W* keys, size_t n) {
    while (n) {
      if (Size == Chunks.size() * kKeys) {
        W* chunk = static_cast<W*>(arena.Take());
        if (!chunk) return false;
        Chunks.push_back(chunk);
      }
      const size_t room = std::min(n, kKeys - Size % kKeys);
      std::memcpy(Chunks.back() + Size % kKeys, keys, room * sizeof(W));
      Size += room;
      keys += room;
      n -= room;
    }
    return true;
  }
  // False when the arena has no chunk left.
  bool Append(TChunkArena& arena, W key) {
    if (Size == Chunks.size() * kKeys) {
      W* chunk = static_cast<W*>(arena.Take());
      if (!chunk) return false;
      Chunks.push_back(chunk);
    }
    Chunks.back()[Size % kKeys] = key;
    ++Size;
    return true;
  }
};
using TChunkList = TChunkListOf<TBits>;

// One level: its positions by partition.
template <class W>
using TChunkedLevelOf = std::vector<TChunkListOf<W>>;
using TChunkedLevel = TChunkedLevelOf<TBits>;

// Tags. A level's 64-bit words may carry, above the kTagShift bits of their key, two tags of a
// byte each (0: none), something learnt of the key where it was found (the count keeps there
// jumps known to lead to the position). A table of tagged words keeps one word per key with
// the two greatest different tags of its repeats, the greater in the lower byte.
constexpr int kTagShift = 48;
constexpr uint64_t kTagKeyMask = (uint64_t{1} << kTagShift) - 1;

// Without branches, which the merge would mispredict: each word's second tag is below its
// first or none, so the greater first is the first, and the second is the greatest of the
// rest but the first. An empty slot (0) gives the other word.
inline uint64_t MergeTags(uint64_t kept, uint64_t more) {
  const uint64_t first1 = (kept >> kTagShift) & 0xFF, second1 = kept >> (kTagShift + 8);
  const uint64_t first2 = (more >> kTagShift) & 0xFF, second2 = more >> (kTagShift + 8);
  const uint64_t first = std::max(first1, first2);
  const uint64_t other = first1 == first2 ? 0 : std::min(first1, first2);
  const uint64_t second = std::max(other, std::max(second1, second2));
  return (more & kTagKeyMask) | first << kTagShift | second << (kTagShift + 8);
}

// Zeroed slots for a key table: from the system directly when large, so that they go back
// to it with the table, and charged to an arena's bound when there is one (null: none).
template <class W>
class TSlotsOf {
 public:
  explicit TSlotsOf(TChunkArena* bound) : bound_(bound) {}
  ~TSlotsOf() { Free(); }
  TSlotsOf(const TSlotsOf&) = delete;
  TSlotsOf& operator=(const TSlotsOf&) = delete;

  // Replaces the slots by `count` zeroed ones; throws std::bad_alloc when the system or the
  // bound refuses.
  void Allocate(size_t count);
  void Swap(TSlotsOf& other) {
    std::swap(data_, other.data_);
    std::swap(count_, other.count_);
    std::swap(charged_, other.charged_);
    std::swap(bound_, other.bound_);
  }
  size_t Size() const { return count_; }
  W* begin() const { return data_; }
  W* end() const { return data_ + count_; }
  W& operator[](size_t i) const {
    assert(i < count_);
    return data_[i];
  }

 private:
  void Free();
  W* data_ = nullptr;
  size_t count_ = 0;
  size_t charged_ = 0;
  TChunkArena* bound_;
};

// A scratch open-addressing set of keys (0 is the empty slot) that grows as needed; each
// thread keeps its own, so that the table stays in its caches between uses. Its slots
// count against the bound of the arena it is given (null: no bound). Tagged: the keys are
// 64-bit words with tags (see MergeTags).
template <class W>
class TKeyTableOf {
 public:
  explicit TKeyTableOf(TChunkArena* bound = nullptr, bool tagged = false)
      : slots_(bound), keyMask_(tagged ? static_cast<W>(kTagKeyMask) : ~W{0}) {
    assert(!tagged || sizeof(W) == sizeof(uint64_t));
  }
  // Empties the table, with room for about `expected` keys before it grows. A larger table
  // from before serves with its first slots (only they are touched): no new memory, whose
  // pages would each be faulted in on the threads' way.
  void Reset(size_t expected);
  void Insert(W key) {
    if constexpr (sizeof(W) == sizeof(uint64_t)) {
      if (keyMask_ != ~W{0}) {
        InsertTaggedAt(key, Slot(key));
        return;
      }
    }
    size_t i = Slot(key);
    while (slots_[i] && slots_[i] != key) i = (i + 1) & mask_;
    if (!slots_[i]) {
      slots_[i] = key;
      if (2 * ++size_ > mask_) Grow();
    }
  }
  // Inserts a run of keys, fetching the slots of the later ones ahead.
  void InsertAll(const W* keys, size_t n);
  size_t Size() const { return size_; }
  size_t Bytes() const { return slots_.Size() * sizeof(W); }
  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i <= mask_ && slots_.Size(); ++i)
      if (slots_[i]) f(slots_[i]);
  }
  // The same, emptying the table on the way: the next Reset of the same size then has
  // nothing to clear.
  template <class F>
  void Drain(F&& f) {
    for (size_t i = 0; i <= mask_ && slots_.Size(); ++i) {
      W& key = slots_[i];
      if (!key) continue;
      f(key);
      key = 0;
    }
    size_ = 0;
    empty_ = true;
  }
  // Appends every key to out and empties the table, in blocks of slots without a branch
  // per slot (which would be mispredicted about as often as a slot holds a key); false when
  // the arena has no room for them (the table is emptied all the same).
  bool DrainInto(TChunkListOf<W>& out, TChunkArena& arena) {
    constexpr size_t kBlock = 64;
    W found[2 * kBlock];
    size_t n = 0;
    bool ok = true;
    for (size_t at = 0; at <= mask_ && slots_.Size(); at += kBlock) {
      W* block = slots_.begin() + at;
      for (size_t i = 0; i < kBlock; ++i) {
        found[n] = block[i];
        n += block[i] != 0;
      }
      std::memset(block, 0, sizeof(W) * kBlock);
      if (n >= kBlock) {
        ok = ok && out.AppendAll(arena, found, n);
        n = 0;
      }
    }
    ok = ok && out.AppendAll(arena, found, n);
    size_ = 0;
    empty_ = true;
    return ok;
  }

 private:
  // Whole positions share their partition's hash bits, so they are mixed through; the
  // 32-bit and the tagged words are what their partition leaves of a mixed code, and a
  // multiplication's top bits spread them well enough, at less cost.
  size_t Slot(W key) const {
    if constexpr (sizeof(W) == sizeof(uint32_t)) {
      return static_cast<size_t>((key * 0xD6E8FEB86659FD93ull) >> shift_);
    } else {
      if (keyMask_ != ~W{0})
        return static_cast<size_t>(((key & keyMask_) * 0xD6E8FEB86659FD93ull) >> shift_);
      return MixBits(key) & mask_;
    }
  }
  // From the key's slot `at` on. A new key and a repeat take the same way: the slot gets the
  // merged tags either way. True when the table grew (the slots of other keys then move).
  bool InsertTaggedAt(W key, size_t at) {
    W kept;
    while ((kept = slots_[at]) != 0 && ((kept ^ key) & keyMask_) != 0) at = (at + 1) & mask_;
    slots_[at] = static_cast<W>(MergeTags(kept, key));
    size_ += kept == 0;
    if (2 * size_ <= mask_) return false;
    Grow();
    return true;
  }
  void InsertAllTagged(const W* keys, size_t n);
  void Grow();
  TSlotsOf<W> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
  bool empty_ = false;  // every slot known to be 0
  W keyMask_;           // the bits of a word that are its key
};
using TKeyTable = TKeyTableOf<TBits>;

// The children one thread finds while expanding a level, by partition. Keys go through a
// stage of kStageBytes per partition, written out whole when full, so that the scattered
// stores hit a small block that stays in the cache. When the arena runs dry the writer removes the
// duplicates from its partitions and goes on with the chunks that frees; it has failed
// (Failed) when that frees too little.
template <class W>
class TLevelWriterOf {
 public:
  static constexpr size_t kStageKeys = kStageBytes / sizeof(W);
  static_assert(kStageKeys <= 256, "a stage's fill is kept in a byte");

  // Its stage and tables count against the arena's bound: throws std::bad_alloc when the
  // arena has no room for them. Tagged: the keys carry tags (see MergeTags).
  TLevelWriterOf(TChunkArena& arena, int partitionBits, bool tagged = false);
  TLevelWriterOf(const TLevelWriterOf&) = delete;
  TLevelWriterOf& operator=(const TLevelWriterOf&) = delete;

  // Adds a key to the given partition.
  void AddTo(size_t part, W key) { AddToIf(part, key, true); }
  // The same when keep, else nothing (the key is written where the next one will be).
  void AddToIf(size_t part, W key, bool keep) {
    W* line = stage_.get() + part * kStageKeys;
    unsigned n = fill_[part];
    line[n] = key;
    n += keep;
    if (n == kStageKeys) {
      Flush(part, line);
      n = 0;
    }
    fill_[part] = static_cast<uint8_t>(n);
  }
  // Adds a whole position to the partition PartitionOf gives it.
  void Add(TBits key) requires(sizeof(W) == sizeof(TBits)) { AddTo(PartitionOf(key), key); }
  // The partition Add puts a whole position in.
  size_t PartitionOf(TBits key) const { return PartitionHash(key, shift_); }
  // Writes out the partly filled lines; false when the writer failed.
  bool Finish();
  bool Failed() const { return failed_; }
  size_t Partitions() const { return size_t{1} << bits_; }
  int PartitionBits() const { return bits_; }
  TChunkListOf<W>& Store(size_t part) { return stores_[part]; }
  // Keys written out (duplicates that were removed not counted).
  size_t Size() const;
  uint64_t Compactions() const { return compactions_; }

 private:
  void Flush(size_t part, const W* line);
  W* NewChunk();
  void Compact(size_t part);

  // What the writer's own buffers take besides its table, charged to the arena for its life.
  struct TCharge {
    TCharge(TChunkArena& arena, int partitionBits);
    ~TCharge() { Arena.Refund(Bytes); }
    TChunkArena& Arena;
    size_t Bytes;
  };

  TChunkArena& arena_;
  TCharge charge_;
  int bits_;
  int shift_;
  struct TFree {
    void operator()(W* p) const;
  };
  std::unique_ptr<W[], TFree> stage_;
  std::vector<uint8_t> fill_;
  std::vector<TChunkListOf<W>> stores_;
  std::vector<size_t> compacted_;  // size of each store after its last compaction
  size_t chunks_ = 0;              // chunks held by the stores
  TKeyTableOf<W> table_;
  bool failed_ = false;
  uint64_t compactions_ = 0;
};
using TLevelWriter = TLevelWriterOf<TBits>;

extern template class TKeyTableOf<uint32_t>;
extern template class TKeyTableOf<uint64_t>;
extern template class TLevelWriterOf<uint32_t>;
extern template class TLevelWriterOf<uint64_t>;

// A merge's keep that keeps every key (its table is then drained in blocks).
struct TKeepAll {
  template <class W>
  bool operator()(W) const {
    return true;
  }
};

// Gathers the distinct keys of one partition from every writer's store and from out itself
// (giving their chunks back as it goes) into out, keeping those that keep(key) accepts.
// `ratio` is the caller's guess at distinct keys per key, updated from this partition.
// False when the arena has no room for the result.
template <class W, class Keep>
bool MergeStores(std::vector<std::unique_ptr<TLevelWriterOf<W>>>& writers, size_t part,
                 TKeyTableOf<W>& table, double& ratio, TChunkArena& arena, TChunkListOf<W>& out,
                 Keep keep) {
  constexpr size_t kKeys = TChunkListOf<W>::kKeys;
  size_t size = 0;
  for (const auto& w : writers) size += w->Store(part).Size;
  const size_t before = out.Size;
  table.Reset(static_cast<size_t>(static_cast<double>(size) * ratio * 1.25) + before + 16);
  auto drain = [&](TChunkListOf<W>& list) {  // its chunks back at once, one lock a list
    for (size_t c = 0; c < list.Chunks.size(); ++c)
      table.InsertAll(list.Chunks[c], std::min(kKeys, list.Size - c * kKeys));
    list.Release(arena);
  };
  drain(out);
  for (const auto& w : writers) drain(w->Store(part));
  if (size) ratio = static_cast<double>(table.Size() - std::min(table.Size(), before)) / size;
  if constexpr (std::is_same_v<std::decay_t<Keep>, TKeepAll>) {
    return table.DrainInto(out, arena);
  } else {
    bool ok = true;
    table.Drain([&](W key) {
      if (ok && keep(key)) ok = out.Append(arena, key);
    });
    return ok;
  }
}

// ---- From one level to the next --------------------------------------------------------
// The step from one level of a search by levels to the next, shared by the search by levels
// and the count: the parents' partitions are expanded on the threads, each thread writing
// its children through its own level writer, then the partitions of the next level are
// merged on the threads, each from every writer's share of it, its duplicates removed.
//
// A level too wide for the memory is expanded in passes over shares of its partitions, each
// pass's children merged into what the passes before found; the parents' chunks go back to
// the arena as their partitions are done, so the children reuse them.

// Partitions of a level: about kKeysPerPartition distinct keys each, so that the table that
// removes their duplicates stays small, but at most 2^kMaxPartitionBits (more where a
// 32-bit word needs them, see the count's narrow keys): on the machines measured, the
// writers' scattered stores cost more with more partitions than the merge's larger tables.
constexpr int kMaxPartitionBits = 8;
constexpr double kKeysPerPartition = 16384.0;

// The partition bits for a level of about `distinct` keys, at least `least`, at most `most`
// unless `least` is more.
inline int PartitionBitsFor(double distinct, int least, int most = kMaxPartitionBits) {
  int bits = std::max(4, least);
  while (bits < most && distinct > kKeysPerPartition * static_cast<double>(size_t{1} << bits))
    ++bits;
  return bits;
}

struct TLevelStep {
  int Threads = 1;
  int ChildBits = 4;     // partition bits of the next level
  size_t Passes = 1;     // shares of the parents, each expanded and merged in turn
  bool Children = true;  // false: the parents are only visited (no writer, no merge)
  bool Tagged = false;   // the keys are 64-bit words with tags (see MergeTags)
};

struct TLevelStepResult {
  bool Ok = true;        // false: the arena ran dry (or the memory could not be had)
  uint64_t Parents = 0;  // parents visited
  size_t Written = 0;    // children written (those the writers found twice not counted)
};

// What the steps of one search by levels may keep from one step to the next: each thread's
// merge table, whose memory is then neither mapped nor faulted in again at every level (nor
// unmapped, which makes every processor of the process drop its translations). The tables
// stay charged to the arena they were made with.
// With a pool, the steps run on its threads (at most as many as it has).
template <class W>
struct TStepScratchOf {
  std::vector<std::unique_ptr<TKeyTableOf<W>>> Tables;
  TThreadPool* Pool = nullptr;
};

// Expands `level` into `next` (which has 2^ChildBits partitions, or none without
// children): visit(thread, part, word, out) is called for every parent, on the thread that
// took its partition, with that thread's writer (null without children); keep(key) says
// which merged children the next level keeps. `ratio`, distinct children per child written,
// sizes the merge's tables and comes back updated. The parents' chunks are given back.
// With scratch, its merge tables serve one step after another, on its pool when it has one.
template <class W, class Visit, class Keep>
TLevelStepResult StepLevel(TChunkedLevelOf<W>& level, const TLevelStep& step, TChunkArena& arena,
                           double& ratio, Visit&& visit, Keep&& keep, TChunkedLevelOf<W>& next,
                           TStepScratchOf<W>* scratch = nullptr) {
  TLevelStepResult result;
  const int threads = std::max(1, step.Threads);
  const size_t passes = std::clamp<size_t>(step.Passes, 1, std::max<size_t>(1, level.size()));
  size_t parents = 0;
  for (const auto& part : level) parents += part.Size;
  // Pass i expands the parents of the partitions [bounds[i], bounds[i + 1]), about a share
  // of 1 / passes of them.
  std::vector<size_t> bounds{0};
  for (size_t part = 0, seen = 0; part < level.size(); ++part) {
    seen += level[part].Size;
    if (seen * passes >= parents * bounds.size() && bounds.size() < passes)
      bounds.push_back(part + 1);
  }
  while (bounds.size() <= passes) bounds.push_back(level.size());

  std::atomic<bool> failed{false};
  std::atomic<uint64_t> visited{0};
  auto onThreads = [&](auto&& body) {
    if (scratch && scratch->Pool) {
      scratch->Pool->Run(threads, body);
    } else {
      OnThreads(threads, body);
    }
  };
  for (size_t pass = 0; pass < passes; ++pass) {
    std::vector<std::unique_ptr<TLevelWriterOf<W>>> writers;
    try {
      for (int t = 0; t < threads && step.Children; ++t)
        writers.push_back(std::make_unique<TLevelWriterOf<W>>(arena, step.ChildBits, step.Tagged));
    } catch (const std::bad_alloc&) {
      result.Ok = false;
      return result;
    }
    std::atomic<size_t> nextPart{bounds[pass]};
    const size_t end = bounds[pass + 1];
    onThreads([&](int t) {
      try {
        TLevelWriterOf<W>* out = step.Children ? writers[t].get() : nullptr;
        uint64_t count = 0;
        for (size_t part; !failed && (part = nextPart++) < end;) {
          level[part].ForEach([&](W word) { visit(t, part, word, out); });
          count += level[part].Size;
          level[part].Release(arena);
          if (out && out->Failed()) failed = true;
        }
        if (out && !out->Finish()) failed = true;
        visited += count;
      } catch (const std::bad_alloc&) {
        failed = true;
      }
    });
    if (failed) break;
    if (!step.Children) continue;
    for (const auto& w : writers) result.Written += w->Size();
    // The children join what the passes before found.
    nextPart = 0;
    if (scratch && scratch->Tables.size() < static_cast<size_t>(threads))
      scratch->Tables.resize(static_cast<size_t>(threads));
    onThreads([&](int t) {
      try {
        std::unique_ptr<TKeyTableOf<W>> own;
        std::unique_ptr<TKeyTableOf<W>>& kept = scratch ? scratch->Tables[t] : own;
        if (!kept) kept = std::make_unique<TKeyTableOf<W>>(&arena, step.Tagged);
        TKeyTableOf<W>& table = *kept;
        double partRatio = ratio;
        for (size_t part; !failed && (part = nextPart++) < next.size();) {
          if (!MergeStores(writers, part, table, partRatio, arena, next[part], keep)) failed = true;
        }
      } catch (const std::bad_alloc&) {
        failed = true;
      }
    });
    if (failed) break;
  }
  result.Ok = !failed;
  result.Parents = visited;
  size_t size = 0;
  for (const auto& part : next) size += part.Size;
  if (result.Ok && result.Written)
    ratio = std::max(0.01, static_cast<double>(size) / static_cast<double>(result.Written));
  return result;
}

}  // namespace kel::solver
