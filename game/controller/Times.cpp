/*
 * Fills a Times from one JSON phase record, starting from defaults. Missing keys leave those
 * defaults and malformed paths are skipped, but a name that is not a string makes `value` throw.
 * The window material is read by name only.
 */
#include "game/controller/Times.h"

#include <nlohmann/json.hpp>

namespace quillow {

namespace {

glm::vec2 ReadVec2(const nlohmann::json& j, glm::vec2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

void ReadPaths(const nlohmann::json& j, const char* key, std::vector<std::string>& into) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  for (auto& path : *it)
    if (path.is_string()) into.push_back(path.get<std::string>());
}

void ReadColour(const nlohmann::json& j, const char* key, engine::Color& into) {
  if (auto it = j.find(key); it != j.end()) into = engine::ReadColorValue(*it, into);
}

}  // namespace

void from_json(const nlohmann::json& j, Times& t) {
  // Clears a reused record first, because the lists below are appended to.
  t = Times{};
  t.name = j.value("name", std::string{});
  ReadPaths(j, "lights", t.lights);
  ReadPaths(j, "objs", t.objs);
  // A malformed range becomes (0, 0) instead of being dropped, so later ranges keep their index.
  if (auto it = j.find("intensity"); it != j.end() && it->is_array())
    for (auto& range : *it) t.intensity.push_back(ReadVec2(range, {0.0f, 0.0f}));
  if (auto it = j.find("hours"); it != j.end()) t.hours = ReadVec2(*it, t.hours);
  ReadColour(j, "dirLight", t.dirLight);
  ReadColour(j, "winColor", t.winColor);
  ReadColour(j, "guiColor", t.guiColor);
  t.winMaterialName = j.value("winMaterial", std::string{});
  t.startTime = j.value("startTime", std::string{});
}

}  // namespace quillow
