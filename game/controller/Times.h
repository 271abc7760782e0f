#pragma once
// A day phase of the room (record 0 the day, record 1 the night): what is lit and shown in
// it, its ambient and window colours, its window material and, written at start, the time
// it begins today.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/GuiTypes.h"
#include "engine/Material.h"
#include "game/data/GameData.h"

namespace quillow {

struct Times : ClassWithName {
  std::vector<std::string> lights;   // objects whose lights shine in this phase
  std::vector<glm::vec2> intensity;  // (min, max) intensity of each light, for the weather and the window
  glm::vec2 hours{0.0f, 0.0f};       // record 0 only: default sunrise (x) and sunset (y) hour without a city
  engine::Color dirLight;            // the ambient light of the phase
  std::vector<std::string> objs;     // objects shown in this phase
  engine::Color winColor;
  std::string winMaterialName;      // the window material, by name, among the window renderers' materials
  engine::MaterialPtr winMaterial;  // found at start from winMaterialName
  engine::Color guiColor;           // menu tint of the phase
  std::string startTime;            // "HH:MM": sunrise on record 0, sunset on record 1
};

// {"name": "Day", "lights": ["Sun"], "intensity": [[0.4, 1.2]], "hours": [7, 20],
//  "dirLight": [r, g, b, a], "objs": [...], "winColor": [...], "winMaterial": "WindowDay",
//  "guiColor": [...]}
void from_json(const nlohmann::json& j, Times& t);

}  // namespace quillow
