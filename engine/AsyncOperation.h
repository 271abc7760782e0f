#pragma once
// Something that finishes on a later frame (a scene load, a web request, an asset load).
// A routine can wait for it with `co_await operation`.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }

  // Called once when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> callback) {
    if (done_)
      callback();
    else
      callbacks_.push_back(std::move(callback));
  }

  // Marks the operation finished and runs its callbacks.
  void Complete() {
    if (done_) return;
    done_ = true;
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks) c();
  }
  void SetProgress(float p) { progress_ = p; }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> callbacks_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
