/*
 * Colours the first menu entry by the power state, read afresh on each call.
 */
#include "game/room/Switchbox.h"

#include "game/room/Power.h"

namespace quillow {

std::vector<MenuEntryLook> Switchbox::EntryLooks() const {
  MenuEntryLook look;
  look.index = 0;
  look.color = PowerCut() ? engine::Color{1, 1, 1, 1} : engine::Color{0, 1, 0, 1};
  return {look};
}

}  // namespace quillow
