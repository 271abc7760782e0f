// The controller's start: the save is read and repaired, the time away is caught up and
// the room is rebuilt from the game data.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/content/ContentLoader.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/device/PushController.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

using engine::Log;

engine::Routine Cont::StartUp() {
  // 1. A room started before the account was read goes through the loading scene first.
  if (syncManager->SyncPlatformService && syncManager->SyncPlatformService->IsNeedReload()) {
    engine::Engine::Get().scenes().LoadScene(0);
    co_return;
  }
  // 2. Frame rate and the stored display settings.
  engine::Application::SetTargetFrameRate(60);
  levelGraphics = MainSave::GetInt(SettingsKey::kGraphicsLevel, 1);
  cOrient = MainSave::GetInt(SettingsKey::kOrientation, 0);

  // 3. The save.
  ReadSave();

  // 4. The phase the game was left in stands until it is computed from the sun.
  PrepareDayPhases();
  PrepareClouds();
  if (data.lastTime != 0)
    cTime = DayStat(data.lastTime);
  else
    CalculateCurrentTime();

  // 5. The account's information is asked for; nothing waits for it.
  if (syncManager->SyncPlatformService) syncManager->SyncPlatformService->LoadSyncLog();

  // 6-7. Arrays fitted to the content; what is always owned; the scene's group names.
  FitArrays();
  for (int group : {3, 6, 7}) {
    auto& shop = *data.shop;
    if (size_t(group) < shop.size() && shop[size_t(group)].items && !shop[size_t(group)].items->empty())
      (*shop[size_t(group)].items)[0].s = true;
  }
  if (initial_.shop && data.shop)
    for (size_t i = 0; i < std::min(initial_.shop->size(), data.shop->size()); ++i)
      (*data.shop)[i].name = (*initial_.shop)[i].name;

  // 8. A new game.
  if (!saveRead_) {
    data.money = 50;
    data.nootrop = 1;
    data.name = Localization::GetText(700);
    if (data.name.empty()) data.name = newGameName_;
    firstLoaded = true;
    Tutorial();
  }

  // 9. Time away, unless a freeze stopped it.
  freezePending_ = data.fr;
  CatchUpTimeAway();

  // Everything the save has in use is fetched before the room is rebuilt from it.
  if (saveRead_) co_await PreloadSaveContent();

  // 10. The food in the room; a pillow in use must be owned.
  ShowFood();
  RestorePillows();

  // The posters, figures and rack as saved, and the objects of today's special day.
  RebuildDecor();

  // 11. The room as the save left it, and the darkness for sleep.
  RebuildRoom();
  GetSleepStat();

  // 12-13. Menu entries and the texts of events that carry prices.
  PrepareMenus();

  // 14. The pets: shown unless hidden, their menus, and what they ate while away.
  StartAnimals();

  // 15. The companion's settings.
  if (!data.tulpaSettings) data.tulpaSettings.emplace();
  RestoreTulpa();

  // 17. A revival ordered before the restart.
  if (data.r != 0) {
    Revil(1, data.r == 1);
    data.r = 0;
  }

  // 18. Pills are never negative.
  data.nootrop = std::max(data.nootrop, 0);
  TextWindow* gui = TextWindow::Get();
  if (gui) gui->CurrentActionName.clear();

  // 19. The reminders of last time are cancelled.
  if (PushController* push = PushController::use()) push->InitPushService();

  // 20. The window's view; the main light as it was left (a new game: on at night) and the
  // second light at night. A fuse cut before quitting keeps both dark until it is restored.
  UpdateWinMaterial();
  {
    const bool night = cTime == DayStat::Night;
    if (!saveRead_) data.lamp = night;
    if (data.lOff) data.lamp = false;
    SwitchLight(0, data.lamp);
    SwitchLight(1, night && !data.lOff);
  }

  // 21. The daily tasks from the save.
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->LoadTasks();

  // 22. The phase from the real clock and the city.
  CalculateCurrentTime();

  // A stored game shows the weather of the player's city. It waits for the phase above, which
  // would otherwise light the day again over a dark sky.
  if (saveRead_) StartCoroutine(WeatherLoad());

  // 24. The gold toilet, when it is owned and installed.
  RebuildToilet();

  // 25. The menus' font of the language.
  if (gui) gui->ResetFont();

  // 26. Music.
  StartMusic();

  // 27. The player starts from the game data.
  for (auto& handler : SavesLoaded) handler(data);

  // 28. A stored game: a long absence costs half of the money.
  if (loaded && !(player && player->dead)) {
    // The daily gift and, after an update, what is new.
    if (!(timeCont && timeCont->twoWeeksReset))
      if (DoorEvents* doors = DoorEvents::use()) doors->Greet();
    if (timeCont && timeCont->twoWeeksReset && !freezePending_) {
      if (gui)
        gui->SetTextInOrder(
            [gui] { gui->SetText(Localization::GetText(397), FormatText(Localization::GetText(398), {nl})); });
      Purchase(data.money / 2);
    }
  }
  // The reward of an advert watched before the restart.
  if (loaded) GrantPendingReward();
  // 29. A freeze ends with an upload of the save.
  if (freezePending_) StartCoroutine(Sync(0));

  // 30.
  loaded = true;
  co_return;
}

