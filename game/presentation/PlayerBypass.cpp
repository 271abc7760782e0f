#include "game/presentation/PlayerBypass.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "game/life/Player.h"

namespace quillow {

namespace {

glm::vec2 ReadBypassVec2(const nlohmann::json& fields, const char* key, glm::vec2 fallback) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array() || it->size() < 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The character, by its tag or by what it is.
bool IsPlayer(engine::Collider* other) {
  if (!other || !other->gameObject()) return false;
  engine::GameObject* o = other->gameObject();
  return o->tag == "Player" || o->GetComponent<Player>() != nullptr;
}

float BypassTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + std::copysign(step, to - from);
}

}  // namespace

void PlayerBypass::Configure(const nlohmann::json& fields) {
  min = ReadBypassVec2(fields, "min", min);
  max = ReadBypassVec2(fields, "max", max);
}

void PlayerBypass::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  stat = true;
  player = &other->gameObject()->transform;
}

void PlayerBypass::OnTriggerExit(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  stat = false;
  player = nullptr;
}

glm::vec2 PlayerBypass::Bypass(glm::vec2 p, float step, std::optional<glm::vec2> goal) const {
  if (!(p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y)) return p;
  const glm::vec2 mid = (min + max) / 2.0f;
  const float sideX = p.x < mid.x ? min.x : max.x;
  const float sideZ = p.y < mid.y ? min.y : max.y;
  // The end of an edge it slides to: the one nearer where it is going, else its own nearer
  // one. Sliding to its own nearer end only, a character aimed at the far side of the
  // obstacle is pulled back to the middle by its walk and never gets round.
  auto end = [&](int axis, float own) {
    if (goal) {
      const float toMin = std::abs((*goal)[axis] - min[axis]), toMax = std::abs((*goal)[axis] - max[axis]);
      if (toMin != toMax) return toMin < toMax ? min[axis] : max[axis];
    }
    return own;
  };
  if (std::abs(p.x - sideX) < std::abs(p.y - sideZ)) return {sideX, BypassTowards(p.y, end(1, sideZ), step)};
  return {BypassTowards(p.x, end(0, sideX), step), sideZ};
}

void PlayerBypass::Update() {
  if (!stat || !player) return;
  Player* p = player->gameObject() ? player->gameObject()->GetComponent<Player>() : nullptr;
  if (!p || p->cAction != 1) return;
  const float dt = engine::Time::deltaTime();
  glm::vec3 at = player->position();
  // Walking somewhere, it slides round as fast as it walks, towards its goal; a walk
  // against the edge slower than that could hold it there for ever.
  const bool going = p->target != glm::vec3(0.0f);
  const glm::vec2 moved =
      going ? Bypass({at.x, at.z}, p->walkSpeed * dt, glm::vec2(p->target.x, p->target.z)) : Bypass({at.x, at.z}, dt);
  if (moved.x != at.x || moved.y != at.z) player->SetPosition({moved.x, at.y, moved.y});
}

}  // namespace quillow
