#pragma once

#include "game/tasks/TaskType.h"

// The day's three tasks. Game code reports progress through the one call below, reached by
// the static `use` (set while a manager exists; null before the room has one).
class DailyTaskManager {
 public:
  static inline DailyTaskManager* use = nullptr;

  // A task whose type and parameter match collects the value towards its target.
  void GetCallback(TaskType taskType, int param, double value);
};
