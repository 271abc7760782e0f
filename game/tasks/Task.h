#pragma once
// A daily task as the content defines it, with the conditions under which it may be drawn.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Texture.h"
#include "game/data/GameData.h"
#include "game/tasks/TaskType.h"

namespace quillow {

// What a condition looks at: the item in use of a shop group, or whether a pet is owned.
enum class ConditionType { ItemCurrect = 0, Animal = 1 };
// How the looked-at value is compared (the name begins with a Cyrillic letter).
enum class СompareType { Equals = 0, NotEquals = 1 };

struct Condition {
  std::string name;  // for authors
  ConditionType type = ConditionType::ItemCurrect;
  int param = 0;  // shop group, or pet index
  std::string dispayParam;
  СompareType сompareType = СompareType::Equals;
  int num = 0;  // the item number in use; for pets 1 = owned, anything else = not owned

  // Whether the condition holds for this game.
  bool Holds(const GameData& data) const;
};

struct Task : ClassWithNameNum {
  TaskType type = TaskType::Action;
  int param = 0;  // must equal the reported parameter
  int reward = 0;
  std::string dispayParam;  // for authors
  double targetValue = 1;
  int minMoney = 0;
  std::vector<Condition> condition;
  int id = 0;  // position in the definition list plus one
  bool notifUpdate = false;
  engine::TexturePtr icon;
  int dataNum = 0;         // slot of an active copy
  float timeUpdated = -1;  // seconds since the scene loaded of the last progress step

  // Done: the slot's saved value has reached the target.
  bool IsComplite(const std::vector<DataTask>& slots) const;
};

void from_json(const nlohmann::json& j, Condition& c);
void from_json(const nlohmann::json& j, Task& t);

}  // namespace quillow
