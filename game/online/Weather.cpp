/*
 * Reads entries of the weather table and the record of the shown weather from JSON, and writes
 * that record back as text. Both readers start from default values and overwrite only what the
 * JSON supplies in the expected form.
 */
#include "game/online/Weather.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Material.h"

namespace quillow {

namespace {

// The array must hold exactly two numbers: [1, 2, 3] or [1, "2"] gives the fallback, never a
// half-read vector.
glm::vec2 ReadVec2(const nlohmann::json& j, const char* key, glm::vec2 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float ReadFloat(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

void from_json(const nlohmann::json& j, Weather& w) {
  // The reset drops what a reused object held, and the reads below take their fallbacks from these
  // defaults.
  w = Weather{};
  w.name = j.value("name", std::string{});
  w.altName = j.value("altName", std::string{});
  // An empty or non-string picture still adds a null entry, so positions keep their meaning: ["",
  // "a"] leaves 0 null and puts "a" at 1.
  if (auto it = j.find("tex"); it != j.end() && it->is_array())
    for (auto& picture : *it)
      w.tex.push_back(picture.is_string() && !picture.get<std::string>().empty()
                          ? std::make_shared<engine::Texture>(engine::Texture{picture.get<std::string>()})
                          : nullptr);
  w.aChannel = ReadFloat(j, "aChannel", w.aChannel);
  if (auto it = j.find("colorWindow"); it != j.end()) w.colorWindow = engine::ReadColorValue(*it, w.colorWindow);
  w.tilingCloud = ReadVec2(j, "tilingCloud", w.tilingCloud);
  w.lightCoof = ReadFloat(j, "lightCoof", w.lightCoof);
  w.dirMinus = ReadFloat(j, "dirMinus", w.dirMinus);
  w.speed = ReadVec2(j, "speed", w.speed);
  if (auto it = j.find("objs"); it != j.end() && it->is_array())
    for (auto& path : *it)
      if (path.is_string()) w.objs.push_back(path.get<std::string>());
}

std::string CurrentWeather::ToJson() const { return nlohmann::json{{"name", name}, {"hour", hour}}.dump(); }

std::optional<CurrentWeather> CurrentWeather::Parse(const std::string& text) {
  // The false turns exceptions off; broken text then yields a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  CurrentWeather w;
  if (auto it = j.find("name"); it != j.end() && it->is_string()) w.name = it->get<std::string>();
  if (auto it = j.find("hour"); it != j.end() && it->is_number_integer()) w.hour = it->get<int>();
  return w;
}

}  // namespace quillow
