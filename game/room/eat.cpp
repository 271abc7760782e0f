#include "game/room/eat.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void eat::Configure(const nlohmann::json& fields) { coffee = fields.value("coffee", false); }

void eat::Awake() {
  OnMessage("Eat", [this](const engine::MessageArg&) { Choose(); });
}

void eat::Choose() {
  Cont* c = Cont::use();
  GUIManager* gui = GUIManager::use();
  if (!c || !gui || gui->shop || !gui->guiStat) return;
  if (coffee) {
    c->EventStart(3);
    return;
  }
  // Food in the room is eaten; otherwise the food choice opens (the food order flow).
  if (c->data.eat && c->data.eat->s && c->player && !c->player->eatStat) {
    c->data.eat->s = false;
    c->player->StartCoroutine(c->player->Eat());
    return;
  }
  c->gameObject()->SendMessage("EatSelect", 0, false);
}

}  // namespace quillow
