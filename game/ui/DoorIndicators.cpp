// The front door's indicators on screen, over it for a knock, a food order, a parcel and a
// loan, grey while they run; a tap on one answers for it.
#include "game/ui/DoorIndicators.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/GuiPictures.h"
#include "game/events/DoorEvents.h"
#include "game/events/EventsCont.h"
#include "game/room/door.h"
#include "game/ui/GUIManager.h"

namespace quillow {

// Each kind of indicator reads its own record, and the ones that apply stack downward from a point
// near the door. The position GUICurrent leaves in gui.cCurrect is shared by the rows below, so it
// must be called before them.
void DrawDoorIndicators(DoorEvents& doors, GUIManager& gui, float s) {
  Cont* c = Cont::use();
  if (!c || !doors.DoorStat(false) || gui.dailyTasksOpen || gui.platformOverlay) return;
  door* front = doors.FrontDoor();
  if (!front) return;
  const float g = GUIManager::guiX;
  const float W = float(engine::Screen::width());
  gui.GUICurrent(front->transform().position(), {-0.2f * g, 2.5f * g});
  engine::Gui& ui = engine::Engine::Get().gui();
  const engine::Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  const GameData& d = c->data;
  // Counts the rows drawn so far, each 0.4 units lower than the last, so an absent indicator
  // leaves no gap.
  int i = 0;
  // Returns whether the indicator was pressed; running ones are grey and unclamped.
  auto indicator = [&](float x, const engine::TexturePtr& tex, bool running) {
    // An indicator at or past the right edge is not drawn and takes no row.
    if (!(x < W)) return false;
    ui.color = running ? grey : white;
    const engine::Rect r{x, s + gui.cCurrect.y + 0.4f * g * float(i), 0.35f * g, 0.35f * g};
    ++i;
    const bool pressed = gui.skinTr ? ui.Button(r, tex, gui.skinTr->button) : ui.Button(r, tex);
    ui.color = white;
    return pressed;
  };
  // An index past the end of guiTex gives an empty texture instead of an out-of-range read.
  auto tex = [&](size_t n) { return n < gui.guiTex.size() ? gui.guiTex[n] : engine::TexturePtr(); };
  const float clamped = std::min(gui.cCurrect.x, W - 0.45f * g);
  if (d.doorEvent != 0) {
    // knockPingPong runs from 0 to 0.1, so the icon shakes left by at most 0.1 units; from the
    // left limit of 0.1 units it just reaches the screen's edge.
    const float x = std::clamp(gui.cCurrect.x, 0.1f * g, W - 0.45f * g) - gui.knockPingPong * g;
    if (indicator(x, tex(kKnock), false))
      if (EventsCont* events = EventsCont::use()) events->DoorKnockText();
  }
  if (d.eat && d.eat->o) {
    // While t is above 0 the tap only goes to EatOrder(0); once it has run out, the tap clicks the
    // door itself.
    const bool running = d.eat->t > 0;
    if (indicator(running ? gui.cCurrect.x : clamped, doors.foodIcon ? doors.foodIcon : tex(kOrder), running)) {
      if (running)
        doors.EatOrder(0);
      else
        front->gameObject()->SendMessage("Click", 0, false);
    }
  }
  if (c->CurrentOrder.o) {
    const bool running = c->CurrentOrder.t > 0;
    if (indicator(running ? gui.cCurrect.x : clamped, tex(kOrder), running)) {
      if (running)
        c->COrderInfo();
      else
        front->gameObject()->SendMessage("Click", 0, false);
    }
  }
  // A loan record with num 0 counts as no loan.
  if (d.loan && d.loan->num != 0) {
    const bool running = d.loan->t > 0;
    if (indicator(running ? gui.cCurrect.x : clamped, tex(kLoan), running)) {
      if (running)
        doors.Loan();
      else
        front->gameObject()->SendMessage("Click", 0, false);
    }
  }
  ui.color = white;
}

}  // namespace quillow
