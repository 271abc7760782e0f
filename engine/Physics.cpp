/*
 * Casts rays against a shared list of enabled colliders, which OnEnable and OnDisable maintain and
 * which also feeds the trigger and rigid body steps. Raycast normalises the direction, asks the
 * colliders' Intersect for an entry distance and keeps the nearest. PointArg and ReadPointArg turn
 * a point into message text and back.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Triggers.h"

namespace engine {

namespace {
// Colliders that are switched on; ray casts look only at these.
std::vector<Collider*>& EnabledColliders() {
  static std::vector<Collider*> colliders;
  return colliders;
}

void Forget(Collider* c) {
  auto& list = EnabledColliders();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

glm::vec3 ReadVec3(const nlohmann::json& fields, const char* key, glm::vec3 fallback) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
}  // namespace

void Collider::Configure(const nlohmann::json& fields) {
  center = ReadVec3(fields, "center", center);
  isTrigger = fields.value("isTrigger", isTrigger);
}

void Collider::OnEnable() {
  // Removing first keeps a collider from being listed twice.
  Forget(this);
  EnabledColliders().push_back(this);
}

void Collider::OnDisable() {
  Forget(this);
  Triggers::Leave(this);
}

// The list holds plain pointers, so a collider must leave it before its memory goes.
Collider::~Collider() {
  Forget(this);
  Triggers::Forget(this);
}

void BoxCollider::Configure(const nlohmann::json& fields) {
  Collider::Configure(fields);
  size = ReadVec3(fields, "size", size);
}

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  // In the box's own space the box is axis-aligned; the direction is carried over without
  // renormalising, so the ray parameter stays the world distance.
  glm::mat4 toLocal = glm::inverse(transform().localToWorld());
  // w is 1 for the origin, so it is translated, and 0 for the direction, so it is not.
  glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
  glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  glm::vec3 half = glm::abs(size) * 0.5f;
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // Parallel to these two faces: dividing by d[i] would give no usable distance.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;  // parallel and outside the slab
      continue;
    }
    // Distances to the two faces on this axis; the ray is inside the box where all three intervals
    // overlap. A unit box scaled by 2, seen from 5 away, has o = -2.5 and d = 0.5, so t1 = 4, the
    // world distance.
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  // A negative tMin means the ray starts inside the box or has it behind.
  if (tMin < 0.0f || tMin > maxDistance) return std::nullopt;
  return tMin;
}

void SphereCollider::Configure(const nlohmann::json& fields) {
  Collider::Configure(fields);
  radius = fields.value("radius", radius);
}

std::optional<float> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
  glm::mat4 m = transform().localToWorld();
  glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  float r = radius * scale;
  glm::vec3 oc = ray.origin - c;
  float b = glm::dot(oc, ray.direction);
  float cc = glm::dot(oc, oc) - r * r;
  if (cc < 0.0f) return std::nullopt;  // starts inside
  // Solves t² + 2bt + cc = 0, which holds only for a direction of length 1. From 5 away with r =
  // 1: b = -5, cc = 24, disc = 1, so t = 4, the nearer root.
  float disc = b * b - cc;
  if (disc < 0.0f) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > maxDistance) return std::nullopt;
  return t;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::string_view tagFilter) {
  Ray r = ray;
  float len = glm::length(r.direction);
  // Written this way round so that a NaN length is refused too.
  if (!(len > 0.0f)) return false;
  r.direction /= len;
  bool found = false;
  float best = maxDistance;
  for (Collider* c : EnabledColliders()) {
    GameObject* g = c->gameObject();
    if (!g || !c->isActiveAndEnabled()) continue;
    if (!tagFilter.empty() && g->tag != tagFilter) continue;
    auto t = c->Intersect(r, best);
    // Passing best narrows the search with each hit. On a tie the collider listed first stays; a
    // hit at exactly maxDistance counts.
    if (!t || (found && *t >= best)) continue;
    found = true;
    best = *t;
    hit.distance = *t;
    hit.point = r.GetPoint(*t);
    hit.collider = c;
    hit.gameObject = g;
  }
  return found;
}

void Physics::StepTriggers() { Triggers::Step(EnabledColliders()); }

void Physics::StepBodies(float dt) { Rigidbody::Step(dt, EnabledColliders()); }

MessageArg PointArg(glm::vec3 point) {
  char buf[96];
  // Nine significant digits bring a float back unchanged.
  std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g", double(point.x), double(point.y), double(point.z));
  return MessageArg(std::string(buf));
}

std::optional<glm::vec3> ReadPointArg(const MessageArg& arg) {
  std::string s = arg.AsString();
  glm::vec3 p;
  if (std::sscanf(s.c_str(), "%f %f %f", &p.x, &p.y, &p.z) != 3) return std::nullopt;
  return p;
}

}  // namespace engine
