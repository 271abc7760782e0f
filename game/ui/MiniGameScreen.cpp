// The mini-games on screen: the first move's hint arrow and the bin game's wind label.
#include "game/ui/MiniGameScreen.h"

#include <algorithm>
#include <sstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/GameData.h"
#include "game/minigames/GameCont.h"
#include "game/minigames/TrashGame.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void DrawFirstMoveArrow(GameCont& game) {
  if (!game.arrowGUI) return;
  const int h = engine::Screen::height();
  // The division comes first and is done in whole numbers: a height of 1080 gives 67 * 9 = 603
  // wide and 540 high.
  const float width = float(h / 16 * 9), height = float(h) / 2;
  // At timer 0 the top lies at 1.65 screen heights, below the edge; at 1 it has risen to 0.65 and
  // stays there for larger values.
  const float top = (1.65f - std::min(game.fmTimer, 1.0f)) * float(h);
  engine::Color tint{1, 1, 1, 1};
  if (game.c) {
    const int phase = game.c->cTime == DayStat::Night ? 1 : 0;
    if (size_t(phase) < game.c->times.size()) tint = game.c->times[size_t(phase)].guiColor;
  }
  // Opaque up to 1, then fading in a straight line: 1.5 gives 0.5 and 2 gives 0.
  tint.a = game.fmTimer <= 1 ? 1 : 2 - game.fmTimer;
  engine::Gui& ui = engine::Engine::Get().gui();
  // The colour belongs to the shared Gui, so it is put back after the texture.
  const engine::Color old = ui.color;
  ui.color = tint;
  ui.DrawTexture({(float(engine::Screen::width()) - width) / 2, top, width, height}, game.arrowGUI);
  ui.color = old;
}

void DrawWindLabel(TrashGame& game) {
  GUIManager* gui = GUIManager::use();
  GameCont* gc = GameCont::use();
  // The label gives way to any text in helpText[1], and appears only in game 0.
  if (!gui || !gc || gc->cGame != 0 || !gui->helpText[1].empty()) return;
  if (game.gObjs.size() < 2 || !game.gObjs[1]) return;
  const float g = GUIManager::guiX;
  // GUICurrent leaves its result in `cCurrect`, so it must run before the label reads that
  // position.
  gui->GUICurrent(game.gObjs[1]->transform.position(), {-0.25f * g, 0.1f * g});
  std::ostringstream label;
  label << " \u21D2 " << game.speed;
  engine::Engine::Get().gui().Label({gui->cCurrect.x, gui->cCurrect.y, 1.65f * g, 0.55f * g}, label.str(),
                                    gui->TextStyle);
}

}  // namespace quillow
