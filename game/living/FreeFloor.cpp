/*
 * Answers where a pet may stand and walk on a rectangular floor with box-shaped furniture. Free
 * tests a point and Clear a straight path, and RandomTarget uses both to pick a walk. Nearest
 * moves a given point into the area and out of furniture.
 */
#include "game/living/FreeFloor.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Random.h"

namespace quillow {

void from_json(const nlohmann::json& j, FloorFootprint& f) {
  f.name = j.value("name", std::string{});
  const auto& mn = j.at("min");
  const auto& mx = j.at("max");
  f.min = {mn.at(0).get<float>(), mn.at(1).get<float>()};
  f.max = {mx.at(0).get<float>(), mx.at(1).get<float>()};
}

bool FreeFloor::InArea(glm::vec2 p) const {
  return p.x >= areaMin.x && p.x <= areaMax.x && p.y >= areaMin.y && p.y <= areaMax.y;
}

bool FreeFloor::Free(glm::vec2 p) const {
  if (!InArea(p)) return false;
  return std::none_of(furniture.begin(), furniture.end(), [&](const FloorFootprint& f) { return f.Contains(p); });
}

namespace {

// The segment a-b crosses the open box (the slab test).
bool SegmentHitsBox(glm::vec2 a, glm::vec2 b, const FloorFootprint& f) {
  float t0 = 0, t1 = 1;
  const glm::vec2 d = b - a;
  for (int axis = 0; axis < 2; ++axis) {
    // A segment parallel to this axis's sides can't be divided by its length; it misses unless it
    // starts strictly between them.
    if (std::fabs(d[axis]) < 1e-6f) {
      if (a[axis] <= f.min[axis] || a[axis] >= f.max[axis]) return false;
      continue;
    }
    float ta = (f.min[axis] - a[axis]) / d[axis];
    float tb = (f.max[axis] - a[axis]) / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 >= t1) return false;
  }
  return true;
}

}  // namespace

bool FreeFloor::Clear(glm::vec2 a, glm::vec2 b) const {
  if (!InArea(b)) return false;
  return std::none_of(furniture.begin(), furniture.end(),
                      [&](const FloorFootprint& f) { return SegmentHitsBox(a, b, f); });
}

// After twelve failed tries it returns the start, so the caller must expect a walk of no length.
glm::vec2 FreeFloor::RandomTarget(glm::vec2 from, engine::Random& random) const {
  for (int attempt = 0; attempt < 12; ++attempt) {
    const glm::vec2 p{random.Range(areaMin.x, areaMax.x), random.Range(areaMin.y, areaMax.y)};
    if (Free(p) && Clear(from, p)) return p;
  }
  return from;
}

glm::vec2 FreeFloor::Nearest(glm::vec2 p) const {
  p = glm::clamp(p, areaMin, areaMax);
  for (const FloorFootprint& f : furniture) {
    if (!f.Contains(p)) continue;
    // Out through the nearest side that is still in the area.
    const float margin = 0.01f;
    // Each way out changes one axis. From (1.2,0) in a box with x 1 to 2 and y -1 to 1, the left
    // exit costs 0.21 and wins, giving (0.99,0). With no exit inside the area the point stays.
    const glm::vec2 options[] = {
        {f.min.x - margin, p.y}, {f.max.x + margin, p.y}, {p.x, f.min.y - margin}, {p.x, f.max.y + margin}};
    float best = 1e9f;
    glm::vec2 chosen = p;
    for (glm::vec2 o : options) {
      const float d = std::fabs(o.x - p.x) + std::fabs(o.y - p.y);
      if (InArea(o) && d < best) best = d, chosen = o;
    }
    p = chosen;
  }
  return p;
}

}  // namespace quillow
