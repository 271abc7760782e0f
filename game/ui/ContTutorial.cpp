// The tutorial: its pages are events of the menu manager, advanced by their answers.
#include "engine/Log.h"
#include "game/core/Cont.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void Cont::Tutorial() {
  GUIManager* gui = GUIManager::use();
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
  GUIManager* gui = GUIManager::use();
  if (!gui || gui->tutorial.size() < 2) return;
  gui->tutorialNum = 1;
  gui->tutorial[1].Start();
}

void Cont::TutorialEnd() {
  GUIManager* gui = GUIManager::use();
  if (!gui) return;
  gui->tutorialNum = -1;
  gui->ForceResetText();
  // A new game then asks how fast the needs fall; the choice sets them up.
  if (firstLoaded) OpenDiffMenu();
}

}  // namespace quillow
