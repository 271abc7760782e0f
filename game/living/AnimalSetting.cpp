/*
 * Reads a pet's actions and their clips from JSON, where absent keys take fallbacks and a clip may
 * be written in short form.
 */
#include "game/living/AnimalSetting.h"

#include <nlohmann/json.hpp>

namespace quillow {

// A bare string is only the pose name and leaves the length untouched, 1 second in a fresh clip.
void from_json(const nlohmann::json& j, AnimalClip& c) {
  if (j.is_string()) {
    c.name = j.get<std::string>();
    return;
  }
  c.name = j.value("name", std::string{});
  c.length = j.value("length", 1.0f);
}

namespace {
// An absent key gives the fallback, but a present one needs two numbers, since at() throws on a
// shorter array.
glm::vec2 SettingVec2(const nlohmann::json& j, const char* key, glm::vec2 fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  return {it->at(0).get<float>(), it->at(1).get<float>()};
}
glm::vec3 SettingVec3(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return glm::vec3(0.0f);
  return {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
}
}  // namespace

// Absent clip keys leave the fields as they were, so a fresh setting has no start clip.
void from_json(const nlohmann::json& j, AnimalSetting& s) {
  s.name = j.value("name", std::string{});
  if (auto it = j.find("anim"); it != j.end()) it->get_to(s.anim);
  s.pos = j.value("pos", 0);
  s.once = j.value("once", false);
  s.staticPos = SettingVec3(j, "staticPos");
  s.minDist = j.value("minDist", 2.0f);
  if (auto it = j.find("startAnim"); it != j.end()) it->get_to(s.startAnim);
  s.rSpeedAnim = SettingVec2(j, "rSpeedAnim", {1, 2});
  s.drop = j.value("drop", false);
  s.pAnimNum = j.value("pAnimNum", 0);
  s.fixDirection = j.value("fixDirection", 0);
}

}  // namespace quillow
