#pragma once
// One language the game speaks: its name (also the name of its text file and the value
// kept under the settings key "lang"), the device languages that pick it on a first start,
// the menus' font and the font-size factor.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/ContentRecords.h"

namespace quillow {

struct Language {
  std::string name;
  std::vector<std::string> langs;  // device system-language values, e.g. "Russian"
  std::string font;                // reference of the downloadable font the menus use
  float fontCoof = 1.0f;
};

inline void from_json(const nlohmann::json& j, Language& l) {
  ReadField(j, "name", l.name);
  ReadField(j, "langs", l.langs);
  ReadField(j, "font", l.font);
  ReadField(j, "fontCoof", l.fontCoof);
}

}  // namespace quillow
