#pragma once
// A need's rate record, set in the scene on the player, one per need in need order.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Texture.h"
#include "game/data/GameData.h"

namespace quillow {

struct State : ClassWithNameNum {
  float speedCoof = 5;     // a rising need below -speedCoof counts as rising fast
  float coof = 1;          // units per second; positive falls, negative rises
  engine::TexturePtr tex;  // the need's icon
};

void from_json(const nlohmann::json& j, State& s);

}  // namespace quillow
