// The shop carousel on screen: the top buttons (or the cheat menu), the row of tiles with
// names and prices, the open item with its description and action, the back button, the
// slide to the open item and the drag. Sizes are multiples of the interface unit g.
#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/economy/PC.h"
#include "game/economy/ShopScreen.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ScreenCentre.h"
#include "game/ui/ScrollController.h"

namespace quillow {

using engine::Color;
using engine::Rect;

namespace {

constexpr float kTile = 1.25f;       // a tile's side
constexpr float kPitch = 1.3f;       // from one tile to the next
constexpr float kRowTop = 0.875f;    // the row's top above the middle
constexpr float kOpenShift = 0.65f;  // the open item rests this far right of its place
const Color kStatusColor{1, 0.45f, 0, 1};

std::string NameOf(const ShopItem& s) { return s.nameNum != 0 ? Localization::GetText(s.nameNum) : s.name; }

// No message is open over the shop.
bool NoMessage(const GUIManager* gui) { return !gui || gui->helpText[0].empty(); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Every frame

void ShopScreen::Frame(float dt) {
  Cont* c = cont();
  GUIManager* gui = GUIManager::use();
  if (!scrollController) scrollController = std::make_shared<ScrollController>();
  // The carousel slides to the open item, or follows the drag.
  if (openItem > 0 && (openMainItem > 0 || openOrder)) {
    const float target = lineTarget - kOpenShift;
    const float step = 5 * dt;
    line = std::abs(target - line) <= step ? target : line + std::copysign(step, target - line);
  } else if (gui && gui->shop && NoMessage(gui)) {
    line = scrollController->Scroll(0, line, {0, std::max(lineLimit, 0.0f)}, 7, false);
  }
  // Where the row stood when the finger went down: a drag that moved it is no tap on a tile.
  if (engine::Input::GetMouseButtonDown(0) || !(engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)))
    lineAtPress_ = line;
  // The message that hid the shop is closed: back to the shop while still at the computer.
  if (hideShop && NoMessage(gui)) {
    if (c && c->player && c->player->cAction == 2) c->player->Shop(true);
    hideShop = false;
  }
}

// ---------------------------------------------------------------------------------------
// Drawing

void ShopScreen::OnGUI() {
  GUIManager* gui = GUIManager::use();
  Cont* c = cont();
  if (!gui || !c || !gui->shop || !NoMessage(gui)) return;
  const float g = GUIManager::guiX;
  engine::Gui& ui = Gui();
  const std::shared_ptr<engine::GUISkin> menuSkin = ui.skin;
  engine::GUIStyle label = gui->skin ? gui->skin->label : engine::GUIStyle{};
  engine::GUIStyle button = gui->skin ? gui->skin->button : engine::GUIStyle{};
  label.fontSize = int(g * 14 / 100);
  button.fontSize = int(g * 14 / 100);
  const float mx = HalfW(), my = HalfH();
  if (ch == 11) {
    // 1. The cheat menu.
    ui.Label({mx - 1.5f * g, my - 2.2f * g, 3 * g, 0.4f * g}, "Cheats:", label);
    float y = my - 1.75f * g;
    for (const ShopCheat& entry : cheat) {
      if (ui.Button({mx - 1.5f * g, y, 3 * g, 0.4f * g},
                    entry.nameNum != 0 ? Localization::GetText(entry.nameNum) : entry.name, button) &&
          !entry.message.empty())
        c->gameObject()->SendMessage(entry.message, entry.messageNum);
      y += 0.45f * g;
    }
  } else {
    // 2. The bought-items and ordered-items buttons, then the carousel.
    button.fontSize = int(g * 20 / 100);
    for (int v = 1; v <= 2; ++v) {
      const Rect r{v == 1 ? mx - 1.65f * g : mx + 0.05f * g, my - 2.1f * g, 1.6f * g, 0.5f * g};
      if (ui.Button(r, Localization::GetText(v == 1 ? 131 : 132), button)) {
        GetOrder(v);
        CheatActivate(v == 1);
        lineTarget = 0;
        openMainItem = 0;
        openItem = 0;
        openOrder = true;
      }
    }
    int dcu = 0;
    if (!openOrder && openMainItem > 0 && size_t(openMainItem - 1) < item_.size())
      dcu = item_[size_t(openMainItem - 1)].diffCUse;
    ShopRenderer(Tiles(), dcu);
  }
  // 3. The back button at the bottom right (a desktop window has no safe area to keep clear).
  ui.skin = menuSkin;
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  if (NoMessage(gui) && ui.Button({W - 1.7f * g, H - 0.7f * g, 1.5f * g, 0.5f * g}, Localization::GetText(81), button))
    ShopBack();
}

void ShopScreen::ShopRenderer(const std::vector<Tile>& tiles, int dcu) {
  GUIManager* gui = GUIManager::use();
  engine::Gui& ui = Gui();
  const float g = GUIManager::guiX;
  const float mx = HalfW(), my = HalfH();
  const float top = my - kRowTop * g;
  const bool nothingOpen = openItem == 0;
  const int model = Model();
  engine::GUIStyle label = gui && gui->skin ? gui->skin->label : engine::GUIStyle{};
  label.fontSize = int(g * 14 / 100);
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.wordWrap = true;
  // A tile is pressed anywhere on it; its name sits at its top over the picture.
  engine::GUIStyle tileStyle = label;
  tileStyle.alignment = engine::TextAnchor::UpperCenter;
  tileStyle.background = nullptr;
  if (tiles.empty()) {
    ui.Label({mx - 1.5f * g, top, 3 * g, kTile * g}, Localization::GetText(130), label);
    return;
  }
  // The scroll range; a short list does not scroll.
  if (nothingOpen) {
    if (tiles.size() > 2) {
      lineLimit = float(tiles.size() - 2);
      if (shop.size() > 3 && shop[3])
        ui.DrawTexture({mx - 0.375f * g, my + (model == 4 ? 2.1f : 1.1f) * g, 0.75f * g, 0.75f * g}, shop[3]);
    } else {
      lineLimit = 0;
      line = 0;
    }
  }
  const float wholeUpTo = mx + (0.3f + (model != 0 ? 0.2f : 0.0f)) * g;
  for (size_t k = 0; k < tiles.size(); ++k) {
    const Tile& tile = tiles[k];
    const bool open = openItem == tile.position;
    if (!nothingOpen && !open) continue;
    const float x = mx - g + kPitch * g * (float(k) - line);
    if (nothingOpen && x < mx - 1.675f * g) continue;
    float width = kTile * g;
    if (x > wholeUpTo) {
      if (x > mx + 1.7f * g) continue;
      width = std::min(width, mx + 1.6f * g - x);  // cut where the row ends
      if (width <= 0) continue;
    }
    const Rect r{x, top, width, kTile * g};
    const ShopItem& s = *tile.item;
    // The picture inside the tile; pressing the tile opens it.
    const float dx = s.texDiff * g, dy = s.texDiffY * g;
    if (shop.size() > 4 && shop[4]) ui.DrawTexture(r, shop[4]);
    if (const engine::TexturePtr& picture = Picture(s.tex))
      ui.DrawTexture({x + dx, top + dy, std::max(width - 2 * dx, 0.0f), kTile * g - 2 * dy}, picture,
                     engine::ScaleMode::ScaleToFit);
    if (ui.Button(r, NameOf(s), tileStyle) && NoMessage(gui) && std::abs(line - lineAtPress_) < 0.05f)
      PressTile(tile, int(k));
    // Its status on the price tag.
    if (tile.saved && s.price > 0) {
      std::string status;
      if (tile.saved->s)
        status = Localization::GetText(131);
      else if (tile.saved->o)
        status = Localization::GetText(132);
      else
        status = std::to_string(s.price) + Localization::Space() + Localization::CurrencySymbol();
      const Rect tag{x, top + kTile * g - 0.3f * g, width, 0.3f * g};
      if (shop.size() > 1 && shop[1]) ui.DrawTexture(tag, shop[1]);
      engine::GUIStyle price = label;
      price.textColor = kStatusColor;
      ui.Label(tag, status, price);
    }
    if (open && line <= lineTarget - kOpenShift + 0.01f && line >= lineTarget - kOpenShift - 0.01f)
      DrawOpenItem(tile, dcu, x, top);
  }
  // The left edge of the carousel.
  const float edge = (model == 0 ? 0.675f : 1.0f) * g;
  if (shop.size() > 2 && shop[2]) ui.DrawTexture({mx - g - edge, top - 0.05f * g, edge, kTile * g + 0.1f * g}, shop[2]);
}

void ShopScreen::DrawOpenItem(const Tile& tile, int dcu, float x, float top) {
  GUIManager* gui = GUIManager::use();
  Cont* c = cont();
  engine::Gui& ui = Gui();
  const float g = GUIManager::guiX;
  const ShopItem& s = *tile.item;
  engine::GUIStyle label = gui && gui->skin ? gui->skin->label : engine::GUIStyle{};
  label.fontSize = int(g * 14 / 100);
  label.wordWrap = true;
  engine::GUIStyle button = gui && gui->skin ? gui->skin->button : engine::GUIStyle{};
  button.fontSize = int(g * 14 / 100);
  const std::string about = s.aboutNum != 0 ? Localization::GetText(s.aboutNum) : s.about;
  const float left = x + (kTile + 0.1f) * g;
  ui.Label({left, top, 2.2f * g, kTile * g - 0.1f * g}, about, label);
  const Rect action{left, top + kTile * g - 0.05f * g, 1.6f * g, 0.45f * g};
  const Item* saved = tile.saved;
  if (saved && !saved->s && s.price > 0) {
    if (saved->o) {
      if (ui.Button(action, Localization::GetText(106), button)) {
        gui->SetText(Localization::GetText(106), OrderText(s.nameNum, saved->t));
        CloseShop();
      }
    } else if (ui.Button(action, Localization::GetText(129), button)) {
      Buy(tile.group, tile.index);
    }
    return;
  }
  const int inUse =
      c && c->data.shop && size_t(tile.group) < c->data.shop->size() ? (*c->data.shop)[size_t(tile.group)].cUse : 0;
  if (openOrder || dcu + tile.position != inUse) {
    if (ui.Button(action, Localization::GetText(82), button)) UseItem(tile.group, tile.index);
  } else if (tile.group == 2 && tile.index == 1) {
    // The second computer is upgraded where it stands.
    if (ui.Button(action, Localization::GetText(312), button) && c && c->pc &&
        !c->pc->gameObject()->SendMessage("UpgradeEvent", 0, false))
      gui->NotInTheGameYet("UpgradeEvent");
  }
}

// ---------------------------------------------------------------------------------------
// Presses

void ShopScreen::PressTile(const Tile& tile, int visibleIndex) {
  Cont* c = cont();
  if (!c) return;
  const ShopItem& s = *tile.item;
  if (!s.message.empty()) {
    engine::GameObject* target =
        s.cont.empty() ? (c->pc ? c->pc->gameObject() : nullptr) : engine::GameObject::Find(s.cont);
    if (!s.cont.empty()) CloseShop();
    if (target) target->SendMessage(s.message, 0);
    return;
  }
  if (s.eventNum != 0) {
    SetEventPrice(s.eventNum, tile.group, openMainItem > 0 ? tile.index : 0);
    CloseShop();
    c->EventStart(s.eventNum);
    hideShop = true;
    return;
  }
  if (!openOrder && openMainItem == 0) {
    SetCategory(tile.group + 1);
    line = 0;
    return;
  }
  openItem = tile.position;
  lineTarget = float(visibleIndex);
}

const engine::TexturePtr& ShopScreen::Picture(const std::string& name) {
  static const engine::TexturePtr none;
  if (name.empty()) return none;
  auto [it, added] = pictures_.try_emplace(name);
  if (added) it->second = TextureNamed(name);
  return it->second;
}

void ShopScreen::SetEventPrice(int v, int mi, int i) {
  GUIManager* gui = GUIManager::use();
  Cont* c = cont();
  if (!gui || !c || v < 0 || size_t(v) >= gui->actionEvents.size() || size_t(mi) >= item_.size()) return;
  auto& answers = gui->actionEvents[size_t(v)].event.answer;
  if (answers.empty()) return;
  const auto& entries = item_[size_t(mi)].item;
  if (size_t(i) >= entries.size()) return;
  const Item* saved = nullptr;
  if (c->data.shop && size_t(mi) < c->data.shop->size() && (*c->data.shop)[size_t(mi)].items &&
      size_t(i) < (*c->data.shop)[size_t(mi)].items->size())
    saved = &(*(*c->data.shop)[size_t(mi)].items)[size_t(i)];
  ChildEvent& answer = answers[0];
  answer.nameNum = 0;
  if (saved && saved->s)
    answer.name = Localization::GetText(i == (*c->data.shop)[size_t(mi)].cUse ? 399 : 400);
  else if (saved && saved->o)
    answer.name = Localization::GetText(132);
  else
    answer.name = Localization::GetText(129) + " (" + std::to_string(entries[size_t(i)].price) + " " +
                  Localization::GetText(234) + ")";
}

void ShopScreen::Buy(int mi, int i) {
  GUIManager* gui = GUIManager::use();
  if (!gui || size_t(mi) >= item_.size() || size_t(i) >= item_[size_t(mi)].item.size()) return;
  cBuy = {mi, i};
  CloseShop();
  const MainItem& category = item_[size_t(mi)];
  const ShopItem& s = category.item[size_t(i)];
  Localization* loc = Localization::use();
  const std::string lead = loc ? loc->TextTimer(category.leadTime, true) : std::to_string(int(category.leadTime));
  gui->Dialog(
      NameOf(s),
      FormatText(Localization::GetText(442), {"\n", std::to_string(s.price), lead, Localization::CurrencySymbol()}),
      "ContinueBuy", 0, "ResetText");
  hideShop = true;
}

void ShopScreen::ContinueBuy() {
  const auto [mi, i] = cBuy;
  // The question is answered once: a second answer finds nothing to buy.
  cBuy = {-1, -1};
  if (mi < 0 || size_t(mi) >= item_.size() || i < 0 || size_t(i) >= item_[size_t(mi)].item.size()) return;
  if (!PlaceOrder(mi, i)) {
    CloseShop();
    return;
  }
  GUIManager* gui = GUIManager::use();
  if (!gui) return;
  const MainItem& category = item_[size_t(mi)];
  Localization* loc = Localization::use();
  const std::string lead = loc ? loc->TextTimer(category.leadTime, true) : std::to_string(int(category.leadTime));
  gui->SetText(Localization::GetText(109), FormatText(Localization::GetText(110), {NameOf(category.item[size_t(i)])}) +
                                               "\n" + Localization::GetText(111) + " " + lead);
}

}  // namespace quillow
