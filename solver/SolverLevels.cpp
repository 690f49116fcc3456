#include "SolverLevels.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace kel::solver {

namespace {

constexpr size_t kSlabBytes = size_t{4} << 20;
// What a chunk costs besides its bytes: its entry in the free list and in a list of chunks,
// each with the slack of a vector that doubles.
constexpr size_t kChunkBookkeeping = 4 * sizeof(void*);
constexpr size_t kPageBytes = 4096;
// Key tables from this size on come straight from the system.
constexpr size_t kMappedSlots = size_t{64} << 10;

// A writer's stage of keys to memory that is written once and read much later: streaming
// stores, which neither read the lines first nor push other data out of the cache. Both
// ends are 64-byte aligned.
inline void StoreLine(void* to, const void* from) {
#if defined(__x86_64__)
  const auto* in = static_cast<const __m128i*>(from);
  auto* out = static_cast<__m128i*>(to);
  for (size_t i = 0; i < kStageBytes / sizeof(__m128i); ++i)
    _mm_stream_si128(out + i, _mm_load_si128(in + i));
#else
  std::memcpy(to, from, kStageBytes);
#endif
}

inline void FinishStores() {
#if defined(__x86_64__)
  _mm_sfence();
#endif
}

}  // namespace

TChunkArena::~TChunkArena() {
  for (const auto& [slab, bytes] : slabs_) {
    if (bytes >= kSlabBytes) {
      munmap(slab, bytes);
    } else {
      std::free(slab);
    }
  }
}

void* TChunkArena::Take() {
  constexpr size_t kSlabCost = kSlabBytes + kSlabBytes / kChunkBytes * kChunkBookkeeping;
  constexpr size_t kChunkCost = kChunkBytes + kChunkBookkeeping;
  std::lock_guard<std::mutex> lock(mutex_);
  if (free_.empty()) {
    if (bytes_ + kSlabCost <= chunkBytes_) {
      void* p =
          mmap(nullptr, kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) return nullptr;
      madvise(p, kSlabBytes, MADV_HUGEPAGE);
      slabs_.emplace_back(p, kSlabBytes);
      bytes_ += kSlabCost;
      auto* bytes = static_cast<std::byte*>(p);
      for (size_t c = kSlabBytes / kChunkBytes; c-- > 0;) free_.push_back(bytes + c * kChunkBytes);
    } else if (bytes_ + kChunkCost <= chunkBytes_) {
      void* p = std::aligned_alloc(64, kChunkBytes);
      if (!p) return nullptr;
      slabs_.emplace_back(p, kChunkBytes);
      bytes_ += kChunkCost;
      free_.push_back(p);
    } else {
      return nullptr;
    }
  }
  void* chunk = free_.back();
  free_.pop_back();
  return chunk;
}

void TChunkArena::Give(void* chunk) {
  std::lock_guard<std::mutex> lock(mutex_);
  free_.push_back(chunk);
}

bool TChunkArena::Charge(size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (bytes > maxBytes_ || bytes_ > maxBytes_ - bytes) return false;
  bytes_ += bytes;
  return true;
}

void TChunkArena::Refund(size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  assert(bytes <= bytes_);
  bytes_ -= bytes;
}

template <class W>
void TSlotsOf<W>::Allocate(size_t count) {
  Free();
  const size_t bytes = count * sizeof(W);
  const bool mapped = bytes >= kMappedSlots;
  const size_t charge = mapped ? (bytes + kPageBytes - 1) / kPageBytes * kPageBytes : bytes;
  if (bound_ && !bound_->Charge(charge)) throw std::bad_alloc();
  void* p = nullptr;
  if (mapped) {
    // Populated: a probe that reads a fresh page first would map the shared zero page, and
    // the store after it would fault again, flushing the page from every thread's cache of
    // translations.
    p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1,
             0);
    if (p == MAP_FAILED) p = nullptr;
  } else {
    p = std::calloc(count, sizeof(W));
  }
  if (!p) {
    if (bound_) bound_->Refund(charge);
    throw std::bad_alloc();
  }
  data_ = static_cast<W*>(p);
  count_ = count;
  charged_ = charge;
}

