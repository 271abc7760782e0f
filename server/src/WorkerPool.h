#pragma once
// A fixed set of threads taking jobs from a queue of bounded length. A job that finds
// the queue full is turned away at once instead of piling up.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qserver {

class WorkerPool {
 public:
  WorkerPool(unsigned threads, std::size_t maxQueued);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  // Runs the jobs still queued, then ends the threads.
  ~WorkerPool();

  // False (and the job dropped) when the queue is full.
  bool Submit(std::function<void()> job);

  std::size_t Queued() const;
  std::size_t Busy() const;
  unsigned Threads() const { return static_cast<unsigned>(threads_.size()); }

 private:
  void Run();

  const std::size_t maxQueued_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::size_t busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace qserver
