#pragma once
// Lightning outside the window: a flash every 7 to 14 seconds while its object is on (the
// weather switches it on in a storm).
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace engine {
class Renderer;
}

namespace quillow {

class Thunderstorm : public engine::Component {
 public:
  // The flash is the renderer on the same object.
  void Awake() override;
  void Update() override;

  float timer = 0;  // seconds to the next flash
  engine::Renderer* r = nullptr;
};

}  // namespace quillow
