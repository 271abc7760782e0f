#pragma once
// A room object's menu as the rules see it: a tap opens it, it says whether it is open, and
// all of them close at once.
// The interface's clickable objects are these menus; a rule finds one on an object with
// GetComponent<ActionMenu>().
#include <glm/vec3.hpp>

namespace quillow {

class ActionMenu {
 public:
  virtual ~ActionMenu() = default;
  // The object was tapped at world point v.
  virtual void Click(glm::vec3 v) = 0;
  // The menu is open.
  virtual bool MenuStat() const = 0;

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
