// Orders on their way: the timers of every ordered item, the order that arrives first
// (shown in the status bar), the order window and the hand-over at the door.
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

void Cont::UpdateCurrentOrder() {
  if (!data.shop) return;
  const double dt = engine::Time::deltaTime();
  for (auto& group : *data.shop) {
    if (!group.items) continue;
    for (auto& item : *group.items) {
      if (!item.o) continue;
      // A speed-up may have pushed the timer below zero: it stays due.
      if (item.t > 0) item.t = std::max(0.0, item.t - dt);
      if (item.t < CurrentOrder.t || (CurrentOrder.t == 0 && !CurrentOrder.o)) CurrentOrder = item;
    }
  }
}

bool Cont::HasDueOrder() const {
  if (!data.shop) return false;
  for (const auto& group : *data.shop)
    if (group.items)
      for (const auto& item : *group.items)
        if (item.o && item.t <= 0) return true;
  return false;
}

int Cont::DeliverOrders() {
  if (!data.shop) return 0;
  TextWindow* gui = TextWindow::Get();
  int delivered = 0;
  for (size_t g = 0; g < data.shop->size(); ++g) {
    auto& items = (*data.shop)[g].items;
    if (!items) continue;
    for (size_t i = 0; i < items->size(); ++i) {
      Item& item = (*items)[i];
      if (!item.o || item.t > 0) continue;
      // Handed over once: the order is closed before anything else can see it again.
      item.s = true;
      item.o = false;
      item.t = 0;
      CurrentOrder = Item{};
      ++delivered;
      ShopCategories::Use(*this, int(g), int(i), UseFrom::Delivery);
      const MainItem* category = pc && g < pc->item.size() ? &pc->item[g] : nullptr;
      // A day of waiting lifts the mood by ten percent.
      const int p = category ? int(category->leadTime / 8640) : 0;
      if (player && p > 0) player->PlusStates(2, p);
      std::string name;
      if (category && i < category->item.size()) {
        const ShopItem& entry = category->item[i];
        name = entry.nameNum != 0 ? Localization::GetText(entry.nameNum) : entry.name;
      }
      engine::Log::Info("Delivered: " + name);
      if (gui) {
        std::string body = FormatText(Localization::GetText(108), {name}) + nl +
                           FormatText(Localization::GetText(192), {Localization::GetText(16), std::to_string(p) + "%"});
        gui->SetTextInOrder([gui, body] { gui->SetText(Localization::GetText(84), body); });
      }
    }
  }
  if (delivered > 0) StartCoroutine(Sync(0));
  return delivered;
}

void Cont::COrderInfo() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  gui->ForceResetText();
  const std::string title = Localization::GetText(84);
  if (CurrentOrder.t <= 0) {
    gui->SetText(title, FormatText(Localization::GetText(69), {Localization::GetText(98)}));
    return;
  }
  const float left = float(CurrentOrder.t);
  Localization* loc = Localization::use();
  const std::string timer = loc ? loc->TextTimer(left, true) : std::to_string(int(left));
  gui->SetText(title, FormatText(Localization::GetText(96), {timer}) + nl);
  gui->windowSize = 5;
  gui->bigOptionButton = true;
  std::vector<ChildEvent> options;
  ChildEvent advert = gui->CreateButton(Localization::GetText(gui->SkipPointsVsAdTextMapper(387)) + " " +
                                            (loc ? loc->TextTimer(21600, false) : std::string{}),
                                        0, "", 15);
  // The rewarded advert answers by name once adverts are in the game.
  advert.action = [this](int v) { gameObject()->SendMessage("ShowAd", v, false); };
  options.push_back(advert);
  if (left > 21600) {
    const std::string days = Localization::GetText(27);
    const std::string firstWord = days.substr(0, days.find_first_of(" ;"));
    options.push_back(gui->CreateButton(gui->UseNootropText("1/" + firstWord), 0, "NootropSkipDay", 0));
  }
  for (const ChildEvent& close : gui->defaultOption) options.push_back(close);
  gui->SetOption(std::move(options));
}

}  // namespace quillow