template <class W>
void TSlotsOf<W>::Free() {
  if (!data_) return;
  const size_t bytes = count_ * sizeof(W);
  if (bytes >= kMappedSlots) {
    munmap(data_, bytes);
  } else {
    std::free(data_);
  }
  if (bound_) bound_->Refund(charged_);
  data_ = nullptr;
  count_ = 0;
  charged_ = 0;
}

size_t TChunkArena::Bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_;
}

template <class W>
void TKeyTableOf<W>::Reset(size_t expected) {
  size_t slots = 1024;
  while (slots < 2 * expected) slots *= 2;
  if (slots_.Size() >= slots) {
    if (!empty_) std::fill(slots_.begin(), slots_.begin() + mask_ + 1, 0);  // the slots used last
  } else {
    slots_.Allocate(slots);
  }
  mask_ = slots - 1;
  shift_ = 64 - std::countr_zero(slots);
  size_ = 0;
  empty_ = false;
}

template <class W>
void TKeyTableOf<W>::InsertAll(const W* keys, size_t n) {
  if constexpr (sizeof(W) == sizeof(uint64_t)) {
    if (keyMask_ != ~W{0}) {
      InsertAllTagged(keys, n);
      return;
    }
  }
  // The slots of the keys kAhead on, and the keys themselves a few lines on: they come
  // from memory that the cache has not seen since the streaming stores.
  constexpr size_t kAhead = 16;
  constexpr size_t kLineKeys = kLineBytes / sizeof(W);
  constexpr size_t kLinesAhead = 8;
  const size_t lead = std::min(n, kAhead);
  for (size_t i = 0; i < kLinesAhead * kLineKeys && i < n; i += kLineKeys)
    __builtin_prefetch(keys + i);
  for (size_t i = 0; i < lead; ++i) __builtin_prefetch(slots_.begin() + Slot(keys[i]));
  for (size_t i = 0; i < n; ++i) {
    if (i % kLineKeys == 0 && i + kLinesAhead * kLineKeys < n)
      __builtin_prefetch(keys + i + kLinesAhead * kLineKeys);
    if (i + kAhead < n) __builtin_prefetch(slots_.begin() + Slot(keys[i + kAhead]));
    Insert(keys[i]);
  }
}

// The same for tagged words, each slot worked out once: kept in a ring from its fetch on
// (made again when the table grows).
template <class W>
void TKeyTableOf<W>::InsertAllTagged(const W* keys, size_t n) {
  constexpr size_t kAhead = 16;
  constexpr size_t kLineKeys = kLineBytes / sizeof(W);
  constexpr size_t kLinesAhead = 8;
  size_t ring[kAhead];
  const auto fetch = [&](size_t i) {
    ring[i % kAhead] = Slot(keys[i]);
    __builtin_prefetch(slots_.begin() + ring[i % kAhead]);
  };
  for (size_t i = 0; i < kLinesAhead * kLineKeys && i < n; i += kLineKeys)
    __builtin_prefetch(keys + i);
  for (size_t i = 0; i < std::min(n, kAhead); ++i) fetch(i);
  for (size_t i = 0; i < n; ++i) {
    if (i % kLineKeys == 0 && i + kLinesAhead * kLineKeys < n)
      __builtin_prefetch(keys + i + kLinesAhead * kLineKeys);
    const size_t at = ring[i % kAhead];
    if (i + kAhead < n) fetch(i + kAhead);
    if (InsertTaggedAt(keys[i], at))
      for (size_t j = i + 1; j < std::min(n, i + 1 + kAhead); ++j) fetch(j);
  }
}

template <class W>
void TKeyTableOf<W>::Grow() {
  const size_t used = mask_ + 1;
  TSlotsOf<W> old(nullptr);
  old.Swap(slots_);
  slots_.Allocate(2 * used);
  mask_ = 2 * used - 1;
  shift_ = 64 - std::countr_zero(2 * used);
  for (size_t k = 0; k < used; ++k) {
    const W key = old[k];
    if (!key) continue;
    size_t i = Slot(key);
    while (slots_[i]) i = (i + 1) & mask_;
    slots_[i] = key;
  }
}

template <class W>
void TLevelWriterOf<W>::TFree::operator()(W* p) const {
  ::operator delete[](p, std::align_val_t{64});
}

