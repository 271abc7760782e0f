/*
 * Carries out the room's requests on the menu manager, the camera and the player. Each method
 * looks its target up at the moment of the call, so it does nothing, or answers false, while that
 * target does not exist. No state is kept here between calls.
 */
#include "game/ui/FurnishView.h"

#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/presentation/CameraCont.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"

namespace quillow {

FurnishView& FurnishView::Instance() {
  static FurnishView view;
  return view;
}

void FurnishView::ActionText(int n) {
  GUIManager* gui = GUIManager::use();
  if (!gui) return;
  // A number other than 0 replaces only the name and leaves the description; 0 clears both.
  gui->CurrentActionName = n != 0 ? Localization::GetText(n) : std::string();
  if (n == 0) gui->CurrentActionAbout.clear();
}

void FurnishView::CameraView(glm::vec3 pos) {
  CameraCont* cam = CameraCont::use();
  Cont* c = Cont::use();
  if (!cam) return;
  // The camera keeps the angle it rests at in the room it is in.
  glm::vec3 rot{5.0f, 0.0f, 0.0f};
  // A room index outside the list keeps the fallback angle above.
  if (c && c->cRoom >= 0 && size_t(c->cRoom) < c->rooms.size()) rot = c->rooms[size_t(c->cRoom)].startRot;
  cam->CustomPos(pos, rot);
}

void FurnishView::CameraView(glm::vec3 pos, glm::vec3 rot) {
  if (CameraCont* cam = CameraCont::use()) cam->CustomPos(pos, rot);
}

void FurnishView::ResetCameraView() {
  if (CameraCont* cam = CameraCont::use()) cam->CustomPos(glm::vec3{0.0f}, glm::vec3{0.0f});
}

void FurnishView::CameraToRoom(glm::vec3 startPos, glm::vec3 startRot, glm::vec2 camLimit, int camScroll) {
  if (CameraCont* cam = CameraCont::use()) {
    cam->sc.SetStartPos(startPos, startRot);
    cam->camLimit = camLimit;
    // Only 1 scrolls along z; any other value means x.
    cam->camScroll = camScroll == 1 ? CameraScroll::z : CameraScroll::x;
    // The start pose, limits and axis are stored first, so both updates work from the new room's
    // values.
    cam->UpdateScrollStat();
    cam->ResetCameraPos();
  }
}

bool FurnishView::CameraScrolls() const {
  CameraCont* cam = CameraCont::use();
  return cam && cam->scrollStat;
}

bool FurnishView::StatusShown() const {
  GUIManager* gui = GUIManager::use();
  return gui && gui->guiStat;
}

bool FurnishView::ButtonsBlocked() const {
  GUIManager* gui = GUIManager::use();
  return gui && gui->blockButton;
}

void FurnishView::CloseShop() {
  GUIManager* gui = GUIManager::use();
  // Leaving early when the shop is already closed keeps Shop(false) from reaching the player
  // twice.
  if (!gui || !gui->shop) return;
  gui->shop = false;
  if (Cont* c = Cont::use(); c && c->player) c->player->Shop(false);
}

void FurnishView::EventAnswerText(int event, int answer, int n) {
  GUIManager* gui = GUIManager::use();
  if (!gui || event < 0 || size_t(event) >= gui->actionEvents.size()) return;
  auto& answers = gui->actionEvents[size_t(event)].event.answer;
  if (answer < 0 || size_t(answer) >= answers.size()) return;
  // The literal name is cleared so that the number is the answer's only label.
  answers[size_t(answer)].nameNum = n;
  answers[size_t(answer)].name.clear();
}

}  // namespace quillow
