/*
 * Rewrites the hide flags of the configured bed entries on every update, from the bed's offer and
 * the shop data.
 */
#include "game/ui/BedMenuEntries.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/room/bed.h"
#include "game/ui/ClickObject.h"

namespace quillow {

void BedMenuEntries::Configure(const nlohmann::json& fields) {
  bedPath = fields.value("bed", bedPath);
  tulpaEntry = fields.value("tulpaEntry", tulpaEntry);
  if (auto it = fields.find("pillowEntries"); it != fields.end() && it->is_array()) it->get_to(pillowEntries);
}

void BedMenuEntries::Update() {
  engine::GameObject* o = engine::GameObject::FindByPath(bedPath);
  Cont* c = Cont::use();
  if (!o || !c) return;
  auto* b = o->GetComponent<bed>();
  auto* menu = o->GetComponent<ClickObject>();
  if (!b || !menu) return;
  auto entry = [menu](int i) {
    // An index outside the menu gives null, so the default tulpaEntry of -1 touches nothing.
    return i >= 0 && size_t(i) < menu->actions.size() ? &menu->actions[size_t(i)] : nullptr;
  };
  if (auto* e = entry(tulpaEntry)) e->hide = !b->TulpaDialogOffered();
  // Only the first shop record is looked at; with no records the pillow entries are hidden.
  const bool pillow = c->data.shop && !c->data.shop->empty() && (*c->data.shop)[0].cUse > 0;
  for (int i : pillowEntries)
    if (auto* e = entry(i)) e->hide = !pillow;
}

}  // namespace quillow
