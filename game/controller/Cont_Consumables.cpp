// The small goods the character uses up: masks against rude visitors, toilet paper for the
// toilet, bottles of water, spice on the food, coffee for a speed-up, and the trash that
// has to be carried out to the rubbish chute. Each has its stock in the save, an offer
// window with an advert and a buy answer, and its effect on the needs.
#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/events/MainEvent.h"
#include "game/life/Player.h"
#include "game/room/Toilet.h"
#include "game/room/Trash.h"
#include "game/room/door.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

using engine::Log;

namespace {

constexpr int kMaskPrice = 250, kPaperPrice = 250, kWaterPrice = 40, kUnits = 5;
constexpr float kMaskTime = 86400;
constexpr int kConsumableMood = 2;

Toilet* FindToilet() { return engine::Engine::Get().FindObjectOfType<Toilet>(); }
Trash* FindTrash() { return engine::Engine::Get().FindObjectOfType<Trash>(); }

}  // namespace

void Cont::RegisterConsumablesMessages() {
  OnMessage("SetMaskMenu", [this](const engine::MessageArg&) { SetMaskMenu(); });
  OnMessage("Buy5Mask", [this](const engine::MessageArg&) { Buy5Mask(); });
  OnMessage("UseMask", [this](const engine::MessageArg&) { UseMask(); });
  OnMessage("SetTualetPaperMenu", [this](const engine::MessageArg&) { SetTualetPaperMenu(); });
  OnMessage("Buy5TualetPaper", [this](const engine::MessageArg&) { Buy5TualetPaper(); });
  OnMessage("ConfirmUseTualet", [this](const engine::MessageArg&) { ConfirmUseTualet(); });
  OnMessage("useTualetF", [this](const engine::MessageArg&) { useTualetF(); });
  OnMessage("BuyWater", [this](const engine::MessageArg&) { BuyWater(); });
  OnMessage("UseWater", [this](const engine::MessageArg&) { StartCoroutine(UseWater()); });
  OnMessage("UseSpice", [this](const engine::MessageArg&) { StartCoroutine(UseSpice()); });
  OnMessage("Coffee", [this](const engine::MessageArg&) { Coffee(); });
  OnMessage("TrashPlus", [this](const engine::MessageArg& a) { TrashPlus(a.AsInt()); });
  OnMessage("DropTrash", [this](const engine::MessageArg&) { StartCoroutine(DropTrash()); });
}

// ---------------------------------------------------------------------------------------
// Masks

void Cont::SetMaskMenu() {
  if (!data.mask) data.mask.emplace();
  SetPreviewBuyingItemMenu(24, kMaskPrice, kUnits, data.mask->c);
}

void Cont::Buy5Mask() {
  if (!Purchase(kMaskPrice)) return;
  if (!data.mask) data.mask.emplace();
  data.mask->c += kUnits;
  ShowMessage(507, 510);
  StartCoroutine(Sync(0));
}

void Cont::UseMask() {
  if (!data.mask || data.mask->c <= 0) return;
  if (data.mask->t > 0) {
    Localization* loc = Localization::use();
    ShowError(T(511) + nl + T(17) + " " + (loc ? loc->TextTimer(data.mask->t, true, true) : ""));
    return;
  }
  data.mask->c -= 1;
  data.mask->t = kMaskTime;
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::UseSpeed, 3, 1);
  if (player) player->PlusStates(kConsumableMood, 25);
  ShowMessage(507, 512);
  StartCoroutine(Sync(0));
}

// ---------------------------------------------------------------------------------------
// Toilet paper and the toilet

void Cont::SetTualetPaperMenu() { SetPreviewBuyingItemMenu(25, kPaperPrice, kUnits, data.tp); }

void Cont::Buy5TualetPaper() {
  if (!Purchase(kPaperPrice)) return;
  data.tp += kUnits;
  ShowMessage(522, 526);
  StartCoroutine(Sync(0));
}

void Cont::ConfirmUseTualet() {
  if (!player || player->TualetStage() == 0) return;
  if (data.tp > 0) {
    useTualetF();
    return;
  }
  AskYesNo(T(522), T(524), "EventStart", 25, "useTualetF");
}

void Cont::useTualetF() {
  // One visit at a time: a second press while the character is in there changes nothing.
  if (useTualet) return;
  StartCoroutine(UseTualet());
}

