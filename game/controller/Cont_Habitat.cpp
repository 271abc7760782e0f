// The controller's side of the aquarium and the plant: buying them, putting them away and
// back, feeding the fish and cleaning their water, watering and fertilising the plant, and
// the paid revivals. The offers' texts are in Cont_HabitatOffers.cpp; the menus' looks are
// the interface's.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopScreen.h"
#include "game/life/Player.h"
#include "game/living/Aquarium.h"
#include "game/living/Plant.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

using engine::Log;

namespace {

// Carries out what the player does with the aquarium and the plant, each action arriving as a
// named message. A question put through AskYesNo comes back as a second message that does the
// work, while feeding, cleaning and fertilising are routines that change the state first and wait
// for Sync last. Both are shop categories of which only the first item is used, with cUse 0 while
// it stands in the room and 1 once it is put away. The offers' texts are built from cUse, so it
// has to be written before they are refreshed.
constexpr int kAquariumGroup = 4, kPlantGroup = 12;
// These are the sums passed to Purchase. Cont_HabitatOffers.cpp keeps its own 100 for the fish
// food and for the fertiliser to show in the offers, so a price changed here has to be changed
// there too.
constexpr int kFishFeedPrice = 100, kAquariumRevival = 1000;
constexpr int kFertilizerPrice = 100, kPlantRevival = 990;
constexpr float kFeedTime = 7200;  // seconds until the fish may be fed again
constexpr int kHabitatCheer = 1;
constexpr int kFishFeedAdvert = 23, kFertilizerAdvert = 29;
// Has to stay equal to kOfferFertilizerEvent in Cont_HabitatOffers.cpp, because that file fills in
// the menu which PlantFertilizer opens by this number.
constexpr int kFertilizerEvent = 28;

// Without a Localization the time falls back to bare whole seconds, so a wait of 7200 reads
// "7200".
std::string Timer(double v) {
  Localization* loc = Localization::use();
  return loc ? loc->TextTimer(float(v), true, true) : std::to_string(int(v));
}

// Gives a pointer into the save itself, or null when the shop, the group or its first item is
// missing, so callers test it before reading.
const Item* ItemOf(const GameData& d, int group) {
  if (!d.shop || size_t(group) >= d.shop->size()) return nullptr;
  const ShopSave& g = (*d.shop)[size_t(group)];
  return g.items && !g.items->empty() ? &(*g.items)[0] : nullptr;
}

bool InRoom(const GameData& d, int group) {
  const Item* item = ItemOf(d, group);
  // A non-null item proves that the shop and the group exist, which is why the second lookup needs
  // no check of its own.
  return item && item->s && (*d.shop)[size_t(group)].cUse == 0;
}

void Report(TaskType type, int param) {
  if (auto* t = DailyTaskManager::use) t->GetCallback(type, param, 1);
}

}  // namespace

