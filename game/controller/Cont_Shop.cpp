// The controller's side of the shop: the item in use per category, the computer shop
// opener, the in-room selection list and the price texts of the buy dialogs.
#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/economy/ShopScreen.h"
#include "game/life/Player.h"
#include "game/room/ActionMenu.h"
#include "game/room/RoomView.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"

namespace quillow {

using engine::Log;

void Cont::RegisterShopMessages() {
  OnMessage("OpenShop", [this](const engine::MessageArg& a) { OpenShop(a.AsInt()); });
  OnMessage("COrderInfo", [this](const engine::MessageArg&) { COrderInfo(); });
  OnMessage("SelectOrBuyItem", [this](const engine::MessageArg&) { SelectOrBuyItem(); });
  OnMessage("ItemsNext", [this](const engine::MessageArg& a) { ItemsNext(a.AsInt()); });
  OnMessage("ItemsReset", [this](const engine::MessageArg&) { ItemsReset(); });
  OnMessage("DeliverOrders", [this](const engine::MessageArg&) { DeliverOrders(); });
  OnMessage("ContinueBuy", [this](const engine::MessageArg&) { ContinueBuy(); });
  OnMessage("PillowSet", [this](const engine::MessageArg& a) { PillowSet(a.AsInt()); });
  OnMessage("WallpaperSelect", [this](const engine::MessageArg&) { WallpaperSelect(); });
}

void Cont::SetCUseItem(int i, int c) {
  if (cSI.isAnimal) {
    if (!data.a || c < 0 || size_t(c) >= data.a->size()) return;
    (*data.a)[size_t(c)].skin = i;
    Log::Info("Shop: pet " + std::to_string(c) + " wears look " + std::to_string(i));
    return;
  }
  if (!data.shop || c < 0 || size_t(c) >= data.shop->size()) return;
  ShopSave& group = (*data.shop)[size_t(c)];
  if (group.cUse == i) return;
  group.cUse = i;
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::SetItem, c, 1);
  Log::Info("Shop: category " + std::to_string(c) + " uses " + std::to_string(i));
}

void Cont::OpenShop(int v) { StartCoroutine(OpenShopRoutine(v)); }

engine::Routine Cont::OpenShopRoutine(int v) {
  TextWindow* gui = TextWindow::Get();
  // 1. No shop without light or internet.
  if (data.lOff) {
    if (gui) gui->Error(426);
    co_return;
  }
  if (data.brokenInternet != 0) {
    if (gui && data.brokenInternet > 0) gui->Error(799);
    co_return;
  }
  // 2. The character walks to the computer and sits down.
  StopAction();
  if (pc)
    if (auto* co = pc->gameObject()->GetComponent<ActionMenu>()) co->Click(pc->gameObject()->transform.position());
  // 3. Once seated, the shop opens at the category.
  while (!player || player->cAction != 2) co_await engine::NextFrame();
  if (gui = TextWindow::Get(); gui) gui->shop = true;
  co_await engine::NextFrame();
  if (player) player->Shop(true);
  if (pc && pc->shopScreen) pc->shopScreen->SetCategory(v);
}

void Cont::ContinueBuy() {
  // The question closes at once, so that its answer cannot be pressed twice.
  if (TextWindow* gui = TextWindow::Get()) gui->ForceResetText();
  if (pc && pc->shopScreen) pc->shopScreen->ContinueBuy();
}

// ---------------------------------------------------------------------------------------
// The selection list

void Cont::SetSelectItem(const SelectItem& si) {
  cSI = si;
  ItemText();
}

void Cont::ResetCSI() { cSI = SelectItem{}; }

ItemBuy* Cont::GetCurrentCSIItem() { return cSI.Open() ? &cSI.cItems[size_t(cSI.cItem)] : nullptr; }

namespace {

// The saved record of entry i of category g, when the save has one.
Item* SavedItem(GameData& d, int g, int i) {
  if (!d.shop || g < 0 || size_t(g) >= d.shop->size() || i < 0) return nullptr;
  auto& items = (*d.shop)[size_t(g)].items;
  if (!items || size_t(i) >= items->size()) return nullptr;
  return &(*items)[size_t(i)];
}

}  // namespace

bool Cont::ItemNeedsBuying(int index) const {
  if (index < 0 || size_t(index) >= cSI.cItems.size()) return false;
  bool owned;
  if (cSI.isAnimal) {
    const auto& pets = data.a;
    const bool petKnown = pets && cSI.shopNum >= 0 && size_t(cSI.shopNum) < pets->size();
    const auto& skins = petKnown ? (*pets)[size_t(cSI.shopNum)].skins : std::optional<std::vector<bool>>{};
    owned = skins && size_t(index) < skins->size() && (*skins)[size_t(index)];
  } else {
    const Item* item = SavedItem(const_cast<GameData&>(data), cSI.shopNum, index);
    owned = item && item->s;
  }
  return !owned && cSI.cItems[size_t(index)].price > 0;
}

