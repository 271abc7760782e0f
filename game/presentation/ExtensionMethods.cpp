/*
 * Returns changed copies of vectors and colours, and runs progress timers as routines on a
 * component. Both StartTimer forms wrap StartTimerCoroutine; the one with a handle goes through
 * RestartCoroutine, which stops the earlier routine and stores the new id in the caller's handle
 * for the next restart.
 */
#include "game/presentation/ExtensionMethods.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace quillow::ExtensionMethods {

glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
glm::vec3 PlusX(glm::vec3 v, float x) { return {v.x + x, v.y, v.z}; }
glm::vec3 PlusZ(glm::vec3 v, float z) { return {v.x, v.y, v.z + z}; }

glm::vec2 SetX(glm::vec2 v, float x) { return {x, v.y}; }
glm::vec2 SetY(glm::vec2 v, float y) { return {v.x, y}; }
glm::vec2 PlusX(glm::vec2 v, float x) { return {v.x + x, v.y}; }
glm::vec2 PlusY(glm::vec2 v, float y) { return {v.x, v.y + y}; }

engine::Color SetAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}

engine::RoutineId RestartCoroutine(engine::Component* host, engine::RoutineId& handle, engine::Routine routine) {
  // A handle that is zero or whose routine has ended needs no stop.
  if (handle && engine::Engine::Get().routines().IsRunning(handle)) host->StopCoroutine(handle);
  handle = host->StartCoroutine(std::move(routine));
  return handle;
}

// The parameters are taken by value because the coroutine uses them after it has been suspended;
// references could dangle by then.
engine::Routine StartTimerCoroutine(std::function<void(float)> action, float time, std::function<void()> onEnd) {
  float t = 0.0f;
  while (t < 1.0f) {
    // Tested before the division below, which a time of 0 would break.
    if (time <= 0.0f) {
      t = 1.0f;
    } else {
      // With a time of 0.5 and frames of 0.2 the step is 0.4, so action gets 0.4, 0.8 and then 1.
      float step = engine::Time::deltaTime() / time;
      // The last step lands on 1 exactly, whatever the frame times added up to.
      if (1.0f - t <= step)
        t = 1.0f;
      else
        t += step;
    }
    if (action) action(t);
    co_await engine::NextFrame();
  }
  if (onEnd) onEnd();
}

engine::RoutineId StartTimer(engine::Component* host, std::function<void(float)> action, float time,
                             std::function<void()> onEnd) {
  return host->StartCoroutine(StartTimerCoroutine(std::move(action), time, std::move(onEnd)));
}

engine::RoutineId StartTimer(engine::Component* host, engine::RoutineId& handle, std::function<void(float)> action,
                             float time, std::function<void()> onEnd) {
  return RestartCoroutine(host, handle, StartTimerCoroutine(std::move(action), time, std::move(onEnd)));
}

}  // namespace quillow::ExtensionMethods
