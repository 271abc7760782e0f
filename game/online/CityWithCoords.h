#pragma once
// The server's record of a city with its coordinates, kept as the JSON text received under
// "cityCoords". Read leniently: missing keys, and keys of the wrong kind, keep their
// defaults; keys it does not know are ignored.
#include <optional>
#include <string>

namespace quillow {

struct CityWithCoords {
  std::string country;
  std::string city;
  float lat = 0;  // degrees, north positive
  float lon = 0;  // degrees, east positive

  // The record in the text, or nothing when the text is not a JSON object.
  static std::optional<CityWithCoords> Parse(const std::string& text);
};

}  // namespace quillow