// The names are plain strings that AskYesNo also uses for its answers, so renaming one means
// changing both places or the answer reaches nobody. Methods that wait are routines and go through
// StartCoroutine; the two Info messages carry the number of the text to show.
void Cont::RegisterHabitatMessages() {
  OnMessage("AquariumPrice", [this](const engine::MessageArg&) { AquariumPrice(); });
  OnMessage("BuyAquarium", [this](const engine::MessageArg&) { BuyAquarium(); });
  OnMessage("AquaRemoveConfirm", [this](const engine::MessageArg&) { AquaRemoveConfirm(); });
  OnMessage("AquaRemoveYes", [this](const engine::MessageArg&) { AquaRemoveYes(); });
  OnMessage("AquaClearConfirm", [this](const engine::MessageArg&) { AquaClearConfirm(); });
  OnMessage("AquaClearYes", [this](const engine::MessageArg&) { StartCoroutine(AquaClearYes()); });
  OnMessage("AquaRestoreConfirm", [this](const engine::MessageArg&) { AquaRestoreConfirm(); });
  OnMessage("AquaRestoreYes", [this](const engine::MessageArg&) { AquaRestoreYes(); });
  OnMessage("FishFeed", [this](const engine::MessageArg&) { FishFeed(); });
  OnMessage("BuyFishFeed", [this](const engine::MessageArg&) { BuyFishFeed(); });
  OnMessage("AdFishFeed", [this](const engine::MessageArg&) { AdFishFeed(); });
  OnMessage("UseFishFeed", [this](const engine::MessageArg&) { StartCoroutine(UseFishFeed()); });
  OnMessage("FishFeedInfo", [this](const engine::MessageArg& a) { FishFeedInfo(a.AsInt()); });
  OnMessage("ErrorFishFeed", [this](const engine::MessageArg&) { ErrorFishFeed(); });
  OnMessage("PlantPrice", [this](const engine::MessageArg&) { PlantPrice(); });
  OnMessage("BuyPlant", [this](const engine::MessageArg&) { BuyPlant(); });
  OnMessage("PlantRemoveConfirm", [this](const engine::MessageArg&) { PlantRemoveConfirm(); });
  OnMessage("PlantRemoveYes", [this](const engine::MessageArg&) { PlantRemoveYes(); });
  OnMessage("PlantRestoreConfirm", [this](const engine::MessageArg&) { PlantRestoreConfirm(); });
  OnMessage("PlantRestoreYes", [this](const engine::MessageArg&) { PlantRestoreYes(); });
  OnMessage("WaterPlant", [this](const engine::MessageArg&) { WaterPlant(); });
  OnMessage("OpenPlantEvent", [this](const engine::MessageArg&) { OpenPlantEvent(); });
  OnMessage("PlantFertilizer", [this](const engine::MessageArg&) { PlantFertilizer(); });
  OnMessage("SetPlantFertilizerMenu", [this](const engine::MessageArg&) { SetPlantFertilizerMenu(); });
  OnMessage("BuyFertilizer", [this](const engine::MessageArg&) { BuyFertilizer(); });
  OnMessage("AdFertilizer", [this](const engine::MessageArg&) { AdFertilizer(); });
  OnMessage("UseFertilizer", [this](const engine::MessageArg&) { StartCoroutine(UseFertilizer()); });
  OnMessage("FertilizerInfo", [this](const engine::MessageArg& a) { FertilizerInfo(a.AsInt()); });
}

// ---------------------------------------------------------------------------------------
// The aquarium

double Cont::FishLastTime() const {
  // Zero stands for "nothing taken yet", so the first value is accepted whatever it is and later
  // ones only if smaller: 50 followed by 30 gives 30. With no aquarium data the result is 0.
  double v = 0;
  if (data.aquaData)
    for (double r : *data.aquaData)
      if (r < v || v == 0) v = r;
  return v;
}

// One button serves three cases, tested in this order: an order text to show, an item to move in
// or out of the room, and otherwise a purchase through the shop screen. Moving it out asks first,
// moving it in happens at once.
void Cont::BuyAquarium() {
  const Item* item = ItemOf(data, kAquariumGroup);
  if (item && item->o) {
    const std::string order = pc && pc->shopScreen ? pc->shopScreen->OrderText(230, item->t) : T(230);
    ShowMessage(T(106), order);
    return;
  }
  if (item && item->s) {
    if (InRoom(data, kAquariumGroup)) {
      AquaRemoveConfirm();
      return;
    }
    StopAction();
    if (aquarium) aquarium->Show(true);
    // AquariumPrice reads cUse to choose its text, so the new value goes in before the call.
    SetCUseItem(0, kAquariumGroup);
    AquariumPrice();
    return;
  }
  CloseMessage();
  if (pc && pc->shopScreen) pc->shopScreen->Buy(kAquariumGroup, 0);
}

void Cont::AquaRemoveConfirm() { AskYesNo(T(230), T(477) + nl + T(61) + "?", "AquaRemoveYes", 0, "ResetText"); }

void Cont::AquaRemoveYes() {
  CloseMessage();
  if (aquarium) aquarium->Show(false);
  SetCUseItem(1, kAquariumGroup);
  AquariumPrice();
  Log::Info("The aquarium is put away");
}

