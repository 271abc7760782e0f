// The controller's offers of the aquarium and the plant: the price, "ordered" or whether it
// stands in the room on the offer's first answer, the fish food's and the fertiliser's prices.
#include <string>

#include "game/content/SaveConditions.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopItem.h"
#include "game/events/MainEvent.h"
#include "game/living/Aquarium.h"
#include "game/living/Plant.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {

constexpr int kOfferAquariumEvent = 13, kOfferFishFeedEvent = 23, kOfferPlantEvent = 26, kOfferFertilizerEvent = 28;
constexpr int kOfferAquariumGroup = 4, kOfferPlantGroup = 12;
constexpr int kOfferFishFeedPrice = 100, kOfferFertilizerPrice = 100;

// The offer's first answer for the one item of a category: its price, "ordered", or, once
// bought, whether it stands in the room.
void OfferAnswer(Cont& c, int event, int group) {
  MainEvent* e = c.ActionEvent(event);
  if (!e || e->answer.empty() || !c.pc || size_t(group) >= c.pc->item.size() || c.pc->item[size_t(group)].item.empty())
    return;
  const ShopItem& entry = c.pc->item[size_t(group)].item[0];
  const ShopSave* saved = c.data.shop && size_t(group) < c.data.shop->size() ? &(*c.data.shop)[size_t(group)] : nullptr;
  const Item* item = saved && saved->items && !saved->items->empty() ? &(*saved->items)[0] : nullptr;
  ChildEvent& answer = e->answer[0];
  answer.nameNum = 0;
  if (item && item->s)
    answer.name = T(saved->cUse == 0 ? 399 : 400);
  else if (item && item->o)
    answer.name = T(132);
  else
    answer.name = T(129) + " (" + std::to_string(entry.price) + " " + T(234) + ")";
}

bool Bought(const Cont& c, int group) {
  const ShopSave* g = save::ShopGroup(c.data, group);
  return g && save::ItemOwned(*g, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The offers' texts

void Cont::AquariumPrice() {
  OfferAnswer(*this, kOfferAquariumEvent, kOfferAquariumGroup);
  if (MainEvent* e = ActionEvent(kOfferAquariumEvent); e && e->answer.size() > 1)
    e->answer[1].hide = !Bought(*this, kOfferAquariumGroup);
}

void Cont::FishFeed() {
  if (!aquarium || !aquarium->Exists() || aquarium->IsDead()) return;
  if (MainEvent* e = ActionEvent(kOfferFishFeedEvent); e && e->answer.size() > 1)
    BuyText(e->answer[1], kOfferFishFeedPrice, "");
  EventStart(kOfferFishFeedEvent);
}

void Cont::PlantPrice() { OfferAnswer(*this, kOfferPlantEvent, kOfferPlantGroup); }

void Cont::OpenPlantEvent() {
  if (MainEvent* e = ActionEvent(kOfferPlantEvent); e && e->answer.size() > 1)
    e->answer[1].hide = !(plant && plant->IsActive());
}

void Cont::SetPlantFertilizerMenu() {
  // The offer has no stock to use: its last answer stays the closing one.
  MainEvent* e = ActionEvent(kOfferFertilizerEvent);
  ChildEvent last = e && e->answer.size() > 2 ? e->answer[2] : ChildEvent{};
  SetPreviewBuyingItemMenu(kOfferFertilizerEvent, kOfferFertilizerPrice, 1, 0);
  if (e && e->answer.size() > 2) e->answer[2] = last;
}

}  // namespace quillow