void Cont::ItemsNext(int v) {
  if (!cSI.Open() || v == 0) return;
  const int n = int(cSI.cItems.size());
  int next = cSI.cItem + v;
  // Hidden entries are passed over unless they are already owned.
  while (next >= 0 && next < n && cSI.cItems[size_t(next)].hide && !cSI.isAnimal) {
    const Item* saved = SavedItem(data, cSI.shopNum, next);
    if (!saved || saved->s) break;
    next += v;
  }
  if (next >= 0 && next < n) cSI.cItem = next;
  ItemText();
  PreviewItem(cSI.cItem);
}

bool Cont::PreviewItem(int i) {
  if (!cSI.cont || cSI.setM.empty()) return true;
  return cSI.cont->SendMessage(cSI.setM, i, false);
}

void Cont::ItemText() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  const ItemBuy* item = GetCurrentCSIItem();
  if (!item) {
    gui->helpText[2].clear();
    return;
  }
  gui->helpText[2] = item->nameNum != 0 ? Localization::GetText(item->nameNum) : item->name;
}

void Cont::SelectOrBuyItem() {
  ItemBuy* item = GetCurrentCSIItem();
  if (!item) return;
  if (!ItemNeedsBuying(cSI.cItem)) {
    ApplyItems();
    StartCoroutine(Sync(0));
    return;
  }
  if (item->locked) return;
  if (!Purchase(item->price)) return;
  // Owned at once: a second press of the same button finds nothing left to pay.
  if (cSI.isAnimal) {
    auto& skins = (*data.a)[size_t(cSI.shopNum)].skins;
    if (!skins) skins.emplace();
    if (skins->size() <= size_t(cSI.cItem)) skins->resize(size_t(cSI.cItem) + 1, false);
    (*skins)[size_t(cSI.cItem)] = true;
  } else if (Item* saved = SavedItem(data, cSI.shopNum, cSI.cItem)) {
    saved->s = true;
  }
  ApplyItems();
}

void Cont::ApplyItems() {
  if (!cSI.Open()) return;
  SetCUseItem(cSI.cItem, cSI.shopNum);
  if (cSI.isAnimal) return;
  // The item is kept and in use even where the room cannot show it yet; the player is told.
  const std::string preview = cSI.setM;
  const bool shown = PreviewItem(cSI.cItem);
  ItemsReset();
  if (!shown)
    if (TextWindow* gui = TextWindow::Get()) gui->NotInTheGameYet(preview);
}

void Cont::ItemsReset() {
  // The preview goes back to the item in use.
  PreviewItem(cSI.InUse());
  ResetCSI();
  ItemText();
  if (TextWindow* gui = TextWindow::Get()) {
    gui->CurrentActionName.clear();
    gui->CurrentActionAbout.clear();
  }
  // The camera comes back from the thing that was being chosen.
  if (RoomView* view = RoomView::Get()) view->ResetCameraView();
}

// ---------------------------------------------------------------------------------------
// The room's lists

void Cont::WallpaperSelect() {
  if (!pc || size_t(ShopCategory::Wallpapers) >= pc->item.size()) return;
  StopAction();
  CloseAllClickObjects();
  SelectItem si;
  si.Start(SelectItem::FromCategory(pc->item[size_t(ShopCategory::Wallpapers)]), int(ShopCategory::Wallpapers),
           gameObject(), "WallpaperSet", false);
  SetSelectItem(si);
  if (TextWindow* gui = TextWindow::Get()) gui->CurrentActionName = Localization::GetText(329);
}

// ---------------------------------------------------------------------------------------
// Price texts

void Cont::BuyText(ChildEvent& answer, int price, const std::string& addText) {
  const std::string sp = " ";
  // The units come with their own leading space; one space between the words is enough.
  const std::string add = addText.substr(std::min(addText.find_first_not_of(' '), addText.size()));
  answer.nameNum = 0;
  answer.name = Localization::GetText(129) + sp + (add.empty() ? "" : add + sp) + "(" + std::to_string(price) + sp +
                Localization::GetText(234) + ")";
}

void Cont::SetPreviewBuyingItemMenu(int cEvent, int price, int buyUnits, int currect) {
  TextWindow* gui = TextWindow::Get();
  if (!gui || cEvent < 0 || size_t(cEvent) >= gui->actionEvents.size()) return;
  auto& answers = gui->actionEvents[size_t(cEvent)].event.answer;
  const std::string u = buyUnits < 2 ? "" : " (" + std::to_string(buyUnits) + " " + Localization::GetText(509) + ")";
  if (answers.size() > 0) {
    answers[0].nameNum = 0;
    answers[0].name = Localization::GetText(gui->SkipPointsVsAdTextMapper(188)) + u;
  }
  if (answers.size() > 1) BuyText(answers[1], price, u);
  if (answers.size() > 2) {
    answers[2].nameNum = 0;
    answers[2].name =
        Localization::GetText(82) + " (" + Localization::GetText(184) + " " + std::to_string(currect) + ")";
  }
}

}  // namespace quillow
