#pragma once
// Entries of the main menu and of the room objects' action menus: a tree of at most three
// levels (MenuAction -> MenuAction2 -> PlayerAction).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Gui.h"
#include "engine/Texture.h"
#include "game/data/GameData.h"

namespace engine {
class GameObject;
}

namespace quillow {

class ScrollController;  // how far a long list is scrolled

struct PlayerAction : ClassWithNameNum {
  bool enabled = true;  // false: drawn grey, still pressable
  bool hide = false;    // not drawn, takes no row
  std::string about;
  int aboutNum = 0;  // non-zero: a "?" button shows this help text
  bool aboutNewLine = false;
  std::string aboutMessageController;  // receiver of aboutMessage (path); empty = the manager
  std::string aboutMessage;
  engine::Color textColor{1, 1, 1, 1};
  std::string controller;  // receiver of message (path); empty = the manager's object
  int nextSelect = 0;      // non-zero: pressing opens the submenu
  bool notCloseAfterClick = false;
  std::string message;
  int messageNum = -1;
  engine::FontPtr font;
  int eventsNum = 0;       // non-zero: pressing starts this action event
  bool resetMenu = false;  // pressing closes the whole menu
};

struct MenuAction2 : PlayerAction {
  std::vector<PlayerAction> submenu;
  std::shared_ptr<ScrollController> sc;
};

struct MenuAction : PlayerAction {
  std::vector<MenuAction2> submenu;
  std::shared_ptr<ScrollController> sc;
};

void from_json(const nlohmann::json& j, PlayerAction& a);
void from_json(const nlohmann::json& j, MenuAction2& a);
void from_json(const nlohmann::json& j, MenuAction& a);

}  // namespace quillow
