#pragma once
// The fuse box by the front door. Its menu entry cuts the flat's power or brings it back
// (the controller's "SwitchBox"); the entry is green while there is power, white while cut.
#include <vector>

#include "engine/Component.h"
#include "game/room/MenuEntryLooks.h"

namespace quillow {

class Switchbox : public engine::Component, public MenuEntryLooks {
 public:
  engine::GameObject* LooksTarget() const override { return gameObject(); }
  std::vector<MenuEntryLook> EntryLooks() const override;
};

}  // namespace quillow
