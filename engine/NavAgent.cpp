/*
 * Walks an object straight to its destination: SetDestination starts the walk, and each Update
 * moves it by at most speed times the frame time until arrived() ends it.
 */
#include "engine/NavAgent.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 d = target - current;
  const float dist = glm::length(d);
  // Returning the target itself prevents overshoot; the zero test avoids dividing by 0 when
  // maxDelta is negative.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

void NavAgent::Configure(const nlohmann::json& fields) {
  speed = fields.value("speed", speed);
  stoppingDistance = fields.value("stoppingDistance", stoppingDistance);
}

void NavAgent::SetDestination(const glm::vec3& v) {
  destination_ = v;
  hasPath_ = true;
}

bool NavAgent::arrived() const {
  // The slack absorbs rounding when stoppingDistance is 0.
  return glm::distance(transform().position(), destination_) <= stoppingDistance + 1e-5f;
}

void NavAgent::Update() {
  if (!hasPath_) return;
  Transform& t = transform();
  const glm::vec3 next = MoveTowards(t.position(), destination_, speed * Time::deltaTime());
  t.SetPosition(next);
  if (arrived()) hasPath_ = false;
}

}  // namespace engine
