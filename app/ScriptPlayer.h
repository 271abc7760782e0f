#pragma once
// `quillow --script FILE`: plays a script of inputs (app/Script.h) on the game as a player
// would, headless or in the window, so that whole stretches of play can be checked from
// outside and a player's bug can be played again.
//
// The game's clock stands still between frames and moves on by the frame time with every
// frame, so the same script on the same data folder and start time plays the same each time.
// Each input step (press, tap, key, type, wheel) is seen by one frame; the game answers in
// that frame or later, so a script gives it time (wait, frames) before it expects the answer.
#include <functional>
#include <memory>
#include <string>

#include "app/Script.h"

namespace engine {
class Engine;
}

namespace app {

class SdlWindow;

struct ScriptRun {
  std::string name;  // the script's file, for messages
  // The game on the data folder, its stores opened and its clock set, no scene loaded yet:
  // for the first start and for every start after `away`. It may throw a StoreError.
  std::function<std::unique_ptr<engine::Engine>()> openGame;
  SdlWindow* window = nullptr;  // none: headless
  std::string screenshot;       // when set, a picture of one more frame after the last step
  std::function<bool()> stopRequested;
};

// Starts the game, plays the script to its end and quits the game as a player would (the
// exit save). The first step that fails is named on stderr ("FILE:LINE: step: why") and the
// result is then 1; 0 when every step went through.
int PlayScript(const Script& script, const ScriptRun& run);

}  // namespace app
