// The controller's side of the room objects' menus.
#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/ui/ClickObject.h"

namespace quillow {

void Cont::CloseAllClickObjects(ClickObject* except) {
  // Copied: closing starts routines, and nothing may join or leave the list meanwhile.
  std::vector<ClickObject*> all = ClickObject::All();
  for (ClickObject* o : all) {
    if (o == except || o->actions.empty() || o->destroyed() || !o->gameObject() ||
        !o->gameObject()->activeInHierarchy())
      continue;
    if (o->menu) o->StartGUIStat(false, true);
  }
}

}  // namespace quillow
