#pragma once
// Frame time of the running engine, in seconds of game time.
#include "engine/Engine.h"

namespace engine::Time {

inline float deltaTime() { return Engine::Get().deltaTime(); }
inline double time() { return Engine::Get().time(); }
inline float timeSinceLevelLoad() { return Engine::Get().timeSinceLevelLoad(); }
inline int frameCount() { return Engine::Get().frameCount(); }

}  // namespace engine::Time
