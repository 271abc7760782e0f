/*
 * Owns the started routines and resumes each when its wait is over. Start runs a routine up to its
 * first wait; after that ResumeAfterUpdate and ResumeEndOfFrame pick the ready tasks and Run them.
 * Stopping only marks a task, and Sweep destroys marked or finished ones once no routine is
 * running.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Set only while Run resumes a task; the awaiters find their task through it.
thread_local RoutineTask* g_current = nullptr;

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineTask* RoutineScheduler::Current() { return g_current; }

RoutineId RoutineScheduler::Start(const Component* host, Routine routine, std::string where) {
  if (!routine.valid() || routine.done()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->scheduler = this;
  task->id = nextId_++;
  task->host = host;
  task->where = std::move(where);
  task->root = routine.Release();
  task->leaf = task->root;
  // The task lives on the heap, so this reference holds even if the routine starts others and
  // tasks_ reallocates.
  RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  Run(ref);
  // Taken before Sweep, which destroys the task if it ended in its first run.
  RoutineId id{ref.id};
  // While depth_ is above zero some routine is still on the call stack, and sweeping could destroy
  // the very frame that is executing.
  if (depth_ == 0) Sweep();
  return id;
}

void RoutineScheduler::Run(RoutineTask& task) {
  // A running routine may start another, so runs nest and the outer task must become current
  // again.
  RoutineTask* previous = g_current;
  g_current = &task;
  ++depth_;
  // A marker that each of the engine's waits overwrites; finding it unchanged after the resume
  // shows that none of them was used.
  task.wait = RoutineWait::Running;
  task.op.reset();
  task.leaf.resume();
  if (!task.finished && !task.stopped && task.wait == RoutineWait::Running) {
    // Suspended on something that is not ours: treat it as a one-frame wait.
    task.wait = RoutineWait::NextFrame;
    task.waitFrame = frame_;
  }
  --depth_;
  g_current = previous;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id.value) t->stopped = true;
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* host) {
  for (auto& t : tasks_)
    if (t->host == host) t->stopped = true;
  if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& t) { return t->id == id.value && !t->finished && !t->stopped; });
}

size_t RoutineScheduler::count() const {
  return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished && !t->stopped; }));
}

bool RoutineScheduler::Ready(const RoutineTask& t, bool endOfFrame) const {
  if (t.finished || t.stopped) return false;
  // Unlike the other waits, one begun in this frame is ready in the same frame.
  if (endOfFrame) return t.wait == RoutineWait::EndOfFrame && t.waitFrame <= frame_;
  if (t.waitFrame >= frame_) return false;  // began waiting in this very frame
  switch (t.wait) {
    case RoutineWait::NextFrame:
      return true;
    case RoutineWait::Seconds:
      return time_ >= t.resumeAt;
    case RoutineWait::Operation:
      return !t.op || t.op->isDone();
    case RoutineWait::Routine:
      return !IsRunning(RoutineId{t.waitFor});
    default:
      return false;
  }
}

void RoutineScheduler::ResumeAfterUpdate() {
  // Routines started while resuming ran already; only those present now are looked at.
  size_t n = tasks_.size();
  // Indexed, because a resumed routine may add tasks and move the vector's storage. None are
  // erased until the Sweep below, so the indexes stay right.
  for (size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (Ready(t, false)) Run(t);
  }
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (Ready(t, true)) {
      // A routine that waits for the end of the frame again resumes at the next one.
      Run(t);
      if (t.wait == RoutineWait::EndOfFrame) t.waitFrame = frame_ + 1;
    }
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Destroying a frame can run destructors that stop other routines: loop until stable.
  for (;;) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->finished || t->stopped; });
    if (it == tasks_.end()) return;
    // Taken out of the list before its frame is destroyed, so a destructor that calls Stop, and
    // through it Sweep, finds the list whole and does not meet this task again.
    std::unique_ptr<RoutineTask> dead = std::move(*it);
    tasks_.erase(it);
    if (dead->root) dead->root.destroy();
  }
}

void RoutineScheduler::Clear() {
  // Marks them all first, so IsRunning already answers false for each while the frames are being
  // destroyed.
  for (auto& t : tasks_) t->stopped = true;
  Sweep();
}

}  // namespace engine
