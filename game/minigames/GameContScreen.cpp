// The mini-games on screen, as the rules set them: the menu entry that starts a game, the
// camera's view of a run, the current action and the score line.
#include <string>

#include "engine/GameObject.h"
#include "game/controller/TextWindow.h"
#include "game/minigames/GameCont.h"
#include "game/room/ActionMenu.h"
#include "game/room/RoomView.h"

namespace quillow {

void GameCont::EnableEntry(const GameClass& g) {
  ActionMenu* click = g.bo ? g.bo->GetComponent<ActionMenu>() : nullptr;
  if (!click || g.bn.empty() || g.bn[0] < 0 || size_t(g.bn[0]) >= click->actions.size()) return;
  MainActions& top = click->actions[size_t(g.bn[0])];
  if (g.bn.size() == 1) {
    top.enabled = g.stat;
  } else if (g.bn[1] >= 0 && size_t(g.bn[1]) < top.actions.size()) {
    top.actions[size_t(g.bn[1])].enabled = g.stat;
  }
}

void GameCont::SetView(glm::vec3 pos, glm::vec3 rot) {
  if (RoomView* view = RoomView::Get()) view->CameraView(pos, rot);
}

void GameCont::SetCurrentAction(int nameNum) {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  if (nameNum)
    gui->SetAction(nameNum, 0);
  else
    gui->SetAction(std::string(), std::string());
}

void GameCont::ShowScoreLine(const std::string& line) {
  if (TextWindow* gui = TextWindow::Get()) gui->helpText[2] = line;
}

bool GameCont::MessageOpen() const {
  TextWindow* gui = TextWindow::Get();
  return gui && (!gui->helpText[0].empty() || !gui->helpText[1].empty());
}

}  // namespace quillow
