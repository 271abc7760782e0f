/*
 * Reads tasks and their conditions from JSON and answers two questions about them: whether a
 * condition fits the game data, and whether a slot's saved progress has reached the target. The
 * fields id and dataNum are not read from JSON; the task manager sets them.
 */
#include "game/tasks/Task.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"

namespace quillow {

bool Condition::Holds(const GameData& data) const {
  bool same = true;
  switch (type) {
    case ConditionType::ItemCurrect: {
      // An index outside the list, or no list, makes same false, so Equals fails and NotEquals
      // holds.
      const bool known = data.shop && param >= 0 && size_t(param) < data.shop->size();
      same = known && (*data.shop)[size_t(param)].cUse == num;
      break;
    }
    case ConditionType::Animal: {
      const bool owned = data.a && param >= 0 && size_t(param) < data.a->size() && (*data.a)[size_t(param)].s;
      // A pet beyond the list counts as not owned, so num 0 matches it.
      same = owned == (num == 1);
      break;
    }
    default:
      // A kind of condition this version does not know counts as met.
      break;
  }
  return сompareType == СompareType::Equals ? same : !same;
}

bool Task::IsComplite(const std::vector<DataTask>& slots) const {
  // Meant for a numbered active copy: dataNum defaults to 0, so a table entry would be measured
  // against slot 0.
  if (id <= 0 || dataNum < 0 || size_t(dataNum) >= slots.size()) return false;
  return slots[size_t(dataNum)].value >= targetValue;
}

void from_json(const nlohmann::json& j, Condition& c) {
  ReadField(j, "name", c.name);
  c.type = ConditionType(j.value("type", 0));
  ReadField(j, "param", c.param);
  ReadField(j, "dispayParam", c.dispayParam);
  // Authors may write the compare key with a Latin C as well.
  int compare = j.value("сompareType", j.value("compareType", 0));
  // The Cyrillic key wins when both are given; with neither, 0 means Equals.
  c.сompareType = СompareType(compare);
  ReadField(j, "num", c.num);
}

void from_json(const nlohmann::json& j, Task& t) {
  ReadNamed(j, t);
  t.type = TaskType(j.value("type", 0));
  ReadField(j, "param", t.param);
  ReadField(j, "reward", t.reward);
  ReadField(j, "dispayParam", t.dispayParam);
  ReadField(j, "targetValue", t.targetValue);
  ReadField(j, "minMoney", t.minMoney);
  ReadField(j, "condition", t.condition);
  ReadField(j, "notifUpdate", t.notifUpdate);
  t.icon = ReadTexture(j, "icon");
}

}  // namespace quillow
