#pragma once
// Keeps the running routines and resumes each at its wait. Owned by the engine; the game
// starts routines through its components (Component::StartCoroutine).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

enum class RoutineWait { Running, NextFrame, EndOfFrame, Seconds, Operation, Routine };

struct RoutineTask {
  RoutineScheduler* scheduler = nullptr;
  uint64_t id = 0;
  const Component* host = nullptr;
  std::string where;  // the host's name, for the log
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
  RoutineWait wait = RoutineWait::Running;
  int waitFrame = 0;      // frame in which the wait began
  double resumeAt = 0.0;  // Seconds: the time to resume at
  AsyncOperationPtr op;
  uint64_t waitFor = 0;  // Routine: the id waited for
  bool finished = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; it then belongs to `host`.
  RoutineId Start(const Component* host, Routine routine, std::string where);
  void Stop(RoutineId id);
  void StopAll(const Component* host);
  bool IsRunning(RoutineId id) const;
  size_t count() const;

  // The frame's two resume points: after Update, and at the end of the frame.
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();
  // Destroys every routine (engine shutdown).
  void Clear();

  // The frame counter and game time the waits are measured against; set by the engine.
  void SetFrame(int frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  int frame() const { return frame_; }
  double time() const { return time_; }

  // The routine being run right now (for the awaiters).
  static RoutineTask* Current();

 private:
  void Run(RoutineTask& task);
  void Sweep();
  bool Ready(const RoutineTask& task, bool endOfFrame) const;

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // > 0 while a routine runs; sweeping waits until it is back to 0
  int frame_ = 0;
  double time_ = 0.0;
};

}  // namespace engine
