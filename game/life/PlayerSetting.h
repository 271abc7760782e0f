#pragma once
// A pose of the character: where it stands, which body is shown, its animations and where
// the needs panel floats beside it.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "game/data/GameData.h"

namespace quillow {

struct ActionSetting : ClassWithName {
  std::vector<std::string> anim;  // clip names; clip 0 is the resting animation
  int pos = 0;                    // which body variant is shown in this pose
  bool once = false;              // the animation plays once
  glm::vec3 staticPos{0.0f};      // where the character stands; zero = no fixed place
  float minDist = 2;              // the walk to staticPos counts as arrived this close
};

struct PlayerSetting : ActionSetting {
  glm::vec2 guiCurrect{0.0f};  // offset of the needs panel in this pose
  float coofGShift = 1;        // panel shift factor while a menu is open
};

void from_json(const nlohmann::json& j, PlayerSetting& s);

}  // namespace quillow