engine::Routine Cont::UseTualet() {
  Toilet* toilet = FindToilet();
  door* toiletDoor = toilet ? toilet->Door() : nullptr;
  if (toiletDoor) toiletDoor->Open();
  CloseMessage();
  useTualet = true;
  if (player && toilet) player->Go(toilet->inside, nullptr);
  co_await engine::Seconds(0.5f);
  if (toiletDoor) toiletDoor->Close();
  co_await engine::Seconds(3);
  data.tTime = 0;
  if (toiletDoor) toiletDoor->Open();
  co_await engine::Seconds(1);
  if (player && toilet) player->Go(toilet->target - glm::vec3(1, 0, 0), nullptr);
  co_await engine::Seconds(1);
  if (toiletDoor) toiletDoor->Close();
  useTualet = false;
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::UseTualet, 0, 1);
  if (data.tp > 0) {
    data.tp -= 1;
  } else {
    if (player) player->PlusStateFromCurrent(-50, kConsumableMood);
    ShowMessage(501, 525);
  }
  StartCoroutine(Sync(0));
}

// ---------------------------------------------------------------------------------------
// Water

void Cont::BuyWater() {
  if (!Purchase(kWaterPrice)) return;
  data.waterCount += 1;
  ShowMessage(1006, 1008);
  SetMessageAnswers({MessageAnswer("", 83, "EventStart", 36)}, false);
  StartCoroutine(Sync(0));
}

engine::Routine Cont::UseWater() {
  if (useWater) co_return;
  if (cRoom != 0) {
    ShowMessage(1006, 1011);
    co_return;
  }
  if (data.waterCount <= 0 || !player) co_return;
  useWater = true;
  CloseMessage();
  StopAction();
  // The character goes to the desk and sits down to drink.
  if (pc) pc->gameObject()->SendMessage("Click", engine::PointArg(pc->gameObject()->transform.position()), false);
  // A walk ordered elsewhere meanwhile takes the character away: the drink waits a while,
  // then gives up, so that a later drink is not refused for good.
  float waited = 0;
  while (player->cAction != 2) {
    if (waited > 20 || player->dead) {
      Log::Info("UseWater: the character did not reach the desk");
      useWater = false;
      co_return;
    }
    co_await engine::NextFrame();
    waited += engine::Time::deltaTime();
  }
  data.waterTime = 0;
  data.waterCount -= 1;
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::UseSpeed, 4, 1);
  player->StartCoroutine(player->UseWater());
  ShowMessage(1006, 1010);
  co_await engine::Seconds(1.5f);
  // A drink brings the toilet two hours closer.
  data.tTime += 7200;
  co_await Sync(0);
  useWater = false;
}

// ---------------------------------------------------------------------------------------
// Spice

engine::Routine Cont::UseSpice() {
  if (!data.spice || !player) co_return;
  data.spice = false;
  if (!data.eat) data.eat.emplace();
  const int eatBefore = data.cEat;
  const bool onTable = data.eat->s;
  if (DoorEvents* doors = DoorEvents::use()) doors->StartCoroutine(doors->EatFalse());
  // The spice is eaten as a food of its own, the one after the last.
  data.cEat = int(eats.size());
  player->StartCoroutine(player->Eat());
  co_await engine::Seconds(5);
  ShowMessage(T(70), FormatText(T(71), {nl}));
  if (!data.events) data.events.emplace();
  if (data.events->size() <= 6) data.events->resize(7, 0);
  (*data.events)[6] = 6;
  player->PlusStateFromCurrent(-50, kConsumableMood);
  data.cEat = eatBefore;
  data.eat->s = onTable;
  StartCoroutine(Sync(0));
}

// ---------------------------------------------------------------------------------------
// Coffee

void Cont::Coffee() {
  if (data.speedTime <= 0) {
    ShowAd(1);
    return;
  }
  SpeedInfo(186);
  ChildEvent money = MessageAnswer(T(AdTextNumber(188)) + " 25" + Localization::CurrencySymbol(), 0, "ShowAd", 9);
  SetMessageAnswers({money}, true, 5, true, true);
}

// ---------------------------------------------------------------------------------------
// Trash

void Cont::TrashPlus(int v) {
  const int chance = engine::Engine::Get().random().Range(-5, 5);  // -5 to 4
  data.t = std::clamp(data.t + v + chance, 0, 150);
  if (Trash* trash = FindTrash()) trash->ShowTrash();
  if (player) player->UpdateOtherCoof();
}

engine::Routine Cont::DropTrash() {
  Trash* trash = FindTrash();
  if (!trash || !trash->BagOut()) {
    ShowMessage(T(382), T(data.t > 0 ? 384 : 386));
    co_return;
  }
  data.t = 0;
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::DropTrash, 0, 1);
  if (player) {
    player->Anim(player->cAction, 0);
    player->UpdateOtherCoof();
  }
  co_await engine::Seconds(0.6f);
  trash->DropBag();
  Log::Info("The trash went down the chute");
  StartCoroutine(Sync(0));
}

}  // namespace quillow
