#include "game/tasks/DailyTaskManager.h"

void DailyTaskManager::GetCallback(TaskType, int, double) {
  // The task table and its counting are written beside this; until a manager exists, `use` is
  // null and reporters skip the call.
}
