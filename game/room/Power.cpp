#include "game/room/Power.h"

#include "engine/GameObject.h"
#include "game/controller/Cont.h"

namespace quillow {

bool PowerCut() {
  Cont* c = Cont::use();
  return c && c->data.lOff;
}

void SayNoPower() {
  // The menu manager beside the controller shows numbered errors.
  if (Cont* c = Cont::use()) c->gameObject()->SendMessage("Error", 426);
}

}  // namespace quillow