// The loading scene has normally preloaded the save's content already; a room started without
// it (or whose preload found nothing to fetch) asks the loader now and waits until every piece
// has answered. The loader's own time limit ends a wait for a piece that never answers.
engine::Routine Cont::PreloadSaveContent() {
  ContentLoader* loader = ContentLoader::use();
  if (!loader || loader->IsPreloaded()) co_return;
  // The game does not tick a room that is still being rebuilt.
  const bool stored = loaded;
  loaded = false;
  if (!loader->IsLoading()) co_await loader->PreloadContent(std::make_shared<const GameData>(data));
  while (loader->IsLoading()) co_await engine::NextFrame();
  loaded = stored;
}

// The menus as this build and this start offer them, and the event texts with prices.
void Cont::PrepareMenus() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  if (!gui->menuButtons.empty()) {
    auto& first = gui->menuButtons[0].submenu;
    if (!first.empty() && !engine::Application::isDevelopmentBuild()) first.back().hide = true;
    if (first.size() > 9) first[9].enabled = IsFreezeAvailable();
    // The screen's shape: a phone's, or a desktop window's.
    if (first.size() > 7)
      first[7].hide = engine::Application::platform() != "Android" && engine::Application::platform() != "Linux";
  }
  // The stored graphics level and screen shape.
  SetGraphics();
  GraphicsButtonText();
  ChangeOrientation(0);
  auto& events = gui->actionEvents;
  const std::string sp = Localization::Space();
  if (events.size() > 5 && !events[5].event.answer.empty()) {
    auto& answer = events[5].event.answer[0];
    answer.nameNum = 0;
    answer.name =
        Localization::GetText(gui->SkipPointsVsAdTextMapper(188)) + sp + "25" + Localization::CurrencySymbol();
  }
  if (events.size() > 13) {
    events[13].event.textNum = 0;
    events[13].event.text = FormatText(Localization::GetText(241), {"25", Localization::GetText(16)}) + nl +
                            Localization::GetText(480) + sp + Localization::GetText(482) + nl +
                            Localization::GetText(481) + nl;
  }
  if (events.size() > 26) {
    events[26].event.textNum = 0;
    events[26].event.text = Localization::GetText(604) + nl + Localization::GetText(481);
  }
  // 16. The developer's menu of events, in development builds only.
  if (engine::Application::isDevelopmentBuild() && gui->menuButtons.size() > 11) {
    MenuAction& dev = gui->menuButtons[11];
    dev.hide = false;
    dev.submenu.clear();
    MenuAction2 reset;
    reset.nameNum = 87;
    reset.message = "ResetEvents";
    dev.submenu.push_back(reset);
    MenuAction2 random;
    random.name = "RandomEvent";
    random.message = "StartRandomEvent";
    dev.submenu.push_back(random);
    if (EventsCont* runner = EventsCont::use())
      for (size_t i = 0; i < runner->eventsBase.events.size(); ++i) {
        if (runner->eventsBase.events[i].nameNum == 0 && runner->eventsBase.events[i].name.empty()) continue;
        MenuAction2 entry;
        entry.name = runner->eventsBase.events[i].name;
        entry.nameNum = runner->eventsBase.events[i].nameNum;
        entry.message = "StartEvent";
        entry.messageNum = int(i);
        dev.submenu.push_back(entry);
      }
  }
}

// Catching up the time away: the timers of the game data lose the seconds the game was
// closed. The needs, pets and work are caught up by the player when it starts.
void Cont::CatchUpTimeAway() {
  if (!timeCont) return;
  if (data.fr) {
    timeCont->diffInSeconds = 0;
    data.fr = false;
    data.frM = engine::Month(timeCont->time);
    return;
  }
  const int D = timeCont->diffInSeconds;
  if (D < 1) return;

  // 1. A food order on its way: at most ten minutes are left.
  if (data.eat && data.eat->o) data.eat->t = std::max(0.0, std::min(std::trunc(data.eat->t) - D, 600.0));
  // 2. The mask in use.
  if (data.mask) {
    float left = data.mask->t - float(D);
    data.mask->t = left >= 0 ? std::min(left, 86400.0f) : 0.0f;
  }
  // 3. Every ordered item, capped at its category's lead time.
  if (data.shop) {
    for (size_t g = 0; g < data.shop->size(); ++g) {
      auto& group = (*data.shop)[g];
      if (!group.items) continue;
      for (auto& item : *group.items) {
        if (!item.o) continue;
        double left = item.t - D;
        if (pc && g < pc->item.size()) left = std::min(left, double(pc->item[g].leadTime));
        item.t = std::max(left, 0.0);
      }
    }
  }
  // 4. A running loan may fall due; it is settled on the next frame.
  if (data.loan && data.loan->num != 0) data.loan->t -= float(D);
  // 5. A pillow slept on all the while.
  if (data.action == 3 && data.shop && !data.shop->empty() && data.pillowTimer) {
    int used = (*data.shop)[0].cUse;
    if (used > 0 && size_t(used) <= data.pillowTimer->size()) (*data.pillowTimer)[size_t(used - 1)] += D;
  }
  // 6. Broken internet gets repaired.
  if (data.brokenInternet > 0) {
    float left = data.brokenInternet - float(D);
    data.brokenInternet = left >= 0 ? std::min(left, 300.0f) : 0.0f;
  }
  // 7.
  data.lastEventTime += float(D);
}

void Cont::ShowFood() {
  bool present = data.eat && data.eat->s;
  for (size_t kind = 0; kind < eats.size(); ++kind) {
    engine::GameObject* food = engine::GameObject::FindByPath(eats[kind]);
    if (food) food->SetActive(present && int(kind) == data.cEat);
  }
}

}  // namespace quillow
