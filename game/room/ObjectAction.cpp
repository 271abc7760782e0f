/*
 * Reads menu entries from JSON in layers: each level fills its base part first, then its own
 * fields, with defaults for missing keys.
 */
#include "game/room/ObjectAction.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentRecords.h"

namespace quillow {

void from_json(const nlohmann::json& j, ObjectAction& a) {
  // The cast picks the overload for the base type; without it the call would resolve to this same
  // function and recurse without end.
  from_json(j, static_cast<PlayerAction&>(a));
  a.messageHimself = j.value("messageHimself", std::string{});
  a.messageHimselfNum = j.value("messageHimselfNum", 0);
  a.num = j.value("num", 0);
  a.disableAction = j.value("disableAction", true);
  a.childActionYSide = j.value("childActionYSide", 0);
}

void from_json(const nlohmann::json& j, ChildAction& a) {
  from_json(j, static_cast<ObjectAction&>(a));
  a.guiX = j.value("guiX", 0.0f);
  ReadField(j, "actions", a.actions);
  a.sideButton = j.value("sideButton", 0.0f);
}

void from_json(const nlohmann::json& j, MainActions& a) {
  from_json(j, static_cast<ObjectAction&>(a));
  a.guiX = j.value("guiX", 0.0f);
  ReadField(j, "actions", a.actions);
  a.sideButton = j.value("sideButton", 0.0f);
}

}  // namespace quillow
