// The solver's threads: a body run on a number of threads at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace kel::solver {

// The processors this process may run on (its affinity), at least one.
int UsableProcessors();
// Of those, the ones that other work does not keep busy, by the load average of the last
// minute (the calling thread counts as load).
int IdleProcessors();
// Lets the calling thread run only where a processor would otherwise be idle: helpers that
// must never take time from the thread they help, nor from other programs.
void RunOnlyWhenIdle();

// Threads started once and given one body after another: a search by levels runs two on
// every level, which would otherwise start and join its threads each time. The caller is
// thread 0. Bodies must not throw. Between two bodies the threads wait a few microseconds
// awake before they sleep, so that bodies given one after the other (a level's expansion
// and its merge) wake no thread through the system.
class TThreadPool {
 public:
  explicit TThreadPool(int threads);  // starts threads - 1 of them
  ~TThreadPool();
  TThreadPool(const TThreadPool&) = delete;
  TThreadPool& operator=(const TThreadPool&) = delete;

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }
  // Runs body(thread) for every thread below `threads` (at most Threads()) and waits for
  // them.
  template <class F>
  void Run(int threads, F&& body) {
    if (threads <= 1) {
      body(0);
      return;
    }
    using TBody = std::remove_reference_t<F>;
    Start(threads, &body, [](void* b, int t) { (*static_cast<TBody*>(b))(t); });
    body(0);
    Wait();
  }

 private:
  void Start(int threads, void* body, void (*call)(void*, int));
  void Wait();
  void Work(int t);

  std::mutex mutex_;
  std::condition_variable start_, done_;
  std::vector<std::thread> workers_;
  // Bodies given so far; a new one's fields below are set before it is counted.
  std::atomic<uint64_t> round_{0};
  std::atomic<int> running_{0};  // workers still in the present body
  std::atomic<bool> stop_{false};
  int sleeping_ = 0;      // workers asleep on start_ (under mutex_)
  bool waiting_ = false;  // the caller asleep on done_ (under mutex_)
  int threads_ = 0;       // threads of the present body
  void* body_ = nullptr;
  void (*call_)(void*, int) = nullptr;
};

// Runs body(thread) on the given number of threads and waits for them.
template <class F>
void OnThreads(int threads, F&& body) {
  if (threads <= 1) {
    body(0);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (int t = 1; t < threads; ++t) pool.emplace_back([&body, t] { body(t); });
  body(0);
  for (std::thread& thread : pool) thread.join();
}

}  // namespace kel::solver
