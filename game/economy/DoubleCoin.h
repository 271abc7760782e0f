#pragma once
// The coin beside the work display: after each coin earned at work the player has `time`
// seconds to tap it for one more coin. A shrinking pie shows the time left.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Gui.h"

namespace quillow {

class DoubleCoin : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Update() override;

  // A coin was earned at work: the offer starts again.
  void Earned() { progress = 1; }
  // Draws the widget in r (called by the status display while the character works).
  void Draw(const engine::Rect& r);
  // The tap: one coin, once per offer. Returns whether it paid.
  bool Press();
  // Corner points of pie segment k in r, screen coordinates (centre first).
  std::vector<glm::vec2> Segment(const engine::Rect& r, int k) const;

  float time = 10;
  float progress = 0.5f;
  engine::Color dayColor{1, 1, 1, 0.5f};
  engine::Color nightColor{0.5f, 0.5f, 0.5f, 0.5f};
  int segments = 8;
};

}  // namespace quillow
