#pragma once
// Lightning in the window during a storm: the flash shows for a tenth of a second, then the
// sky waits a whole number of seconds, 7 to 14, for the next one.
#include <string>

#include "engine/Component.h"

namespace engine {
class Renderer;
}

namespace quillow {

class Thunderstorm : public engine::Component {
 public:
  // Scene fields: "timer" (seconds to the first flash), "r" (the path of the object whose
  // renderer flashes; empty: a renderer on this object).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  float timer = 0;
  engine::Renderer* r = nullptr;

 private:
  std::string flashPath_;
};

}  // namespace quillow
