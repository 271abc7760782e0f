#pragma once
// What the interface's drawing code reaches for on every line: the engine's immediate-mode
// interface and the middle of the screen, in pixels.
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Screen.h"

namespace quillow {

inline engine::Gui& Gui() { return engine::Engine::Get().gui(); }
inline float HalfW() { return float(engine::Screen::width() / 2); }
inline float HalfH() { return float(engine::Screen::height() / 2); }

}  // namespace quillow
