// The shop carousel's rules: which list is shown, opening and closing its views, the lists
// of bought and ordered items, using an item and ordering one.
#include "game/economy/ShopScreen.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/data/ContentReaders.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/events/ScrollController.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

namespace {

// The saved record of item i of category g, when the save has one.
Item* SavedItem(Cont* c, int g, int i) {
  if (!c || !c->data.shop || g < 0 || size_t(g) >= c->data.shop->size() || i < 0) return nullptr;
  auto& items = (*c->data.shop)[size_t(g)].items;
  if (!items || size_t(i) >= items->size()) return nullptr;
  return &(*items)[size_t(i)];
}

bool SavedCategory(Cont* c, int g) { return c && c->data.shop && g >= 0 && size_t(g) < c->data.shop->size(); }

}  // namespace

ShopScreen::ShopScreen(std::vector<MainItem>& catalogue) : item_(catalogue) {}

ShopScreen::~ShopScreen() = default;

void ShopScreen::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("shop"); it != fields.end() && it->is_array()) {
    shop.clear();
    for (const auto& name : *it) shop.push_back(name.is_string() ? TextureNamed(name.get<std::string>()) : nullptr);
  }
  if (auto it = fields.find("cheat"); it != fields.end() && it->is_array()) {
    cheat.clear();
    for (const auto& e : *it)
      cheat.push_back({e.value("name", std::string{}), e.value("nameNum", 0), e.value("message", std::string{}),
                       e.value("messageNum", 0)});
  }
  if (auto it = fields.find("cheatSequence"); it != fields.end() && it->is_array()) {
    cheatSequence.clear();
    for (const auto& press : *it) cheatSequence.push_back(press.is_boolean() && press.get<bool>());
  }
}

Cont* ShopScreen::cont() const { return Cont::use(); }

int ShopScreen::Model() const {
  Cont* c = cont();
  return c && c->data.shop && c->data.shop->size() > 2 ? (*c->data.shop)[2].cUse : 0;
}

// ---------------------------------------------------------------------------------------
// The list shown

int ShopScreen::ListLength() const {
  if (openOrder) return int(cOrders.size());
  if (openMainItem > 0) {
    const size_t g = size_t(openMainItem - 1);
    return g < item_.size() && SavedCategory(cont(), int(g)) ? int(item_[g].item.size()) : 0;
  }
  return int(item_.size());
}

std::vector<ShopScreen::Tile> ShopScreen::Tiles() {
  std::vector<Tile> tiles;
  Cont* c = cont();
  if (openOrder) {
    for (size_t k = 0; k < cOrders.size(); ++k) {
      const OrderItem& o = cOrders[k];
      if (o.hide) continue;
      tiles.push_back({&o, SavedItem(c, o.groupNum, o.itemNum), o.groupNum, o.itemNum, int(k) + 1});
    }
  } else if (openMainItem > 0) {
    const int g = openMainItem - 1;
    if (size_t(g) < item_.size() && SavedCategory(c, g)) {
      const auto& entries = item_[size_t(g)].item;
      for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].hide) continue;
        Item* saved = SavedItem(c, g, int(k));
        if (!saved) continue;  // the save has no such item: nothing to show for it
        tiles.push_back({&entries[k], saved, g, int(k), int(k) + 1});
      }
    }
  } else {
    for (size_t k = 0; k < item_.size(); ++k) {
      if (item_[k].hide || !SavedCategory(c, int(k))) continue;
      tiles.push_back({&item_[k], nullptr, int(k), 0, int(k) + 1});
    }
  }
  return tiles;
}

// ---------------------------------------------------------------------------------------
// Views

void ShopScreen::SetCategory(int v) {
  openMainItem = v;
  openItem = 0;
  lineTarget = 0;
  // The catalogue's pictures are named in the content and drawn by name: nothing to load.
}

