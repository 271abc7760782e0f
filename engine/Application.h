#pragma once
// What the game may ask of the application it runs in.
#include <string>

#include "engine/Engine.h"

namespace engine::Application {

inline const std::string& version() { return Engine::Get().config().version; }
inline const std::string& platform() { return Engine::Get().config().platform; }
inline bool isDevelopmentBuild() { return Engine::Get().config().developmentBuild; }
inline void SetTargetFrameRate(int fps) { Engine::Get().targetFrameRate = fps; }
// Asks the program to quit after this frame (the quit callbacks then run).
inline void Quit() { Engine::Get().RequestQuit(); }

}  // namespace engine::Application