void Cont::AquaClearConfirm() {
  if (!aquarium || !aquarium->Exists() || aquarium->IsDead()) {
    ShowError(T(484));
    return;
  }
  const auto& d = aquarium->Data();
  // The size is checked before the reading is used, and water at 90 percent or more is refused as
  // not needing a cleaning. At 89 the question is still asked.
  if (d.size() > size_t(Aquarium::kClean) && Percent(d[Aquarium::kClean]) >= 90) {
    ShowError(T(478));
    return;
  }
  AskYesNo(T(230), FormatText(T(476), {nl}), "AquaClearYes", 0, "ResetText");
}

engine::Routine Cont::AquaClearYes() {
  if (!aquarium || !player || !data.states || data.states->size() <= size_t(kHabitatCheer)) co_return;
  // Cleaning is hard work: a tired character could drop.
  if (Percent((*data.states)[kHabitatCheer]) <= 25) {
    KilledAction(kHabitatCheer);
    co_return;
  }
  CloseMessage();
  // The cost matches the limit tested above, so the two numbers belong together: at 25 percent the
  // cleaning goes to KilledAction instead, and at 30 it goes ahead.
  player->PlusStates(kHabitatCheer, -25);
  aquarium->PlaySound(true);
  aquarium->PlusStates(Aquarium::kClean, 100);
  Log::Info("The aquarium is cleaned");
  co_await engine::Seconds(2);
  co_await Sync(0);
}

void Cont::AquaRestoreConfirm() { AskYesNo(T(230), T(487) + nl + T(129) + "?", "AquaRestoreYes", 0, "ResetText"); }

void Cont::AquaRestoreYes() {
  // A purchase that returns false ends the method before the message and the revival, so the fish
  // stay as they were.
  if (!Purchase(kAquariumRevival)) return;
  ShowMessage(230, 488);
  if (aquarium) aquarium->RestoreData();
}

// Gives the reason for a refusal itself, so callers only need the result. The waiting time is
// tested before the water, and a missing water reading counts as 0.
bool Cont::CheckFishFeed() {
  if (data.aquaTime > 0) {
    FishFeedInfo(471);
    return false;
  }
  const double clean =
      data.aquaData && data.aquaData->size() > size_t(Aquarium::kClean) ? (*data.aquaData)[Aquarium::kClean] : 0;
  // Feeding takes 25 from the cleanliness, so 25 percent is the least that passes and 24 is
  // refused.
  if (Percent(clean) > 24) return true;
  ShowError(T(529));
  return false;
}

void Cont::BuyFishFeed() {
  // The check stands first because && stops there: a refused feeding never gets as far as
  // Purchase.
  if (CheckFishFeed() && Purchase(kFishFeedPrice)) StartCoroutine(UseFishFeed());
}

void Cont::AdFishFeed() {
  if (CheckFishFeed()) ShowAd(kFishFeedAdvert);
}

void Cont::ErrorFishFeed() { FishFeedInfo(471); }

engine::Routine Cont::UseFishFeed() {
  Aquarium* fishTank = aquarium;
  if (!fishTank) co_return;
  co_await engine::NextFrame();
  // A frame has passed since the pointer was taken, so it is compared with the current aquarium
  // before use; if that was replaced or cleared meanwhile, nothing is fed.
  if (aquarium != fishTank) co_return;
  fishTank->PlaySound(false);
  fishTank->PlusStates(Aquarium::kFood, 50);
  fishTank->PlusStates(Aquarium::kClean, -25);
  Report(TaskType::UseAnimalFood, 2);
  // Set before FishFeedInfo, which prints this same field, so the message shows the full two
  // hours. CheckFishFeed refuses another feeding while it is above 0.
  data.aquaTime = kFeedTime;
  FishFeedInfo(470);
  co_await engine::Seconds(1);
  co_await Sync(0);
}

void Cont::FishFeedInfo(int tNum) { ShowMessage(T(468), T(tNum) + nl + T(393) + " " + Timer(data.aquaTime)); }

// ---------------------------------------------------------------------------------------
// The plant

