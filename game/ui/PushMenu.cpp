/*
 * Carries the reminder controller's wishes into the settings menu. Awake installs a callback on
 * PushController, which finds the current PushMenu and has Apply copy the hidden flags and colours
 * into the matching entries.
 */
#include "game/ui/PushMenu.h"

#include "game/controller/Cont.h"
#include "game/device/PushController.h"
#include "game/ui/GUIManager.h"

namespace quillow {

// The callback captures nothing, so it can't hold a destroyed menu. It relies on PushMenu sitting
// on the controller's own game object, and nothing is installed if no controller exists yet.
void PushMenu::Awake() {
  if (PushController* p = PushController::use())
    p->MenuChanged = [](const PushMenuLooks& looks) {
      // The menu of the moment: the scene may have been built again since.
      if (PushController* now = PushController::use())
        if (auto* menu = now->gameObject()->GetComponent<PushMenu>()) menu->Apply(looks);
    };
}

void PushMenu::Apply(const PushMenuLooks& looks) {
  GUIManager* gui = GUIManager::use();
  Cont* c = Cont::use();
  if (!gui || !c || gui->menuButtons.empty()) return;
  // An index outside the palette, such as -1, gives white.
  auto color = [&](int n) {
    return n >= 0 && size_t(n) < c->colors.size() ? c->colors[size_t(n)] : engine::Color{1, 1, 1, 1};
  };
  for (MenuAction2& entry : gui->menuButtons[0].submenu) {
    if (entry.message != kEntry) continue;
    entry.hide = looks.entryHidden;
    entry.textColor = color(looks.entryColor);
    for (PlayerAction& sub : entry.submenu) {
      if (sub.message == "ChangeLocalPush") {
        sub.hide = looks.localHidden;
        sub.textColor = color(looks.localColor);
      } else if (sub.message == "ChangeTelegramPush") {
        sub.hide = looks.telegramHidden;
        sub.textColor = color(looks.telegramColor);
      }
    }
  }
}

}  // namespace quillow
