/*
 * Moves the trash bag between the can and the character. The "GetTrash" message takes the bag out,
 * Update then carries it beside the character, and DropBag ends the trip. The bagOut_ flag ties
 * these steps together: it blocks a second bag, hides the trash inside and tells CloseCan whether
 * closing is still wanted. The amount itself lives in the controller's data.t.
 */
#include "game/room/Trash.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"
#include "game/life/Player.h"
#include "game/room/ActionMenu.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

namespace {

// The clickable room thing on an object (its action menu's component).
engine::Component* ClickableOf(engine::GameObject* o) {
  ActionMenu* menu = o ? o->GetComponent<ActionMenu>() : nullptr;
  return menu ? &menu->component() : nullptr;
}

}  // namespace

void Trash::Configure(const nlohmann::json& fields) {
  ReadField(fields, "inside", insidePath_);
  ReadField(fields, "bag", bagPath_);
  ReadField(fields, "chute", chutePath_);
}

void Trash::Awake() {
  c = Cont::use();
  r = insidePath_.empty() ? nullptr : gameObject()->FindChild(insidePath_);
  pt = bagPath_.empty() ? nullptr : engine::GameObject::FindByPath(bagPath_);
  chute = chutePath_.empty() ? nullptr : engine::GameObject::FindByPath(chutePath_);
  if (pt) pt->SetActive(false);
  OnMessage("GetTrash", [this](const engine::MessageArg&) { GetTrash(); });
  OnMessage("TrashInfo", [this](const engine::MessageArg&) {
    if (Cont* cont = Cont::use()) cont->ShowMessage(Localization::GetText(377), InfoText(cont->data.t));
  });
}

void Trash::Update() {
  Cont* cont = Cont::use();
  if (!cont || !cont->loaded) return;
  // The first look waits for the controller to be loaded, because it depends on the saved amount.
  if (!shownAtStart_) {
    shownAtStart_ = true;
    ShowTrash();
  }
  // The bag goes where the character goes.
  if (bagOut_ && pt && cont->player) pt->transform.SetPosition(cont->player->transform().position() + handOffset);
}

void Trash::ShowTrash() {
  Cont* cont = Cont::use();
  if (r) r->SetActive(cont && cont->data.t > 0 && !bagOut_);
}

void Trash::GetTrash() {
  Cont* cont = Cont::use();
  if (!cont || bagOut_) return;
  if (cont->data.t <= 0) {
    cont->ShowMessage(Localization::GetText(377), Localization::GetText(386));
    return;
  }
  // Set before ShowTrash, which reads the flag to hide the trash inside.
  bagOut_ = true;
  if (pt) pt->SetActive(true);
  ShowTrash();
  StartCoroutine(CloseCan());
  engine::Log::Info("The trash bag is out of the can");
}

engine::Routine Trash::CloseCan() {
  // The can's menu fades out first; then the can takes no taps until the bag is gone.
  co_await engine::Seconds(0.5f);
  // If the bag was dropped during the wait, closing now would leave the can untappable after
  // DropBag had reopened it.
  if (!bagOut_) co_return;
  gameObject()->tag = "";
  if (engine::Component* co = ClickableOf(gameObject())) co->SetEnabled(false);
}

void Trash::DropBag() {
  bagOut_ = false;
  if (pt) pt->SetActive(false);
  gameObject()->tag = "Click";
  if (engine::Component* co = ClickableOf(gameObject())) co->SetEnabled(true);
  // DropBag does not change data.t, so the trash reappears here if the amount is still above 0.
  ShowTrash();
}

// Red rises over the first half, then green falls: 25 gives (0.5, 1, 0), 75 gives (1, 0.75, 0).
// Both formulas give (1, 1, 0) at 50, so there is no jump.
engine::Color Trash::BarColour(float v) {
  if (v <= 50) return {v / 50, 1, 0, 1};
  return {1, 1.5f - v / 100, 0, 1};
}

std::string Trash::InfoText(int t) { return FormatText(Localization::GetText(379), {std::to_string(t), "\n"}); }

}  // namespace quillow
