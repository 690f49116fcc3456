// The pool of threads that the searches by levels run their steps on: each body runs once on
// every thread asked for, no more, and Run returns only when all of them are done.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "solver/SolverThreads.h"

namespace kel::solver {
namespace {

TEST(ThreadPool, RunsEachBodyOnceOnEveryThreadAskedForAndWaitsForThem) {
  constexpr int kPool = 5;
  TThreadPool pool(kPool);
  EXPECT_EQ(pool.Threads(), kPool);
  for (int round = 0; round < 300; ++round) {
    const int asked = 1 + round % 8;  // more than the pool has, too
    std::vector<std::atomic<int>> runs(8);
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    pool.Run(asked, [&](int t) {
      if (round % 3 == 0) std::this_thread::yield();  // a slow thread: Run must wait for it
      if (t == 0) onCaller = std::this_thread::get_id() == caller;
      ++runs[static_cast<size_t>(t)];
    });
    const int ran = std::min(asked, kPool);
    for (int t = 0; t < 8; ++t)
      EXPECT_EQ(runs[static_cast<size_t>(t)].load(), t < ran ? 1 : 0)
          << "thread " << t << " of " << asked << " asked, round " << round;
    EXPECT_TRUE(onCaller) << "round " << round;
  }
}

TEST(ThreadPool, OfOneThreadRunsOnTheCaller) {
  TThreadPool pool(1);
  int runs = 0;
  pool.Run(4, [&](int t) {
    EXPECT_EQ(t, 0);
    ++runs;
  });
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kel::solver
