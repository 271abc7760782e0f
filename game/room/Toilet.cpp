/*
 * Reads the toilet's two points and finds its door by path at Awake. A missing door only logs a
 * warning, so Door() can return null and callers must check it.
 */
#include "game/room/Toilet.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/room/door.h"

namespace quillow {

namespace {

void ReadPoint(const nlohmann::json& fields, const char* key, glm::vec3& into) {
  auto it = fields.find(key);
  // Anything but a list of exactly three entries leaves the point's earlier value in place.
  if (it == fields.end() || !it->is_array() || it->size() != 3) return;
  into = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

void Toilet::Configure(const nlohmann::json& fields) {
  ReadPoint(fields, "inside", inside);
  ReadPoint(fields, "target", target);
  doorPath_ = fields.value("door", doorPath_);
}

void Toilet::Awake() {
  if (engine::GameObject* o = doorPath_.empty() ? nullptr : engine::GameObject::FindByPath(doorPath_))
    door_ = o->GetComponent<door>();
  if (!door_) engine::Log::Warning("The toilet has no door at " + doorPath_);
}

}  // namespace quillow