template <class W>
TLevelWriterOf<W>::TCharge::TCharge(TChunkArena& arena, int partitionBits)
    : Arena(arena),
      Bytes((size_t{1} << partitionBits) *
            (kStageBytes + sizeof(uint8_t) + sizeof(TChunkListOf<W>) + sizeof(size_t))) {
  if (!arena.Charge(Bytes)) throw std::bad_alloc();
}

template <class W>
TLevelWriterOf<W>::TLevelWriterOf(TChunkArena& arena, int partitionBits, bool tagged)
    : arena_(arena),
      charge_(arena, partitionBits),
      bits_(partitionBits),
      shift_(64 - partitionBits),
      stage_(static_cast<W*>(
          ::operator new[]((size_t{1} << partitionBits) * kStageBytes, std::align_val_t{64}))),
      fill_(size_t{1} << partitionBits, 0),
      stores_(size_t{1} << partitionBits),
      compacted_(size_t{1} << partitionBits, 0),
      table_(&arena, tagged) {}

template <class W>
size_t TLevelWriterOf<W>::Size() const {
  size_t size = 0;
  for (const TChunkListOf<W>& s : stores_) size += s.Size;
  return size;
}

template <class W>
void TLevelWriterOf<W>::Flush(size_t part, const W* line) {
  constexpr size_t kKeys = TChunkListOf<W>::kKeys;
  if (failed_) return;
  TChunkListOf<W>& s = stores_[part];
  if (s.Size == s.Chunks.size() * kKeys) {
    W* chunk = NewChunk();
    if (!chunk) {
      failed_ = true;
      return;
    }
    if (s.Size < s.Chunks.size() * kKeys) {
      arena_.Give(chunk);  // the sweep made room in this store
    } else {
      s.Chunks.push_back(chunk);
      ++chunks_;
    }
  }
  StoreLine(s.Chunks.back() + s.Size % kKeys, line);
  s.Size += kStageKeys;
}

template <class W>
W* TLevelWriterOf<W>::NewChunk() {
  if (void* chunk = arena_.Take()) return static_cast<W*>(chunk);
  // The arena is dry: free what the duplicates take, if that is worth it.
  const size_t before = chunks_;
  try {
    for (size_t part = 0; part < stores_.size(); ++part)
      if (stores_[part].Size > compacted_[part]) Compact(part);
  } catch (const std::bad_alloc&) {
    // No room left for the table either: the stores keep what they had.
  }
  if (16 * (before - chunks_) < before) return nullptr;
  return static_cast<W*>(arena_.Take());
}

template <class W>
void TLevelWriterOf<W>::Compact(size_t part) {
  constexpr size_t kKeys = TChunkListOf<W>::kKeys;
  TChunkListOf<W>& s = stores_[part];
  const size_t fresh = s.Size - compacted_[part];
  table_.Reset(compacted_[part] + fresh / 2);
  for (size_t c = 0; c < s.Chunks.size(); ++c)
    table_.InsertAll(s.Chunks[c], std::min(kKeys, s.Size - c * kKeys));
  size_t n = 0;
  table_.ForEach([&](W key) {
    s.Chunks[n / kKeys][n % kKeys] = key;
    ++n;
  });
  // Whole lines only: a key of the store fills the rest (the merge drops repeats anyway).
  for (; n % kStageKeys; ++n) s.Chunks[n / kKeys][n % kKeys] = s.Chunks[0][0];
  const size_t keep = (n + kKeys - 1) / kKeys;
  while (s.Chunks.size() > keep) {
    arena_.Give(s.Chunks.back());
    s.Chunks.pop_back();
    --chunks_;
  }
  s.Size = n;
  compacted_[part] = n;
  ++compactions_;
}

template <class W>
bool TLevelWriterOf<W>::Finish() {
  for (size_t part = 0; part < fill_.size() && !failed_; ++part) {
    const unsigned n = fill_[part];
    if (!n) continue;
    W* line = stage_.get() + part * kStageKeys;
    for (unsigned i = n; i < kStageKeys; ++i) line[i] = line[0];
    Flush(part, line);
    fill_[part] = 0;
  }
  FinishStores();
  return !failed_;
}

template class TSlotsOf<uint32_t>;
template class TSlotsOf<uint64_t>;
template class TKeyTableOf<uint32_t>;
template class TKeyTableOf<uint64_t>;
template class TLevelWriterOf<uint32_t>;
template class TLevelWriterOf<uint64_t>;

}  // namespace kel::solver
