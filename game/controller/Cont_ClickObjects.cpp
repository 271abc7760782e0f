// The controller's side of the room objects' menus.
#include "game/controller/Cont.h"
#include "game/room/ActionMenu.h"

namespace quillow {

void Cont::CloseAllClickObjects(const ActionMenu* except) { ActionMenu::CloseAll(except); }

}  // namespace quillow
