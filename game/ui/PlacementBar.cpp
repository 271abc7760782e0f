/*
 * Connects the placing of posters and figures to the screen. Awake registers the bar as the
 * controller's decorScreen, through which the DecorScreen calls arrive, and OnDestroy withdraws
 * it. Those calls are passed on to the menu manager, the camera or the stored rack event, while
 * OnGUI reads the controller's current poster and figure indices on each pass and hands button
 * presses back to it. The bar keeps no state of its own.
 */
#include "game/ui/PlacementBar.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/GuiPictures.h"
#include "game/economy/PC.h"
#include "game/presentation/CameraCont.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void PlacementBar::Awake() {
  if (Cont* c = Cont::use()) c->decorScreen = this;
}

// Another bar may have registered itself since, so the pointer is cleared only while it still
// names this one.
void PlacementBar::OnDestroy() {
  Cont* c = Cont::use();
  if (c && c->decorScreen == this) c->decorScreen = nullptr;
}

void PlacementBar::ShowActionText(int textNum) {
  if (GUIManager* gm = GUIManager::use()) gm->SetAction(textNum, 0);
}

void PlacementBar::ClearActionText() {
  if (GUIManager* gm = GUIManager::use()) gm->SetAction(std::string{}, std::string{});
}

// The menu manager's counter, help and speed buttons test this flag; OnGUI below does not.
void PlacementBar::BlockButtons(bool v) {
  if (GUIManager* gm = GUIManager::use()) gm->blockButton = v;
}

// A zero position means no custom view, so a target exactly at the origin can't be requested.
// Other positions are paired with the start rotation of the first room, and without rooms the call
// falls back to zeros.
void PlacementBar::CameraView(glm::vec3 pos) {
  CameraCont* cam = CameraCont::use();
  Cont* c = Cont::use();
  if (!cam) return;
  if (pos == glm::vec3{0.0f} || !c || c->rooms.empty())
    cam->CustomPos(glm::vec3{0.0f}, glm::vec3{0.0f});
  else
    cam->CustomPos(pos, c->rooms[0].startRot);
}

bool PlacementBar::StatusShown() const {
  GUIManager* gm = GUIManager::use();
  return gm && gm->guiStat;
}

// Rewrites the first answer of the stored rack event from the state of the first item in shop
// group 14: s is tested before o, and if neither is set the answer shows the price.
void PlacementBar::SetRackAnswer() {
  GUIManager* gm = GUIManager::use();
  Cont* c = Cont::use();
  constexpr int kOffer = 34, kRack = 14;
  if (!gm || !c || size_t(kOffer) >= gm->actionEvents.size()) return;
  auto& answers = gm->actionEvents[size_t(kOffer)].event.answer;
  if (answers.empty()) return;
  ChildEvent& answer = answers[0];
  const Item* rack = nullptr;
  if (c->data.shop && size_t(kRack) < c->data.shop->size() && (*c->data.shop)[kRack].items &&
      !(*c->data.shop)[kRack].items->empty())
    rack = &(*c->data.shop)[kRack].items->front();
  // The answer outlives this call, so its colour is reset first; otherwise the grey of an earlier
  // call would stay on the other two texts.
  answer.nameNum = 0;
  answer.color = {1, 1, 1, 1};
  if (rack && rack->s) {
    answer.name = Localization::GetText(906);
    answer.color = {0.5f, 0.5f, 0.5f, 1};
  } else if (rack && rack->o) {
    answer.name = Localization::GetText(132);
  } else {
    int price = 0;
    // The price comes from the PC's item list, not the shop data read above, and stays 0 when that
    // list has no such entry.
    if (c->pc && size_t(kRack) < c->pc->item.size() && !c->pc->item[kRack].item.empty())
      price = c->pc->item[kRack].item[0].price;
    answer.name = Localization::GetText(129) + " (" + std::to_string(price) + " " + Localization::GetText(234) + ")";
  }
}

void PlacementBar::OnGUI() {
  Cont* c = Cont::use();
  GUIManager* gm = GUIManager::use();
  if (!c || !gm || !gm->helpText[0].empty()) return;
  const bool poster = c->cPoster != -1 && c->cPosterPlace != -1;
  const bool figure = c->cFigure != -1;
  if (!poster && !figure) return;
  engine::Gui& gui = engine::Engine::Get().gui();
  const float g = GUIManager::guiX;
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  const float s = gm->GetSafeArea();
  const engine::GUIStyle button = gm->skin ? gm->skin->button : engine::GUIStyle{};
  // apply, remove, [the rack offer,] back: side by side along the bottom
  const bool rackOffer = figure && !c->RackBought();
  const int count = rackOffer ? 4 : 3;
  // One g is left free at each end: with W 1000 and g 100, four buttons are 200 wide and three
  // about 267.
  const float w = (W - 2 * g) / float(count);
  float x = g;
  // Each call draws a button and moves x on, so the order of the calls is the order on screen.
  auto next = [&](int textNum) {
    const bool pressed = gui.Button({x, H - 0.5f * g - s, w, 0.5f * g}, Localization::GetText(textNum), button);
    x += w;
    return pressed;
  };
  if (next(3)) {
    if (poster)
      c->PosterApply();
    else
      c->FiguresApply();
    // The press may have changed the placement, so poster and figure are no longer relied on in
    // this pass.
    return;
  }
  if (next(61)) {
    if (poster)
      c->PosterRemove();
    else
      c->FigureRemove();
    return;
  }
  // Without the offer next isn't called and x stays put, so back takes the third slot.
  if (rackOffer && next(947)) {
    c->EventStart(34);
    return;
  }
  if (next(81)) {
    if (poster)
      c->StartCoroutine(c->Posters(-1, false));
    else
      c->FiguresBack();
    return;
  }
  if (!figure) return;
  // The arrows move the figure along the places.
  const engine::GUIStyle plain = gm->skinTr ? gm->skinTr->button : engine::GUIStyle{};
  const float y = H - 1.6f * g - s;
  if (c->cFigurePlace > 0 && gm->guiTex.size() > kArrowBack && gui.Button({0, y, g, g}, gm->guiTex[kArrowBack], plain))
    c->FigurePlaceNext(-1);
  if (c->cFigurePlace < c->GetFiguresMaxPlace() && gm->guiTex.size() > kArrowForward &&
      gui.Button({W - g, y, g, g}, gm->guiTex[kArrowForward], plain))
    c->FigurePlaceNext(1);
}

}  // namespace quillow
