/*
 * Converts between screen pixels and world space for perspective and orthographic views, and finds
 * the main camera through a shared list that enabling, disabling and destruction keep current.
 * Both conversions take the camera's axes from its transform and go through coordinates from -1 to
 * 1, so a change to one mapping needs the matching change in the other.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
// Cameras that are switched on, so finding the main one costs no search of the scene.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* c) {
  auto& list = EnabledCameras();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

struct Basis {
  glm::vec3 position, right, up, forward;
};

Basis BasisOf(const Transform& t) {
  glm::quat r = t.rotation();
  return {t.position(), r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0), r * glm::vec3(0, 0, 1)};
}
}  // namespace

void Camera::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("projection"); it != fields.end() && it->is_string())
    orthographic = it->get<std::string>() == "Orthographic";
  // Read after "projection", so this field wins when both are given; an absent one keeps the value
  // so far.
  orthographic = fields.value("orthographic", orthographic);
  fieldOfView = fields.value("fieldOfView", fieldOfView);
  orthographicSize = fields.value("orthographicSize", orthographicSize);
  nearClipPlane = fields.value("nearClipPlane", nearClipPlane);
  farClipPlane = fields.value("farClipPlane", farClipPlane);
  cullingMask = fields.value("cullingMask", cullingMask);
}

void Camera::OnEnable() {
  // Removing first keeps the list free of duplicates; a camera enabled again moves to the end,
  // behind others that main() then prefers.
  Forget(this);
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

// A camera deleted without OnDisable would otherwise leave a dangling pointer for main() to
// follow.
Camera::~Camera() { Forget(this); }

Camera* Camera::main() {
  for (Camera* c : EnabledCameras())
    if (c->gameObject() && c->gameObject()->tag == "MainCamera" && c->isActiveAndEnabled()) return c;
  return nullptr;
}

float Camera::aspect() const {
  Engine* e = Engine::TryGet();
  int w = e ? e->screenWidth : 1, h = e ? e->screenHeight : 1;
  return h > 0 ? float(w) / float(h) : 1.0f;
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
  Engine* e = Engine::TryGet();
  float w = e ? float(e->screenWidth) : 1.0f, h = e ? float(e->screenHeight) : 1.0f;
  // Normalised device coordinates: -1..1 left to right and bottom to top.
  float nx = w > 0 ? 2.0f * pixel.x / w - 1.0f : 0.0f;
  float ny = h > 0 ? 1.0f - 2.0f * pixel.y / h : 0.0f;
  Basis b = BasisOf(transform());
  Ray ray;
  if (orthographic) {
    ray.origin = b.position + b.right * (nx * orthographicSize * aspect()) + b.up * (ny * orthographicSize) +
                 b.forward * nearClipPlane;
    ray.direction = b.forward;
  } else {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 60 degree field tanHalf is about 0.577, so the middle of the top edge (nx 0, ny 1)
    // gives forward + 0.577 up, 30 degrees above the axis.
    glm::vec3 d = b.forward + b.right * (nx * tanHalf * aspect()) + b.up * (ny * tanHalf);
    ray.origin = b.position + d * nearClipPlane;  // d has unit depth, so this is on the near plane
    ray.direction = glm::normalize(d);
  }
  return ray;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  Engine* e = Engine::TryGet();
  float w = e ? float(e->screenWidth) : 1.0f, h = e ? float(e->screenHeight) : 1.0f;
  Basis b = BasisOf(transform());
  glm::vec3 rel = world - b.position;
  float depth = glm::dot(rel, b.forward);
  float x = glm::dot(rel, b.right), y = glm::dot(rel, b.up);
  float nx, ny;
  if (orthographic) {
    nx = x / (orthographicSize * aspect());
    ny = y / orthographicSize;
  } else {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the camera's plane has no picture; keep it far off screen rather than divide by 0.
    float d = std::abs(depth) > 1e-6f ? depth : 1e-6f;
    nx = x / (d * tanHalf * aspect());
    ny = y / (d * tanHalf);
  }
  // Undoes the pixel mapping of ScreenPointToRay: on a screen 600 pixels high, ny 1 gives y 0 and
  // ny -1 gives 600. In perspective a point behind the camera comes out mirrored in x and y, so
  // check z first.
  return {(nx + 1.0f) * 0.5f * w, (1.0f - ny) * 0.5f * h, depth};
}

}  // namespace engine
