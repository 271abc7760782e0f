#include "game/room/eat.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"

namespace quillow {

void eat::Configure(const nlohmann::json& fields) { coffee = fields.value("coffee", false); }

void eat::Awake() {
  OnMessage("Eat", [this](const engine::MessageArg&) { Choose(); });
}

void eat::Choose() {
  Cont* c = Cont::use();
  TextWindow* gui = TextWindow::Get();
  DoorEvents* doors = DoorEvents::use();
  if (!c || !gui || !doors || gui->shop || !gui->guiStat) return;
  if (coffee) {
    c->EventStart(3);
    return;
  }
  const Item* food = c->data.eat ? &*c->data.eat : nullptr;
  // Food on the table: the question whether to eat it (which may refuse).
  if (food && food->s) {
    if (!c->player || !c->player->EatStat()) doors->EatEvent(c->data.cEat, 82);
    return;
  }
  // Food on its way: where it is. Nothing coming: every kind to choose from.
  if (food && food->o)
    doors->EatOrder(0);
  else
    doors->EatMenu();
}

}  // namespace quillow
