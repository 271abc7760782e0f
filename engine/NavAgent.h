#pragma once
// A walk in a straight line: moves its object towards a destination at a speed and reports
// arrival. There is no path finding: the room is open floor.
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

// The point `maxDelta` further from `current` towards `target`, never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

class NavAgent : public Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Update() override;

  void SetDestination(const glm::vec3& v);
  void ResetPath() { hasPath_ = false; }
  bool hasPath() const { return hasPath_; }
  // Within stoppingDistance of the destination (true also once the walk has ended there).
  bool arrived() const;
  const glm::vec3& destination() const { return destination_; }

  float speed = 3.5f;
  float stoppingDistance = 0;

 private:
  glm::vec3 destination_{0.0f};
  bool hasPath_ = false;
};

}  // namespace engine
