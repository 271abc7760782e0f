#pragma once
// Small helpers used all over the game: vectors and colours with one component changed,
// "only one routine of this kind at a time", and a 0-to-1 progress timer for animations.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Gui.h"
#include "engine/Routine.h"

namespace quillow::ExtensionMethods {

// The default length of a progress timer, in seconds.
inline constexpr float DefaultTimerTime = 1.0f;

glm::vec3 SetX(glm::vec3 v, float x);
glm::vec3 SetY(glm::vec3 v, float y);
glm::vec3 SetZ(glm::vec3 v, float z);
glm::vec3 PlusX(glm::vec3 v, float x);
glm::vec3 PlusZ(glm::vec3 v, float z);

glm::vec2 SetX(glm::vec2 v, float x);
glm::vec2 SetY(glm::vec2 v, float y);
glm::vec2 PlusX(glm::vec2 v, float x);
glm::vec2 PlusY(glm::vec2 v, float y);

engine::Color SetAlpha(engine::Color c, float a);

// Stops the routine `handle` still runs on `host` (if any), starts `routine` on `host` and
// keeps its id in `handle`.
engine::RoutineId RestartCoroutine(engine::Component* host, engine::RoutineId& handle, engine::Routine routine);

// The progress timer: t goes from 0 to exactly 1 over `time` seconds of frame time, one step
// a frame starting with the frame it is started in; `action(t)` is called at every step and
// `onEnd` one frame after t reached 1. A time of 0 reaches 1 at the first step.
engine::Routine StartTimerCoroutine(std::function<void(float)> action, float time = DefaultTimerTime,
                                    std::function<void()> onEnd = {});
// Starts the timer on `host`.
engine::RoutineId StartTimer(engine::Component* host, std::function<void(float)> action, float time = DefaultTimerTime,
                             std::function<void()> onEnd = {});
// The same, first stopping the timer that `handle` still runs.
engine::RoutineId StartTimer(engine::Component* host, engine::RoutineId& handle, std::function<void(float)> action,
                             float time = DefaultTimerTime, std::function<void()> onEnd = {});

}  // namespace quillow::ExtensionMethods
