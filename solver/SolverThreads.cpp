#include "SolverThreads.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = body;
    call_ = call;
    threads_ = std::min(threads, Threads());
    running_ = threads_ - 1;
    ++round_;
  }
  start_.notify_all();
}

void TThreadPool::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
}

void TThreadPool::Work(int t) {
  uint64_t seen = 0;
  for (;;) {
    void* body;
    void (*call)(void*, int);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
      if (t >= threads_) continue;
      body = body_;
      call = call_;
    }
    call(body, t);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--running_ == 0) done_.notify_one();
  }
}

void RunOnlyWhenIdle() {
  sched_param none{};
  // Refused only where the system has no idle class; the thread then runs as before.
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}

}  // namespace kel::solver
