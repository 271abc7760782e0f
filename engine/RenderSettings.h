#pragma once
// How the whole scene is lit besides its lights: the ambient colour. One per engine, so a
// test's engine starts with the default.
#include "engine/GuiTypes.h"

namespace engine {

struct RenderSettings {
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace engine