void ShopScreen::GetOrder(int v) {
  cOrders.clear();
  Cont* c = cont();
  for (size_t g = 0; g < item_.size(); ++g) {
    if (!SavedCategory(c, int(g))) continue;
    const auto& entries = item_[g].item;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Item* saved = SavedItem(c, int(g), int(i));
      if (!saved || !(v == 1 ? saved->s : saved->o)) continue;
      OrderItem o(entries[i], int(g), int(i));
      // A bought item is listed even where the shop hides it: it is the player's.
      o.hide = false;
      if (o.aboutNum != 0) o.about = Localization::GetText(o.aboutNum);
      cOrders.push_back(std::move(o));
    }
  }
}

void ShopScreen::CloseShop() {
  Cont* c = cont();
  if (c && c->player) c->player->Shop(false);
}

void ShopScreen::ShopBack() {
  if (ch == 11) {
    ch = 0;
    return;
  }
  if (openItem > 0) {
    const int length = openOrder ? int(cOrders.size()) : ListLength();
    if (openMainItem > 0 || openOrder) line = float(std::max(0, std::min(openItem - 1, length - 2)));
    lineTarget = 0;
    openItem = 0;
    return;
  }
  if (openMainItem > 0) {
    line = float(std::max(0, std::min(openMainItem - 1, int(item_.size()) - 2)));
    openMainItem = 0;
    return;
  }
  if (openOrder) {
    openOrder = false;
    return;
  }
  CloseShop();
  if (resetScreen) resetScreen();
}

void ShopScreen::UseItem(int g, int i) {
  Cont* c = cont();
  CloseShop();
  if (c) {
    ShopCategories::Use(*c, g, i, UseFrom::Shop);
    if (g == int(ShopCategory::Computers) && activatePC) activatePC();
  }
  if (resetScreen) resetScreen();
}

bool ShopScreen::PlaceOrder(int mi, int i) {
  Cont* c = cont();
  Item* saved = SavedItem(c, mi, i);
  if (!c || !saved || size_t(mi) >= item_.size() || size_t(i) >= item_[size_t(mi)].item.size()) return false;
  // An item already ordered or owned is never paid for again (a second press of the answer).
  if (saved->o || saved->s) return false;
  if (!c->Purchase(item_[size_t(mi)].item[size_t(i)].price)) return false;
  // The money is counted down over the next frames; the order is recorded in the same step,
  // and a save on the way settles the whole amount, so both go together or not at all.
  saved->o = true;
  saved->t = item_[size_t(mi)].leadTime;
  engine::Log::Info("Shop: ordered item " + std::to_string(i) + " of category " + std::to_string(mi));
  return true;
}

void ShopScreen::CheatActivate(bool v) {
  // Only a development build has cheats.
  if (!engine::Application::isDevelopmentBuild()) return;
  const size_t next = size_t(ch);
  if (next < cheatSequence.size() && cheatSequence[next] == v)
    ++ch;
  else
    ch = 0;
  if (ch > 11) ch = 0;
}

std::string ShopScreen::OrderText(int n, double v) const {
  if (v > 0) {
    Localization* loc = Localization::use();
    const std::string left = loc ? loc->TextTimer(float(v), true) : std::to_string(int(v));
    return FormatText(Localization::GetText(107), {Localization::GetText(n), left});
  }
  return FormatText(Localization::GetText(108), {Localization::GetText(n)}) + "\n" +
         FormatText(Localization::GetText(69), {""});
}

namespace {

std::string NameOf(const ShopItem& s) { return s.nameNum != 0 ? Localization::GetText(s.nameNum) : s.name; }

// No message is open over the shop.
bool NoMessage(const TextWindow* gui) { return !gui || gui->helpText[0].empty(); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Every frame

void ShopScreen::Frame(float dt) {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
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

void ShopScreen::OnGUI() {
  if (draw) draw(*this);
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
  TextWindow* gui = TextWindow::Get();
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
  TextWindow* gui = TextWindow::Get();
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
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  const MainItem& category = item_[size_t(mi)];
  Localization* loc = Localization::use();
  const std::string lead = loc ? loc->TextTimer(category.leadTime, true) : std::to_string(int(category.leadTime));
  gui->SetText(Localization::GetText(109), FormatText(Localization::GetText(110), {NameOf(category.item[size_t(i)])}) +
                                               "\n" + Localization::GetText(111) + " " + lead);
}

}  // namespace quillow
