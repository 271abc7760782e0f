// The mini-games on screen: the menu entry that starts a game, the camera's view of a run,
// the score line, the first move's hint arrow and the bin game's wind label.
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
#include "game/presentation/CameraCont.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void GameCont::EnableEntry(const GameClass& g) {
  ClickObject* click = g.bo ? g.bo->GetComponent<ClickObject>() : nullptr;
  if (!click || g.bn.empty() || g.bn[0] < 0 || size_t(g.bn[0]) >= click->actions.size()) return;
  MainActions& top = click->actions[size_t(g.bn[0])];
  if (g.bn.size() == 1) {
    top.enabled = g.stat;
  } else if (g.bn[1] >= 0 && size_t(g.bn[1]) < top.actions.size()) {
    top.actions[size_t(g.bn[1])].enabled = g.stat;
  }
}

void GameCont::SetView(glm::vec3 pos, glm::vec3 rot) {
  if (CameraCont* cam = CameraCont::use()) cam->CustomPos(pos, rot);
}

void GameCont::SetCurrentAction(int nameNum) {
  GUIManager* gui = GUIManager::use();
  if (!gui) return;
  if (nameNum)
    gui->SetAction(nameNum, 0);
  else
    gui->SetAction(std::string(), std::string());
}

void GameCont::ShowScoreLine(const std::string& line) {
  if (GUIManager* gui = GUIManager::use()) gui->helpText[2] = line;
}

bool GameCont::MessageOpen() const {
  GUIManager* gui = GUIManager::use();
  return gui && (!gui->helpText[0].empty() || !gui->helpText[1].empty());
}

void GameCont::DrawArrow() {
  if (!arrowGUI) return;
  const int h = engine::Screen::height();
  const float width = float(h / 16 * 9), height = float(h) / 2;
  const float top = (1.65f - std::min(fmTimer, 1.0f)) * float(h);
  engine::Color tint{1, 1, 1, 1};
  if (c) {
    const int phase = c->cTime == DayStat::Night ? 1 : 0;
    if (size_t(phase) < c->times.size()) tint = c->times[size_t(phase)].guiColor;
  }
  tint.a = fmTimer <= 1 ? 1 : 2 - fmTimer;
  engine::Gui& ui = engine::Engine::Get().gui();
  const engine::Color old = ui.color;
  ui.color = tint;
  ui.DrawTexture({(float(engine::Screen::width()) - width) / 2, top, width, height}, arrowGUI);
  ui.color = old;
}

void TrashGame::OnGUI() {
  GUIManager* gui = GUIManager::use();
  GameCont* gc = GameCont::use();
  if (!gui || !gc || gc->cGame != 0 || !gui->helpText[1].empty()) return;
  if (gObjs.size() < 2 || !gObjs[1]) return;
  const float g = GUIManager::guiX;
  gui->GUICurrent(gObjs[1]->transform.position(), {-0.25f * g, 0.1f * g});
  std::ostringstream label;
  label << " \u21D2 " << speed;
  engine::Engine::Get().gui().Label({gui->cCurrect.x, gui->cCurrect.y, 1.65f * g, 0.55f * g}, label.str(),
                                    gui->TextStyle);
}

}  // namespace quillow
