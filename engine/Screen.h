#pragma once
// The screen the game is drawn on, in pixels.
#include "engine/Engine.h"

namespace engine::Screen {

inline int width() { return Engine::Get().screenWidth; }
inline int height() { return Engine::Get().screenHeight; }
inline ScreenOrientation orientation() { return Engine::Get().screenOrientation; }
inline void SetOrientation(ScreenOrientation o) { Engine::Get().screenOrientation = o; }

}  // namespace engine::Screen
