#pragma once
// The eye the room is seen through. A camera looks along its object's local +z axis, with
// +x to the right of the picture and +y up. Screen points are pixels from the TOP-LEFT of
// the screen, as the input gives them; the picture fills the whole screen.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

// A half-line: every point origin + direction * t for t >= 0 (direction has length 1).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, in degrees (perspective)
  float orthographicSize = 5.0f;  // half the picture's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int cullingMask = -1;  // one bit per object layer: the layers this camera paints (-1: all)

  bool Paints(int layer) const { return (cullingMask >> (layer & 31)) & 1; }

  // Scene fields: "orthographic", "fieldOfView", "orthographicSize", "nearClipPlane",
  // "farClipPlane", "cullingMask" (or "projection": "Perspective" / "Orthographic").
  void Configure(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  // The enabled camera on an active object tagged "MainCamera" (none: nullptr).
  static Camera* main();

  // The ray from the near plane through that pixel of the screen.
  Ray ScreenPointToRay(glm::vec2 pixel) const;
  // Where a world point shows on the screen: x, y in pixels from the top left, z the distance
  // in front of the camera along its view axis (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  // Width over height of the picture (the screen's).
  float aspect() const;
};

}  // namespace engine
