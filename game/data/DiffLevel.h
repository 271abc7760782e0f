#pragma once
// A difficulty level of the content: how full a need can be and how work pays.
#include <nlohmann/json_fwd.hpp>

#include "game/data/GameData.h"

namespace quillow {

struct DiffLevel : ClassWithNameNum {
  double limit = 0;   // maximum of every need and of every pet's food
  float earning = 0;  // seconds per coin at work at career stage 0
  float learMin = 0;  // seconds by which each career stage shortens the coin interval
};

void from_json(const nlohmann::json& j, DiffLevel& d);

}  // namespace quillow
