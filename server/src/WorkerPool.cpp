/*
 * Runs jobs in the order they were queued on threads started by the constructor. One mutex guards
 * the queue, the busy count and the stop flag; it is released while a job runs, so jobs run side
 * by side and may themselves submit.
 */
#include "server/src/WorkerPool.h"

namespace qserver {

WorkerPool::WorkerPool(unsigned threads, std::size_t maxQueued) : maxQueued_(maxQueued) {
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  // The threads use the other members at once; threads_ is declared last, so those are already
  // built.
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker between its test and its sleep cannot miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

bool WorkerPool::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    // The limit counts waiting jobs only: two threads and a limit of 3 can hold five jobs.
    if (stopping_ || jobs_.size() >= maxQueued_) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

std::size_t WorkerPool::Queued() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

std::size_t WorkerPool::Busy() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

void WorkerPool::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // A stopping pool still hands out queued jobs; a thread leaves only once the queue is empty.
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to do
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    ++busy_;
    lock.unlock();
    try {
      job();
    } catch (...) {
      // A job answers its own errors; one that escapes must not end the thread.
    }
    lock.lock();
    --busy_;
  }
}

}  // namespace qserver
