// Rewards for adverts: an offer asks for an advert of its reward kind; once it was watched to
// the end the kind is kept in the save, the game is saved and uploaded and starts again through
// the loading scene, and the next room start grants it once and clears it.
#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"
#include "game/data/GameData.h"
#include "game/device/AdCont.h"
#include "game/life/Player.h"
#include "game/minigames/GameCont.h"
#include "game/online/SyncManager.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

using engine::Log;

namespace {

constexpr int kAdvertTitle = 404, kLoading = 366, kAdvertsUnavailable = 365;
constexpr int kAttempts = 5;

}  // namespace

void Cont::RegisterRewardMessages() {
  OnMessage("ShowAd", [this](const engine::MessageArg& a) { ShowAd(a.AsInt()); });
}

void Cont::ShowAd(int v) { StartCoroutine(ShowAdRoutine(v)); }

engine::Routine Cont::ShowAdRoutine(int v) {
  AdCont* ads = AdCont::use();
  if (!ads) {
    Log::Warning("ShowAd(" + std::to_string(v) + "): no advert controller");
    ShowMessage(T(kAdvertTitle), FormatText(T(kAdvertsUnavailable), {nl}));
    co_return;
  }
  // 2. A service that is not up yet gets a few seconds.
  if (!ads->IsInitialized()) {
    ShowMessage(kAdvertTitle, kLoading);
    for (int i = 0; i < kAttempts && !ads->IsInitialized(); ++i) {
      ads->AdInitialize();
      co_await engine::Seconds(1);
    }
  }
  // 3.
  if (ads->IsInitialized()) {
    ignorePause = true;
    ads->MainShowAd(v);
  } else {
    ads->AdInitialize();
    ShowMessage(T(kAdvertTitle), FormatText(T(kAdvertsUnavailable), {nl}));
  }
  // 4. An advert that did not start is asked for again, a few times.
  if (ads->IsShowing()) co_return;
  ShowMessage(kAdvertTitle, kLoading);
  ads->AdLoad();
  for (int i = 0; i < kAttempts && !ads->IsShowing(); ++i) {
    co_await engine::Seconds(1);
    ignorePause = true;
    ads->MainShowAd(v);
  }
}

// The kind waits in the save; the upload saves first, then the game starts again.
void Cont::AdComplete(int v) {
  data.d = v;
  StartCoroutine(syncManager->HandleSync([] { engine::Engine::Get().scenes().LoadScene(0); }));
}

// The pending reward of the save, at the room start: cleared in the same moment as it is
// granted, so any save after holds both or neither and a reward is never granted twice.
void Cont::GrantPendingReward() {
  if (data.d == 0) return;
  const int v = data.d;
  data.d = 0;
  StartCoroutine(Donate(v));
}

engine::Routine Cont::Donate(int v) {
  Log::Info("Donate: " + std::to_string(v));
  const std::string currency = Localization::CurrencySymbol();
  switch (v) {
    case 1: {  // the coffee: an hour of double speed, a little cheer and a little money
      data.speedTime += 3600;
      if (DailyTaskManager* tasks = DailyTaskManager::use) {
        tasks->GetCallback(TaskType::UseSpeed, 0, 1);
        tasks->GetCallback(TaskType::UseSpeed, 1, 1);
      }
      if (player) {
        player->PlusStates(0, 1);
        player->PlusStates(1, 5);
      }
      Purchase(-50);
      SpeedInfo(178);
      AppendToShownText(nl + FormatText(T(192), {T(15), "5%"}) + nl + FormatText(T(192), {T(14), "1%"}) + nl +
                        FormatText(T(203), {"50", currency}));
      break;
    }
    case 9:  // the coffee's money, while time already runs fast
      ShowMessage(T(106), FormatText(T(203), {"25", currency}));
      Purchase(-25);
      break;
    case 14:  // the food order comes at once
      ShowMessage(T(106), FormatText(T(69), {T(98)}));
      if (data.eat) data.eat->t = 0;
      break;
    case 15:  // six hours off the order on its way
      SkipOrderTime(21600);
      break;
    case 16:
    case 17:  // food for the cat or the dog
      UseFeed(v - 16);
      break;
    case 35:  // food for the rare cat
      UseFeed(2);
      break;
    case 39:  // food for the caracal
      UseFeed(3);
      break;
    case 18:
    case 19:
    case 20:  // an extra run of mini-game v - 18 today
      if (GameCont* games = GameCont::use()) {
        games->Save(v - 18).ls = true;
        games->UpdateStat(v - 18);
      }
      break;
    case 23:
      StartCoroutine(UseFishFeed());
      break;
    case 24:
      if (!data.mask) data.mask.emplace();
      data.mask->c += 5;
      ShowMessage(507, 510);
      break;
    case 25:
      data.tp += 5;
      ShowMessage(522, 526);
      break;
    case 26:
    case 27:
    case 28:
      if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->SkipTask(v - 26);
      break;
    case 29:
      StartCoroutine(UseFertilizer());
      break;
    case 37:
      data.waterCount += 1;
      ShowMessage(1006, 1008);
      break;
    default:
      Log::Warning("Donate: no reward of kind " + std::to_string(v));
      break;
  }
  co_await engine::EndOfFrame();
  StartCoroutine(Sync(0));
}

// The ordered item that arrives first comes `seconds` sooner; the order window shows it.
bool Cont::SkipOrderTime(double seconds) {
  Item* first = nullptr;
  if (data.shop)
    for (auto& group : *data.shop)
      if (group.items)
        for (auto& item : *group.items)
          if (item.o && (!first || item.t < first->t)) first = &item;
  if (!first) {
    Log::Warning("No order is on its way");
    return false;
  }
  first->t = std::max(0.0, first->t - seconds);
  CurrentOrder = *first;
  COrderInfo();
  return true;
}

}  // namespace quillow
