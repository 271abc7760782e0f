#pragma once
// The weather the game server names for the player's city, and how the room's window shows
// each one: the weather table's entries (scene data) and the weather being shown, kept under
// "weather" so that a start within the same hour needs no request.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/GuiTypes.h"
#include "engine/Texture.h"

namespace quillow {

// One entry of the weather table.
struct Weather {
  std::string name;                       // as the server sends it
  std::string altName;                    // a second name for the same look
  std::vector<engine::TexturePtr> tex;    // cloud picture: 0 by day, 1 by night (none: keep)
  float aChannel = 0;                     // cloud opacity; 0 keeps the clouds' own
  engine::Color colorWindow{1, 1, 1, 1};  // tint of the window by day
  glm::vec2 tilingCloud{1.0f, 1.0f};      // scale of the cloud picture
  float lightCoof = 1;                    // factor of the daytime light; 0 puts it out
  float dirMinus = 0;                     // taken off the daytime ambient colour
  glm::vec2 speed{0.0f, 0.0f};            // drift of the clouds, picture widths per second
  std::vector<std::string> objs;          // objects shown while this weather shows (paths)

  bool Names(const std::string& weatherName) const { return name == weatherName || altName == weatherName; }
};

// {"name": "Rain", "altName": "Shower", "tex": ["room/clouds-rain", "room/clouds-night"],
//  "aChannel": 0.9, "colorWindow": [r, g, b, a], "tilingCloud": [1, 1], "lightCoof": 0.5,
//  "dirMinus": 0.1, "speed": [0.03, 0], "objs": ["Weather/Rain"]}
void from_json(const nlohmann::json& j, Weather& w);

// The weather shown: its name as the server sent it (empty: none) and the real clock's hour,
// 0 to 23, at which it came.
struct CurrentWeather {
  std::string name;
  int hour = 0;

  std::string ToJson() const;
  // The record in the text, or nothing when the text is not a JSON object. Missing fields and
  // fields of the wrong kind keep their defaults.
  static std::optional<CurrentWeather> Parse(const std::string& text);
};

// The longest weather name the server answers with; a longer body is an error page or a
// message, never a weather.
inline constexpr size_t kLongestWeatherName = 19;

}  // namespace quillow
