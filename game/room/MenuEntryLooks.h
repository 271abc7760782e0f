#pragma once
// A room object that decides how entries of a clickable object's menu look: whether an entry
// can be chosen and its text colour (a lamp's entry is green while the lamp burns and grey
// during a power cut). The clickable object applies the looks every frame, so a change
// shows at once and on arrival.
#include <vector>

#include "engine/GuiTypes.h"

namespace engine {
class GameObject;
}

namespace quillow {

struct MenuEntryLook {
  int index = 0;   // entry of the first list
  int child = -1;  // entry of its second list, or -1 for the entry itself
  bool enabled = true;
  engine::Color color{1, 1, 1, 1};
};

class MenuEntryLooks {
 public:
  MenuEntryLooks();
  virtual ~MenuEntryLooks();
  MenuEntryLooks(const MenuEntryLooks&) = delete;
  MenuEntryLooks& operator=(const MenuEntryLooks&) = delete;

  // The object whose menu these looks are for (nullptr: none now).
  virtual engine::GameObject* LooksTarget() const = 0;
  virtual std::vector<MenuEntryLook> EntryLooks() const = 0;
  // The clickable object says every frame whether its menu is open.
  virtual void MenuShown(bool /*open*/) {}

  static const std::vector<MenuEntryLooks*>& All();
};

}  // namespace quillow
