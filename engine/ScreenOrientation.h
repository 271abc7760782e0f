#pragma once
// The shape the game asks the screen (on the desktop: the window) to take.

namespace engine {

enum class ScreenOrientation {
  AutoRotation,  // whatever shape the screen has (a desktop window: as the player sizes it)
  Landscape,     // wider than high
  Portrait,      // higher than wide
};

}  // namespace engine
