#pragma once
// What the game may ask of the application it runs in.
#include <string>

#include "engine/Engine.h"

namespace engine::Application {

inline const std::string& version() { return Engine::Get().config().version; }
inline const std::string& platform() { return Engine::Get().config().platform; }
inline bool isDevelopmentBuild() { return Engine::Get().config().developmentBuild; }
inline void SetTargetFrameRate(int fps) { Engine::Get().targetFrameRate = fps; }
// The drawing quality: 0 low, 1 medium, 2 high.
inline void SetQualityLevel(int level) { Engine::Get().qualityLevel = level; }
// Opens the address in the user's browser; false, with the reason, when this program cannot.
inline bool OpenURL(const std::string& url, std::string& error) {
  auto& open = Engine::Get().openUrl;
  if (!open) {
    error = "this program cannot open web pages";
    return false;
  }
  return open(url, error);
}
// Asks the program to quit after this frame (the quit callbacks then run).
inline void Quit() { Engine::Get().RequestQuit(); }

}  // namespace engine::Application
