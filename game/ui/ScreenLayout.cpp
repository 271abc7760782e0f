// The fixed elements of the room screen, drawn by the menu manager every interface pass:
// the current action box, the counters, the text window or main menu, the night buttons
// and the menu/back button. Door indicators and the placement bar are drawn by their own
// subsystems through the helpers at the end of this file.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/GuiPictures.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/ui/DoorIndicators.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ScreenCentre.h"
#include "game/ui/SelectionBar.h"

namespace quillow {

using engine::Color;
using engine::Rect;

namespace {}  // namespace

void GUIManager::OnGUI() {
  if (!cont) return;
  DrawScreen();
}

void GUIManager::DrawScreen() {
  const float g = guiX;
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  const float s = GetSafeArea();
  // 1. The transparent skin is the base of the screen.
  Gui().skin = skinTr;
  Gui().color = colors[0];
  // 2. The current action.
  if (!CurrentActionName.empty()) DrawCurrentAction(s);
  // 3. Counters.
  DrawCounters(s);
  // 4. The caption of an item being previewed.
  if (!helpText[2].empty() && (windowSize < 6 || helpText[0].empty())) {
    engine::GUIStyle caption = TextStyle;
    caption.fontSize *= 2;
    caption.alignment = engine::TextAnchor::MiddleCenter;
    RenderWindow({HalfW() - 2 * g, s + 1.125f * g, 4 * g, 0.75f * g}, 0.75f, "");
    Gui().Label({HalfW() - 2 * g, s + 1.25f * g, 4 * g, g}, helpText[2], caption);
  }
  // 5. The text window or the main menu; else the room's own buttons.
  if (!helpText[0].empty()) {
    DrawTextWindow();
  } else if (menu) {
    RefreshSettingsColours();
    DrawMainMenu();
  } else if (!shop) {
    const auto& d = cont->data;
    nightButtons = (cont->cTime == DayStat::Night && cont->sleepStat) && !d.lamp && cont->cPoster == -1 && guiStat &&
                   cont->cRoom == 0;
    if (nightButtons) {
      if (cont->cTime == DayStat::Night &&
          Gui().Button({0, H - 0.5f * g - s, 2.2f * g, 0.5f * g}, Localization::GetText(175), skin->button))
        cont->NightVisionStatus = !cont->NightVisionStatus;
      if (Gui().Button({W - 2 * g, H - 0.5f * g - s, 2 * g, 0.5f * g}, Localization::GetText(176), skin->button))
        if (engine::GameObject* lampSwitch = engine::GameObject::Find("LampSwitch"))
          lampSwitch->SendMessage("Click", 0, false);
    }
    // What waits at the front door floats beside it.
    if (DoorEvents* doors = DoorEvents::use()) DrawDoorIndicators(*doors, *this, s);
  }
  // 6. The placement bar belongs to the room customisation; a previewed shop item adds
  // its use-or-buy button and arrows.
  downMenu = cont->cPoster != -1 || cont->cFigure != -1 || cont->cSI.Open();
  if (cont->cSI.Open()) DrawSelectionBar(*this, *cont, s);
  // 7. Top right.
  DrawTopRight(s);
}

void GUIManager::DrawCurrentAction(float s) {
  const float g = guiX;
  RenderWindow({HalfW() - g, s - 1.4f * g, 2 * g, 2 * g}, 0.75f, "");
  engine::GUIStyle name = TextStyle;
  name.alignment = engine::TextAnchor::MiddleCenter;
  Player* p = cont->player;
  const bool speed = p && (p->cAction2 == 1 || p->cAction2 == 8 || p->animal > 0);
  const float speedX = HalfW() + (p && p->cAction2 == 8 ? 0.5f : 0.45f) * g;
  // The name stays inside the box's visible part, between the help sign and the speed
  // button (it shrinks to fit).
  const float right = speed ? speedX - 0.05f * g : HalfW() + 0.9f * g;
  if (CurrentActionAbout.empty()) {
    const float left = HalfW() - 0.9f * g;
    Gui().Label({left, s + 0.1f * g, right - left, 0.45f * g}, CurrentActionName, name);
  } else {
    if (!blockButton && Gui().Button({HalfW() - 0.9f * g, s, 0.5f * g, 0.5f * g}, "", skinTr->button)) {
      ForceResetText();
      SetText(CurrentActionName, CurrentActionAbout);
      if (p && p->cAction2 == 1 && cont->data.speedTime <= 0) CreateSpeedButtons();
      if (p && p->cAction2 == 4)
        if (PC* pc = PC::use()) pc->GameAboutInfo();
    }
    if (guiTex.size() > kInfo) Gui().DrawTexture({HalfW() - g, s - 0.1f * g, 0.7f * g, 0.7f * g}, guiTex[kInfo]);
    const float left = HalfW() - 0.35f * g;
    Gui().Label({left, s + 0.1f * g, right - left, 0.45f * g}, CurrentActionName, name);
  }
  if (speed) DoubleButton({speedX, s + 0.05f * g}, (p->cAction2 == 1 || p->cAction2 == 8) ? 0 : p->animal);
}

void GUIManager::DrawCounters(float s) {
  const float g = guiX;
  const float W = float(engine::Screen::width());
  const auto& d = cont->data;
  const Color white{1, 1, 1, 1};
  Rect icon = s > 0 ? Rect{0.08f * g, 0.035f * g, 0.95f * g, 0.525f * g} : Rect{0, 0, g, 0.55f * g};
  // The amount keeps clear of the window's edge and shrinks to the space before the coin.
  RenderCurrency({-0.9f * g, -1.4f * g, 2 * g, 2 * g}, icon, 5, kMoney,
                 {icon.x + 0.08f * g, icon.y + 0.14f * g, 0.64f * g, 0.4f * g},
                 std::to_string(d.money) + Localization::Space() + Localization::CurrencySymbol(), white);
  RenderCurrency({-1.35f * g, 0.55f * g, 2 * g, 0.5f * g}, {0, 0.575f * g, 0.55f * g, 0.45f * g}, 4, kPill,
                 {0.05f * g, 0.69f * g, 0.25f * g, 0.4f * g}, std::to_string(d.nootrop), white);
  float y = 0.55f * g;
  if (backStat && d.mask && d.mask->c >= 1) {
    RenderCurrency({W - 0.65f * g, y, 2 * g, 0.5f * g}, {W - 0.5f * g, y - 0.025f * g, 0.45f * g, 0.45f * g}, 24, kMask,
                   {W - 0.52f * g, 0.725f * g, 0.5f * g, g}, std::to_string(d.mask->c), {0.25f, 0.25f, 0.25f, 1},
                   engine::FontStyle::Bold);
    y += 0.5f * g;
  }
  // One coin earned rises and fades over a second.
  if (s == 0 && plusRub > 0) {
    Color c = white;
    c.a = 0.5f * plusRub;
    Gui().color = c;
    Gui().Label({0.7f * g, g * (0.24f - 0.1f * plusRub), 0.9f * g, g}, "+1" + Localization::CurrencySymbol(),
                skinTr->label);
    Gui().color = colors[0];
  }
}

void GUIManager::DrawTopRight(float s) {
  const float g = guiX;
  const float W = float(engine::Screen::width());
  std::string label = Localization::GetText(backStatWithoutMenu ? 81 : 80);
  const bool dead = cont->player && cont->player->dead;
  if (!backStat || (shop && helpText[0].empty())) {
    if (dead && !menu &&
        Gui().Button({W - 1.525f * g, s + 0.025f * g, 1.5f * g, 0.5f * g}, Localization::GetText(266), skin->button)) {
      ForceResetText();
      menu = true;
      backStat = true;
      submenu = 0;
      submenu2 = 4;
      cont->StartCoroutine(cont->Sync(int(SyncMode::EnterMenu)));
    }
    return;
  }
  RenderWindow({W - 1.1f * g, -1.4f * g, 2 * g, 2 * g}, 0.75f, "");
  if ((menu || backButton) && !helpText[0].empty() && WindowOpened()) {
    glm::vec2 size = GetWindowSize(float(windowSize));
    float extra = windowSize < 9 ? 0 : float(windowSize - 8) * 0.25f * g;
    BackButton(size.x + extra);
  }
  if (Gui().Button({W - 1.025f * g, 0.025f * g - (s > 0 ? 0.04f * g : 0), g, 0.5f * g}, label, skin->button)) Back();
}

void GUIManager::RefreshSettingsColours() {
  if (submenu != -1 || menuButtons.empty()) return;
  auto& settings = menuButtons[0].submenu;
  if (settings.size() > 0)
    settings[0].textColor = engine::Engine::Get().audio().music().isPlaying() ? colors[1] : colors[0];
  if (settings.size() > 3) settings[3].textColor = cont->data.autoMode ? colors[1] : colors[0];
  // The account entry: white unlinked, green linked, light red while uploads fail.
  if (settings.size() > 4) settings[4].textColor = colors[size_t(cont->syncManager->AccountColorIndex())];
}

// ---------------------------------------------------------------------------------------
// Helpers other screens draw with

void GUIManager::RenderCurrency(Rect window, Rect icon, int eventNum, int iconIndex, Rect labelRect,
                                const std::string& label, Color labelColor, engine::FontStyle style, float alpha) {
  if (window.x != 0 || window.y != 0 || window.width != 0 || window.height != 0)
    RenderWindow(window, 0.75f * alpha, "");
  if (eventNum != 0 && !blockButton && Gui().Button(icon, "", skinTr->button)) {
    ForceResetText();
    cont->EventStart(eventNum);
  }
  if (size_t(iconIndex) < guiTex.size()) Gui().DrawTexture(icon, guiTex[size_t(iconIndex)]);
  engine::GUIStyle text = skinTr->label;
  text.fontStyle = style;
  Color c = labelColor;
  c.a *= alpha;
  Color before = Gui().color;
  Gui().color = c;
  Gui().Label(labelRect, label, text);
  Gui().color = before;
}

bool GUIManager::MiniButton(glm::vec2 pos, const std::string& text, int fontSize, Color textColor, Color background,
                            engine::TexturePtr texture) {
  const float g = guiX;
  Rect square{pos.x, pos.y, 0.4f * g, 0.4f * g};
  SetCGUIColor(Gui().color.a);
  Gui().color = Gui().color * background;
  if (guiTex.size() > kMiniButton) Gui().DrawTexture(square, guiTex[kMiniButton]);
  bool pressed;
  engine::GUIStyle style = skinTr->button;
  style.fontSize = fontSize;
  style.textColor = textColor;
  if (texture)
    pressed = Gui().Button({pos.x + 0.025f * g, pos.y + 0.025f * g, 0.35f * g, 0.35f * g}, texture, style);
  else
    pressed = Gui().Button(square, text, style);
  SetCGUIColor(Gui().color.a);
  return pressed;
}

void GUIManager::DoubleButton(glm::vec2 pos, int stat) {
  const auto& d = cont->data;
  float running = stat == 0 ? d.speedTime : (d.a && size_t(stat) <= d.a->size() ? (*d.a)[size_t(stat - 1)].sp : 0.0f);
  Color text;
  std::string label;
  if (running > 0) {
    label = "X2";
    text = {1, 0.72f, 0, Gui().color.a};
  } else {
    label = "X1";
    text = cont->cTime == DayStat::Day ? Color{0.9f, 0.9f, 0.9f, 0.9f} : Gui().color;
  }
  if (MiniButton(pos, label, skin->button.fontSize, text, colors[0]) && !blockButton) {
    if (stat == 0 && running <= 0) cont->EventStart(3);
    // The pet being played with: its food when the boost is over, else how long it lasts.
    if (stat > 0) {
      if (running <= 0)
        cont->FeedAnimalMenu(stat);
      else
        cont->ErrorFeed(stat - 1);
    }
  }
}

void GUIManager::ColorBar(float t, float m, glm::vec2 pos, float alpha, const CSDelegate& colour) {
  const float g = guiX;
  Color c = colour(t, m) * currectColor;
  c.a = alpha;
  guiColor = c;
  Gui().color = c;
  if (!guiTex.empty())
    Gui().DrawTextureWithTexCoords({pos.x, pos.y, 1.1f * g, 0.3f * g}, guiTex[kNeedBar], {1 - t / m, 0, 1, 1});
  Color back = currectColor;
  back.a = guiColor.a;
  Gui().color = back;
}

void GUIManager::GUICurrent(glm::vec3 world, glm::vec2 offset) {
  engine::Camera* camera = engine::Camera::main();
  const glm::vec3 p = camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f);
  cCurrect = glm::vec2(p.x, p.y) + offset;
}

}  // namespace quillow
