#include "SolverThreads.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace kel::solver {

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    const unsigned known = std::thread::hardware_concurrency();
    return known ? static_cast<int>(known) : 1;
  }
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : 1;
}

int IdleProcessors() {
  const int usable = UsableProcessors();
  double load = 0;
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  if (getloadavg(&load, 1) != 1 || online <= 0) return usable;
  const double idle = static_cast<double>(online) - std::ceil(load);
  return static_cast<int>(std::clamp(idle, 0.0, static_cast<double>(usable)));
}

namespace {

// How long a pool's thread looks for the next body before it sleeps: about what a few
// thousand positions take, far less than a level.
constexpr auto kAwake = std::chrono::microseconds(50);

void Relax() {
#if defined(__x86_64__)
  _mm_pause();
#endif
}

// Until ready() or kAwake has passed; ready()'s last answer.
template <class F>
bool AwakeUntil(F&& ready) {
  const auto end = std::chrono::steady_clock::now() + kAwake;
  for (int i = 0;; ++i) {
    if (ready()) return true;
    Relax();
    if (i % 64 == 63 && std::chrono::steady_clock::now() >= end) return ready();
  }
}

}  // namespace

TThreadPool::TThreadPool(int threads) {
  for (int t = 1; t < threads; ++t) workers_.emplace_back([this, t] { Work(t); });
}

TThreadPool::~TThreadPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void TThreadPool::Start(int threads, void* body, void (*call)(void*, int)) {
  body_ = body;
  call_ = call;
  threads_ = std::min(threads, Threads());
  running_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
  bool wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    round_.fetch_add(1, std::memory_order_release);
    wake = sleeping_ > 0;
  }
  if (wake) start_.notify_all();
}

void TThreadPool::Wait() {
  if (AwakeUntil([this] { return running_.load(std::memory_order_acquire) == 0; })) return;
  std::unique_lock<std::mutex> lock(mutex_);
  waiting_ = true;
  done_.wait(lock, [this] { return running_.load(std::memory_order_acquire) == 0; });
  waiting_ = false;
}

void TThreadPool::Work(int t) {
  uint64_t seen = 0;
  for (;;) {
    const auto given = [&] {
      return stop_.load(std::memory_order_relaxed) ||
             round_.load(std::memory_order_acquire) != seen;
    };
    if (!AwakeUntil(given)) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++sleeping_;
      start_.wait(lock, given);
      --sleeping_;
    }
    if (stop_) return;
    seen = round_.load(std::memory_order_acquire);
    // Every worker counts itself out of each body, those it has no share in too.
    if (t < threads_) call_(body_, t);
    if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (waiting_) done_.notify_one();
    }
  }
}

void RunOnlyWhenIdle() {
  sched_param none{};
  // Refused only where the system has no idle class; the thread then runs as before.
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}

}  // namespace kel::solver
