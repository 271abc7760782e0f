/*
 * Turns a server's answer into a city record without throwing on malformed text or wrongly typed
 * values, by checking each value's kind before reading it.
 */
#include "game/online/CityWithCoords.h"

#include <nlohmann/json.hpp>

namespace quillow {

std::optional<CityWithCoords> CityWithCoords::Parse(const std::string& text) {
  // With exceptions off, text that is not JSON comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  CityWithCoords record;
  auto readText = [&j](const char* key, std::string& into) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) into = it->get<std::string>();
  };
  auto readNumber = [&j](const char* key, float& into) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) into = it->get<float>();
  };
  readText("country", record.country);
  readText("city", record.city);
  // A latitude sent as text, such as "59.9", is not a number here and leaves lat at 0.
  readNumber("lat", record.lat);
  readNumber("lon", record.lon);
  return record;
}

}  // namespace quillow
