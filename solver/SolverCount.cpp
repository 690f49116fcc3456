#include "SolverCount.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

#include "SolverTables.h"

namespace kel::solver {

namespace {

constexpr int kMaxGroup = 12;
constexpr int kPartitionBits = 10;
constexpr size_t kPartitions = size_t{1} << kPartitionBits;

using TLevel = std::vector<std::vector<TBits>>;

// Runs body(thread) on the given number of threads and waits for them.
template <class F>
void OnThreads(int threads, F&& body) {
  if (threads <= 1) {
    body(0);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (int t = 0; t < threads; ++t) pool.emplace_back([&body, t] { body(t); });
  for (std::thread& thread : pool) thread.join();
}

}  // namespace

TCountResult CountPositions(const TGeometry& g, TBits start, const TCountOptions& options) {
  TCountResult result;
  start &= g.Holes();
  std::vector<int> group;
  for (int code : g.ValidSymmetries())
    if (g.Transform(code, start) == start && group.size() < kMaxGroup) group.push_back(code);
  const int groupSize = static_cast<int>(group.size());
  const auto& jumps = g.Jumps();
  const auto& groups = g.MoveGroups();
  std::vector<std::array<TBits, kMaxGroup>> jumpImages(jumps.size());
  for (size_t j = 0; j < jumps.size(); ++j)
    for (int s = 0; s < groupSize; ++s) jumpImages[j][s] = g.Transform(group[s], jumps[j].All);
  const int threads = std::max(1, options.Threads);

  try {
    TLevel level(1, std::vector<TBits>{start});
    for (int k = 0;; ++k) {
      const bool expand = options.Levels < 0 || k < options.Levels;
      TLevelBuffers buffers(threads);
      std::vector<uint64_t> orbits(threads, 0);
      std::atomic<size_t> nextPart{0};
      std::atomic<size_t> bytes{0};
      std::atomic<bool> failed{false};
      OnThreads(threads, [&](int t) {
        try {
          auto& out = buffers[t];
          if (expand) out.resize(kPartitions);
          uint64_t orbit = 0;
          for (size_t part; !failed && (part = nextPart++) < level.size();) {
            size_t pushed = 0;
            for (TBits p : level[part]) {
              TBits images[kMaxGroup];
              int stabiliser = 0;
              for (int s = 0; s < groupSize; ++s) {
                images[s] = s == 0 ? p : g.Transform(group[s], p);
                stabiliser += images[s] == p;
              }
              orbit += groupSize / stabiliser;
              if (!expand) continue;
              for (const TMoveGroup& mg : groups) {
                for (TBits from = Playable(mg, p); from; from &= from - 1) {
                  const size_t j = mg.JumpIndex[std::countr_zero(from)];
                  TBits canon = images[0] ^ jumpImages[j][0];
                  for (int s = 1; s < groupSize; ++s)
                    canon = std::min(canon, images[s] ^ jumpImages[j][s]);
                  out[MixBits(canon) >> (64 - kPartitionBits)].push_back(canon);
                  ++pushed;
                }
              }
            }
            if ((bytes += pushed * sizeof(TBits)) > options.MemoryBytes) failed = true;
          }
          orbits[t] = orbit;
        } catch (const std::bad_alloc&) {
          failed = true;
        }
      });
      if (failed) {
        result.OutOfMemory = true;
        return result;
      }
      uint64_t total = 0;
      for (uint64_t o : orbits) total += o;
      result.PerLevel.push_back(total);
      if (!expand) break;

      TLevel next(kPartitions);
      nextPart = 0;
      OnThreads(threads, [&](int) {
        try {
          std::vector<TBits> table;
          for (size_t part; !failed && (part = nextPart++) < kPartitions;) {
            MergePartition(buffers, part, table, next[part], [](TBits) { return true; });
          }
        } catch (const std::bad_alloc&) {
          failed = true;
        }
      });
      if (failed) {
        result.OutOfMemory = true;
        return result;
      }
      size_t size = 0;
      for (const auto& part : next) size += part.size();
      if (size == 0) break;
      level = std::move(next);
    }
  } catch (const std::bad_alloc&) {
    result.OutOfMemory = true;
  }
  return result;
}

}  // namespace kel::solver
