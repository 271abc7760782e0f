#pragma once
// A room object's menu as the rules see it: a tap opens it, it says whether it is open, and
// all of them close at once; its entries are the rules' to fill (the shop's items, the
// computer's offers), and so are where it floats and how many rows it shows at most.
// The interface's clickable objects are these menus; a rule finds one on an object with
// GetComponent<ActionMenu>().
#include <vector>

#include <glm/vec3.hpp>

#include "game/room/ObjectAction.h"

namespace engine {
class Component;
}

namespace quillow {

class ActionMenu {
 public:
  virtual ~ActionMenu() = default;
  // The object was tapped at world point v.
  virtual void Click(glm::vec3 v) = 0;
  // The menu is open.
  virtual bool MenuStat() const = 0;
  // The menu's component on its object: switched off, the object has no menu.
  virtual engine::Component& component() = 0;

  std::vector<MainActions> actions;
  // Where the menu floats when it follows a point of its own (zero: beside the character).
  glm::vec3 customGUIPosition{0.0f};
  // The most rows a list shows before it scrolls.
  int listYSize = 6;

  // Closes every open menu of the room's objects but `except`, the way the interface that
  // registered at start closes them.
  static void CloseAll(const ActionMenu* except) {
    if (closeAll_) closeAll_(except);
  }
  static void RegisterCloseAll(void (*closeAll)(const ActionMenu* except)) { closeAll_ = closeAll; }

 private:
  static inline void (*closeAll_)(const ActionMenu* except) = nullptr;
};

}  // namespace quillow
