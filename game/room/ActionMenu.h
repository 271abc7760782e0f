#pragma once
// A room object's menu as the rules see it: a tap opens it, and it says whether it is open.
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
};

}  // namespace quillow
