#pragma once
// A body that moves by itself: gravity pulls it, a force (a wind, a push) changes its
// velocity, and it bounces off the solid colliders it meets. Its shape is the sphere collider
// on its own object (a body without one moves but meets nothing). The engine steps the
// bodies once a frame, before the trigger step, so what a moving body entered is known to
// the Update callbacks of the same frame.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

class Collider;
class SphereCollider;

enum class ForceMode { Force = 0, VelocityChange = 1 };

class Rigidbody : public Component {
 public:
  // Scene fields: "velocity" [x, y, z], "useGravity", "bounciness" (0 stops dead along the
  // surface's normal, 1 bounces back whole), "friction" (share of the sliding speed lost at
  // a touch), "drag" (share of the speed lost per second in the air).
  void Configure(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

  // Force: velocity += force × frame time (a unit mass); VelocityChange: velocity += force.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

  glm::vec3 velocity{0.0f};
  bool useGravity = true;
  float bounciness = 0.2f;
  float friction = 0.4f;
  float drag = 0.0f;

  static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // Moves every enabled body on an active object by dt against the given colliders.
  static void Step(float dt, const std::vector<Collider*>& colliders);
  static std::size_t BodyCount();

 private:
  void Move(float dt, const std::vector<Collider*>& colliders);
  glm::vec3 pending_{0.0f};  // forces added since the last step
};

}  // namespace engine