void Cont::BuyPlant() {
  const Item* item = ItemOf(data, kPlantGroup);
  if (item && item->o) {
    const std::string order = pc && pc->shopScreen ? pc->shopScreen->OrderText(598, item->t) : T(598);
    ShowMessage(T(106), order);
    return;
  }
  if (item && item->s) {
    if (InRoom(data, kPlantGroup)) {
      PlantRemoveConfirm();
      return;
    }
    StopAction();
    if (plant) plant->Show(true);
    SetCUseItem(0, kPlantGroup);
    PlantPrice();
    return;
  }
  CloseMessage();
  // The plant comes watered through from the moment it is ordered.
  if (plant) {
    plant->Obtain();
    plant->RestoreData();
  }
  if (pc && pc->shopScreen) pc->shopScreen->Buy(kPlantGroup, 0);
}

void Cont::PlantRemoveConfirm() { AskYesNo(T(598), T(605) + nl + T(61) + "?", "PlantRemoveYes", 0, "ResetText"); }

void Cont::PlantRemoveYes() {
  CloseMessage();
  if (plant) plant->Show(false);
  SetCUseItem(1, kPlantGroup);
  PlantPrice();
  Log::Info("The plant is put away");
}

void Cont::PlantRestoreConfirm() { AskYesNo(T(598), T(618) + nl + T(129) + "?", "PlantRestoreYes", 0, "ResetText"); }

void Cont::PlantRestoreYes() {
  if (!Purchase(kPlantRevival)) return;
  ShowMessage(598, 619);
  if (plant) plant->RestoreData();
}

void Cont::WaterPlant() {
  if (!plant) return;
  const auto& d = plant->Data();
  // The emptiness test has to come before the reading. Water above 50 percent is refused, while
  // exactly 50 may still be topped up.
  if (d.empty() || Percent(d[Plant::kWater]) > 50) {
    ShowMessage(599, 623);
    return;
  }
  PlayEffect(plant->waterSound);
  plant->PlusStates(Plant::kWater, 100);
  Report(TaskType::WaterPlant, 0);
  Log::Info("The plant is watered");
  StartCoroutine(Sync(0));
}

void Cont::PlantFertilizer() { EventStart(kFertilizerEvent); }

bool Cont::CheckFertilizer() {
  if (plant && plant->IsFertilizer()) {
    FertilizerInfo(627);
    return false;
  }
  return true;
}

void Cont::BuyFertilizer() {
  if (CheckFertilizer() && Purchase(kFertilizerPrice)) StartCoroutine(UseFertilizer());
}

void Cont::AdFertilizer() {
  if (CheckFertilizer()) ShowAd(kFertilizerAdvert);
}

engine::Routine Cont::UseFertilizer() {
  if (!plant) co_return;
  auto& d = plant->Data();
  // The data may be too short to hold a fertiliser value, so it is lengthened with zeros before
  // the write below. That write replaces the old time and does not add to it.
  if (d.size() <= size_t(Plant::kFertilizer)) d.resize(size_t(Plant::kFertilizer) + 1, 0.0);
  d[Plant::kFertilizer] = plant->ferfilizerTime;
  Report(TaskType::FertilizerPlant, 0);
  FertilizerInfo(624);
  co_await engine::Seconds(1);
  co_await Sync(0);
}

void Cont::FertilizerInfo(int tNum) {
  const double left =
      data.plantData && data.plantData->size() > size_t(Plant::kFertilizer) ? (*data.plantData)[Plant::kFertilizer] : 0;
  ShowMessage(T(621), T(tNum) + nl + FertilizerTimer(left));
}

std::string Cont::FertilizerTimer(double v) const { return T(625) + " " + Timer(v); }

std::string Cont::EffectPlantText() const {
  // An empty string means the plant has no effect now, so the result can be appended to another
  // text as it is. The line break is added only when there is something to say.
  if (!plant || !plant->Exists() || !plant->IsActive() || plant->IsDead()) return {};
  return nl + FormatText(T(626), {plant->IsFertilizer() ? "50" : "25"});
}

}  // namespace quillow
