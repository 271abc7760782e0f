/*
 * Keeps the walking character out of a rectangle on the floor. The trigger callbacks note whether
 * the character is near and remember its transform; Update then asks Bypass for a corrected
 * position each frame and writes it back only if it changed. Floor points are vec2, with y holding
 * the world's z.
 */
#include "game/room/PlayerBypass.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "game/core/Player.h"

namespace quillow {

namespace {

glm::vec2 ReadVec2(const nlohmann::json& fields, const char* key, glm::vec2 fallback) {
  auto it = fields.find(key);
  // A missing key or a list shorter than two keeps the current value.
  if (it == fields.end() || !it->is_array() || it->size() < 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The character, by its tag or by what it is.
bool IsPlayer(engine::Collider* other) {
  if (!other || !other->gameObject()) return false;
  engine::GameObject* o = other->gameObject();
  return o->tag == "Player" || o->GetComponent<Player>() != nullptr;
}

float Towards(float from, float to, float step) {
  // The last step lands exactly on the target instead of passing it.
  if (std::abs(to - from) <= step) return to;
  return from + std::copysign(step, to - from);
}

}  // namespace

void PlayerBypass::Configure(const nlohmann::json& fields) {
  min = ReadVec2(fields, "min", min);
  max = ReadVec2(fields, "max", max);
}

void PlayerBypass::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  stat = true;
  player = &other->gameObject()->transform;
}

void PlayerBypass::OnTriggerExit(engine::Collider* other) {
  if (IsPlayer(other)) stat = false;
}

glm::vec2 PlayerBypass::Bypass(glm::vec2 p, float dt) const {
  if (!(p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y)) return p;
  const float sideX = p.x < (min.x + max.x) / 2 ? min.x : max.x;
  const float sideZ = p.y < (min.y + max.y) / 2 ? min.y : max.y;
  // The nearer edge is taken at once, and the other axis slides towards its nearer side by at most
  // dt. With min (0, 0), max (4, 2), p (1, 0.8) and dt 0.1, the result is (0.9, 0).
  if (std::abs(p.x - sideX) < std::abs(p.y - sideZ)) return {sideX, Towards(p.y, sideZ, dt)};
  return {Towards(p.x, sideX, dt), sideZ};
}

void PlayerBypass::Update() {
  if (!stat || !player) return;
  Player* p = player->gameObject() ? player->gameObject()->GetComponent<Player>() : nullptr;
  if (!p || p->cAction != 1) return;
  glm::vec3 at = player->position();
  const glm::vec2 moved = Bypass({at.x, at.z}, engine::Time::deltaTime());
  if (moved.x != at.x || moved.y != at.z) player->SetPosition({moved.x, at.y, moved.y});
}

}  // namespace quillow
