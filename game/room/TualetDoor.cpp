/*
 * Decides whether the first entry of a clickable object's menu may be chosen, from the player's
 * toilet stage read anew on each call.
 */
#include "game/room/TualetDoor.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"

namespace quillow {

void TualetDoor::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  clickObject = fields.value("clickObject", clickObject);
}

engine::GameObject* TualetDoor::LooksTarget() const {
  return clickObject.empty() ? gameObject() : engine::GameObject::FindByPath(clickObject);
}

std::vector<MenuEntryLook> TualetDoor::EntryLooks() const {
  Cont* c = Cont::use();
  MenuEntryLook look;
  look.index = 0;
  // Stage 0, or no controller or player, leaves the entry disabled.
  look.enabled = c && c->player && c->player->TualetStage() > 0;
  return {look};
}

}  // namespace quillow
