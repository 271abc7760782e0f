/*
 * Connects co_await to the scheduler. Each wait records in the current task which coroutine to
 * resume and on what condition, then control falls back to the scheduler's Run. Awaiting a child
 * routine passes control straight to it, and its final suspend passes control back to the parent
 * or marks the task finished.
 */
#include "engine/Routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace engine {
namespace {

// Remembers where the current routine waits.
void Suspend(std::coroutine_handle<> h, RoutineWait wait) {
  RoutineTask* task = RoutineScheduler::Current();
  if (!task) return;  // awaited outside the scheduler: nobody will resume it
  // The innermost waiting coroutine, which may be a child several levels below the task's root;
  // resuming the root instead would wake the wrong one.
  task->leaf = h;
  task->wait = wait;
  task->waitFrame = task->scheduler->frame();
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A failed child does not wake its parent: the whole task is marked stopped instead, and the
  // parent's code after the co_await does not run.
  if (p.continuation && !p.failed) return p.continuation;
  if (RoutineTask* task = RoutineScheduler::Current()) {
    if (p.failed)
      task->stopped = true;
    else if (!p.continuation)
      task->finished = true;
  }
  // Resuming nothing returns control to whoever called resume.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  failed = true;
  std::string what = "unknown exception";
  try {
    // Rethrows the exception in flight, which is the way to reach its message from here.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  RoutineTask* task = RoutineScheduler::Current();
  Log::Exception(what, task ? task->where + " (routine)" : std::string("routine"));
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  // Must be set before the child runs, since a child may end without waiting and looks for its
  // parent then.
  child.promise().continuation = parent;
  return child;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const noexcept { Suspend(h, RoutineWait::NextFrame); }
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const noexcept { Suspend(h, RoutineWait::EndOfFrame); }

void Seconds::await_suspend(std::coroutine_handle<> h) const noexcept {
  Suspend(h, RoutineWait::Seconds);
  if (RoutineTask* task = RoutineScheduler::Current()) task->resumeAt = task->scheduler->time() + seconds;
}

void OperationAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
  Suspend(h, RoutineWait::Operation);
  if (RoutineTask* task = RoutineScheduler::Current()) task->op = op;
}

bool WaitForRoutine::await_ready() const noexcept {
  RoutineTask* task = RoutineScheduler::Current();
  // Outside a routine there is nothing to suspend, so the wait ends at once, as it does for a
  // routine that has already ended.
  return !task || !task->scheduler->IsRunning(id);
}

void WaitForRoutine::await_suspend(std::coroutine_handle<> h) const noexcept {
  Suspend(h, RoutineWait::Routine);
  if (RoutineTask* task = RoutineScheduler::Current()) task->waitFor = id.value;
}

}  // namespace engine
