#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning `Routine` that
// can wait with
//   co_await NextFrame();        // resumes after Update on the next frame
//   co_await EndOfFrame();       // resumes at the end of this frame, after the interface is drawn
//   co_await Seconds(2.5f);      // resumes once that much frame time has passed
//   co_await SomeOtherRoutine(); // runs it now; resumes when it ends
//   co_await operation;          // an AsyncOperationPtr; resumes when it is done
// A routine is started by a host component (`StartCoroutine`) and stops with it.
// Everything runs on the main thread; routines interleave only at their waits.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/AsyncOperation.h"

namespace engine {

struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine waiting for this one, if any
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return bool(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it as part of the current one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() & noexcept { return {handle_}; }
  ChildAwaiter operator co_await() && noexcept { return {handle_}; }

  // Hands the coroutine frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

struct OperationAwaiter {
  AsyncOperationPtr op;
  bool await_ready() const noexcept { return !op || op->isDone(); }
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(AsyncOperationPtr op) noexcept { return {std::move(op)}; }
template <class T>
requires std::derived_from<T, AsyncOperation> OperationAwaiter operator co_await(std::shared_ptr<T> op) noexcept {
  return {std::move(op)};
}

// Identifies a started routine, for stopping it or waiting for it.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

// Waits until a routine started elsewhere has ended.
struct WaitForRoutine {
  RoutineId id;
  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
