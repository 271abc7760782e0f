// The tutorial: its pages are events of the menu manager, advanced by their answers.
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"

namespace quillow {

void Cont::Tutorial() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  gui->tutorialNum += 1;
  if (size_t(gui->tutorialNum) >= gui->tutorial.size()) {
    TutorialEnd();
    return;
  }
  gui->tutorial[size_t(gui->tutorialNum)].Start();
  gui->SelectedName = gui->tutorialNum == 0 ? NameSelectionType::PlayerName : NameSelectionType::None;
}

void Cont::RestartTutorial() {
  TextWindow* gui = TextWindow::Get();
  if (!gui || gui->tutorial.size() < 2) return;
  gui->tutorialNum = 1;
  gui->tutorial[1].Start();
}

void Cont::TutorialEnd() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  gui->tutorialNum = -1;
  gui->ForceResetText();
  // A new game then asks how fast the needs fall; the choice sets them up.
  if (firstLoaded) OpenDiffMenu();
}

}  // namespace quillow
