#pragma once
// Colliders and ray casts. A collider is a box or a sphere in its object's local space (the
// object's position, rotation and scale place it in the world). Only enabled colliders on
// active objects take part. Trigger colliders are hit by ray casts too, and report what
// enters and leaves them (Triggers.h).
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"

namespace engine {

class Collider : public Component {
 public:
  glm::vec3 center{0.0f};  // local
  bool isTrigger = false;

  void Configure(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

  // Distance along the ray to where it enters this collider, if it does within maxDistance.
  // A ray that starts inside does not hit.
  virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // local, full edge lengths

  // Scene fields: "center" [x, y, z], "size" [x, y, z], "isTrigger".
  void Configure(const nlohmann::json& fields) override;
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local; scaled by the object's largest scale

  // Scene fields: "center" [x, y, z], "radius", "isTrigger".
  void Configure(const nlohmann::json& fields) override;
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
};

class Physics {
 public:
  // The nearest collider the ray enters within maxDistance. With a tag filter only colliders
  // on objects of that tag are considered (the others neither hit nor block). To ask "is the
  // first thing the ray meets tagged X", cast without a filter and look at the hit's tag.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, std::string_view tagFilter = {});
  // The frame's trigger step (see Triggers.h); the engine runs it before the Update callbacks.
  static void StepTriggers();
  // The frame's step of the rigid bodies (Rigidbody.h), just before the trigger step.
  static void StepBodies(float dt);
};

// A world point carried as the one argument of a named message ("Click" sends the tap's hit
// point this way): written as "x y z".
MessageArg PointArg(glm::vec3 point);
// The point of such an argument; nothing when the argument holds no point.
std::optional<glm::vec3> ReadPointArg(const MessageArg& arg);

}  // namespace engine
