/*
 * Fills menu entries from JSON, one overload per level of the tree. Both submenu levels first pass
 * themselves to the PlayerAction overload for the common fields and then read their own submenu.
 * Absent plain keys get the default given here, whatever the entry held before, while a key of the
 * wrong type makes nlohmann throw.
 */
#include "game/events/PlayerAction.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"

namespace quillow {

void from_json(const nlohmann::json& j, PlayerAction& a) {
  ReadNamed(j, a);
  a.enabled = j.value("enabled", true);
  a.hide = j.value("hide", false);
  a.about = j.value("about", std::string{});
  a.aboutNum = j.value("aboutNum", 0);
  a.aboutNewLine = j.value("aboutNewLine", false);
  a.aboutMessageController = j.value("aboutMessageController", std::string{});
  a.aboutMessage = j.value("aboutMessage", std::string{});
  ReadColor(j, "textColor", a.textColor);
  a.controller = j.value("controller", std::string{});
  a.nextSelect = j.value("nextSelect", 0);
  a.notCloseAfterClick = j.value("notCloseAfterClick", false);
  a.message = j.value("message", std::string{});
  a.messageNum = j.value("messageNum", -1);
  a.font = ReadFont(j, "font");
  a.eventsNum = j.value("eventsNum", 0);
  a.resetMenu = j.value("resetMenu", false);
}

void from_json(const nlohmann::json& j, MenuAction2& a) {
  // The cast selects the base overload; without it the call would resolve to this same function
  // and never end.
  from_json(j, static_cast<PlayerAction&>(a));
  ReadField(j, "submenu", a.submenu);
}

void from_json(const nlohmann::json& j, MenuAction& a) {
  from_json(j, static_cast<PlayerAction&>(a));
  ReadField(j, "submenu", a.submenu);
}

}  // namespace quillow
