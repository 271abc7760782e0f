#pragma once
// A room object that stands in the room only on certain days of the year (a tree in the
// winter holidays, say). The day is the game clock's local day, never the machine's own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/content/RoomObjectDownloadableContent.h"

namespace quillow {

class SpecialTimeDownloadableContent : public RoomObjectDownloadableContent<engine::GameObject> {
 public:
  struct Condition {
    enum class Type : int32_t { More = 0, Less = 1, Equal = 2 };
    Type type = Type::More;
    int32_t value = 0;  // a day of the year, 1 to 366

    // More: the value is before the day; Less: the day is before the value; Equal: the same.
    bool IsValid(int day) const;
  };
  enum class ConditionType : int32_t { And = 0, Or = 1 };

  std::vector<Condition> _conditions;
  ConditionType _conditionType = ConditionType::And;

  std::string ParentPath() const override { return "Room"; }
  // The conditions hold for today on the game's clock.
  bool IsNeedPreload(const GameData& gameData) const override;
  // The conditions hold for this day of the year: And needs every one (none holds), Or at
  // least one (none does not).
  bool HoldsOn(int day) const;
};

}  // namespace quillow
