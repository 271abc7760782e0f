/*
 * Each frame turns the object about a world axis through the centre, moving it along the circle
 * and turning it by the same angle.
 */
#include "game/presentation/AroundRotation.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/data/ContentRecords.h"

namespace quillow {

void AroundRotation::Configure(const nlohmann::json& fields) {
  ReadField(fields, "center", centerPath_);
  ReadField(fields, "speed", speed);
  if (auto it = fields.find("rotate"); it != fields.end() && it->is_array() && it->size() >= 3)
    rotate = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void AroundRotation::Start() {
  if (!center && !centerPath_.empty()) center = engine::GameObject::FindByPath(centerPath_);
}

void AroundRotation::Update() {
  // A near-zero axis cannot be normalized and would put NaN into the transform.
  if (!center || glm::length(rotate) < 1e-6f) return;
  // At speed 40 a frame of 0.05 s turns 2 degrees.
  const glm::quat turn = glm::angleAxis(glm::radians(speed * engine::Time::deltaTime()), glm::normalize(rotate));
  engine::Transform& t = transform();
  const glm::vec3 c = center->transform.position();
  t.SetPosition(c + turn * (t.position() - c));
  // The turn stands on the left so that it acts about world axes; the parent's rotation is then
  // taken out.
  const glm::quat world = turn * t.rotation();
  engine::Transform* parent = t.parent();
  t.localRotation = parent ? glm::inverse(parent->rotation()) * world : world;
}

}  // namespace quillow
