#pragma once
// An obstacle the character walks round (the bed's foot, the desk's corner): while it walks
// inside the area it is pushed out to the nearer edge and slides along it. The area's
// trigger collider, on the same object, tells it when the character is near.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace quillow {

class PlayerBypass : public engine::Component {
 public:
  // Scene fields: "min", "max" ([x, depth] bounds of the area).
  void Configure(const nlohmann::json& fields) override;
  void Update() override;
  // The area's trigger: the character steps in and out.
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  // One frame of the push-out for a character at `pos` ([x, depth]); the new place. It is
  // put on the nearer edge and slides `step` along it, towards the end nearer `goal` when
  // it has one.
  glm::vec2 Bypass(glm::vec2 pos, float step, std::optional<glm::vec2> goal = std::nullopt) const;

  glm::vec2 min{0.0f}, max{0.0f};
  bool stat = false;
  engine::Transform* player = nullptr;
};

}  // namespace quillow
