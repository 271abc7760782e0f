/*
 * Decides whether a room object of special days is wanted now: the local day of the game's clock
 * goes to HoldsOn, which joins the answers of the single conditions.
 */
#include "game/content/SpecialTimeDownloadableContent.h"

#include "engine/DateTime.h"
#include "engine/Engine.h"

namespace quillow {

bool SpecialTimeDownloadableContent::Condition::IsValid(int day) const {
  switch (type) {
    case Type::More:
      return value < day;
    case Type::Less:
      return day < value;
    case Type::Equal:
      return day == value;
  }
  return false;
}

bool SpecialTimeDownloadableContent::HoldsOn(int day) const {
  switch (_conditionType) {
    case ConditionType::And:
      for (auto& c : _conditions)
        if (!c.IsValid(day)) return false;
      return true;
    // A span over New Year needs Or: More 350 with Less 10 holds on day 355 and on day 5, while
    // And would hold on no day.
    case ConditionType::Or:
      for (auto& c : _conditions)
        if (c.IsValid(day)) return true;
      return false;
  }
  return false;
}

bool SpecialTimeDownloadableContent::IsNeedPreload(const GameData&) const {
  return HoldsOn(engine::DayOfYear(engine::Engine::Get().clock().LocalNow()));
}

}  // namespace quillow
