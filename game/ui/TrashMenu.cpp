/*
 * Draws a fill bar and an information button under the trash can's menu and keeps the chute's
 * throw entry in step with the bag. Awake finds the components beside it, Start then hooks Render
 * into the can's click menu and looks up the chute, and Update refreshes the chute's first entry.
 * The fill is read from Cont whenever the menu is drawn.
 */
#include "game/ui/TrashMenu.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "game/controller/Cont.h"
#include "game/room/Trash.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GuiMetrics.h"

namespace quillow {

void TrashMenu::Awake() {
  trash_ = gameObject()->GetComponent<Trash>();
  can_ = gameObject()->GetComponent<ClickObject>();
}

void TrashMenu::Start() {
  if (trash_ && trash_->chute) chute_ = trash_->chute->GetComponent<ClickObject>();
  if (can_) can_->guiRender = [this](glm::vec2 at) { Render(at); };
}

void TrashMenu::Update() {
  // The chute's first entry throws the bag: offered while the bag is out.
  if (chute_ && trash_ && !chute_->actions.empty()) chute_->actions[0].enabled = trash_->BagOut();
}

void TrashMenu::Render(glm::vec2 at) {
  GUIManager* gui = GUIManager::use();
  Cont* c = Cont::use();
  if (!gui || !c) return;
  const float g = GUIManager::guiX;
  const float v = float(std::min(c->data.t, 100));
  int rows = 0;
  if (can_)
    for (const auto& a : can_->actions) rows += a.hide ? 0 : 1;
  // Hidden entries take no row: with two visible ones the bar starts three row pitches plus 0.1 g
  // below the anchor.
  const glm::vec2 bar{at.x + 0.05f * g, at.y + kMetrics.listRowPitch * g * float(rows + 1) + 0.1f * g};
  gui->ColorBar(v, 100, bar, engine::Engine::Get().gui().color.a,
                [](float value, float) { return Trash::BarColour(value); });
  if (gui->MiniButton({bar.x + 1.2f * g, bar.y - 0.05f * g}, "i", int(0.25f * g), {1, 1, 1, 1}, {1, 1, 1, 1}))
    trash_->gameObject()->SendMessage("TrashInfo");
}

}  // namespace quillow
