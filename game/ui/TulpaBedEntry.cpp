/*
 * Looks the bed up by its path on each update and hides or shows one entry of its click menu,
 * following what the bed says it offers.
 */
#include "game/ui/TulpaBedEntry.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/room/bed.h"
#include "game/ui/ClickObject.h"

namespace quillow {

void TulpaBedEntry::Configure(const nlohmann::json& fields) {
  bedPath = fields.value("bed", bedPath);
  entry = fields.value("entry", entry);
}

void TulpaBedEntry::Update() {
  engine::GameObject* o = engine::GameObject::FindByPath(bedPath);
  if (!o) return;
  auto* b = o->GetComponent<bed>();
  auto* menu = o->GetComponent<ClickObject>();
  // An index outside the menu leaves it untouched.
  if (!b || !menu || entry < 0 || size_t(entry) >= menu->actions.size()) return;
  menu->actions[size_t(entry)].hide = !b->TulpaDialogOffered();
}

}  // namespace quillow
