/*
 * Carries the controller through the life of a scene. Configure reads the content tables and the
 * record of a new game, Awake copies that record into the live data, finds the player, computer
 * and clock and registers the messages, and Start shows the room and launches the start-up
 * routine. Each frame Update calls Tick, which waits for the loaded flag and then moves the timers
 * of the shared data. Pausing, quitting and being disabled all go through ExitSave, and the
 * handlers that restart the game save before they load a scene.
 */
#include "game/controller/Cont.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/controller/TextWindow.h"
#include "game/data/MainSave.h"
#include "game/data/MoneyMath.h"
#include "game/data/SaveJson.h"
#include "game/device/PushController.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

using engine::Log;

namespace {

// Moves a timer towards 0 by the frame time, stopping at 0.
template <class T>
void TowardsZero(T& timer) {
  // The casts give std::max two arguments of one type, whatever the timer is. With 0.01 left and a
  // frame of 0.016 the result is 0, not -0.006.
  if (timer > 0) timer = std::max(T(0), T(timer - engine::Time::deltaTime()));
}

// Seconds as a person writes them: 12, 42.5.
std::string SecondsText(float v) {
  // The %g format drops trailing zeros and keeps six significant digits, so 12.0 becomes 12 and
  // 33.333333 becomes 33.3333.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

// A missing key leaves the list as it was, while a present one replaces it whole. An entry with
// fewer than two numbers throws, because at() checks the index.
void ReadVec2List(const nlohmann::json& fields, const char* key, std::vector<glm::vec2>& into) {
  auto it = fields.find(key);
  if (it == fields.end()) return;
  into.clear();
  for (auto& v : *it) into.emplace_back(v.at(0).get<float>(), v.at(1).get<float>());
}

}  // namespace

Cont::Cont()
    : colors{{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0.38f, 0.38f, 1}},
      syncManager(std::make_unique<SyncManager>(*this, [this] { Save(); })) {}

void Cont::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("data"); it != fields.end()) {
    // The scene's own record must read whole: a fault there is the content's to mend.
    if (ReadReport report = FillFromText(initial_, it->dump()); !report.ok())
      throw std::runtime_error("The scene's game data does not read: " + report.Summary());
  }
  ReadField(fields, "newGameName", newGameName_);
  ReadField(fields, "player", playerPath_);
  ReadField(fields, "pc", pcPath_);
  ReadField(fields, "rooms", rooms);
  ReadField(fields, "diffLevels", diffLevels);
  // Clips are appended to what the list already holds; nothing is cleared first.
  if (auto it = fields.find("music"); it != fields.end())
    for (auto& name : *it)
      music.push_back(std::make_shared<engine::AudioClip>(engine::AudioClip{name.get<std::string>()}));
  ReadField(fields, "workStages", workStages);
  ReadField(fields, "tualetStages", tualetStages);
  ReadField(fields, "waterStages", waterStages);
  ReadVec2List(fields, "pillowCoof", pillowCoof);
  ConfigurePillows(fields);
  ReadField(fields, "posters", posters);
  ReadField(fields, "figures", figures);
  ReadField(fields, "clothes", clothes);
  ReadField(fields, "wallpapers", wallpapers);
  ReadField(fields, "carpets", carpets);
  ReadField(fields, "clocks", clocks);
  ReadField(fields, "animals", animals);
  ConfigureAnimals(fields);
  ReadField(fields, "games", games);
  ReadField(fields, "eats", eats);
  ConfigureDayClock(fields);
  ConfigureWeather(fields);
  ConfigureSettings(fields);
  ConfigureDecor(fields);
  ConfigureFurnish(fields);
}

void Cont::Awake() {
  _instance = this;
  // A copy, so that play changes only the live data and the scene's record stays as Configure read
  // it.
  data = initial_;
  if (auto* o = engine::GameObject::FindByPath(playerPath_)) player = o->GetComponent<Player>();
  if (auto* o = engine::GameObject::FindByPath(pcPath_)) pc = o->GetComponent<PC>();
  // The clock may sit on this object or anywhere in the scene. Its absence is not logged, so code
  // that uses timeCont has to test it first.
  timeCont = gameObject()->GetComponent<TimeCont>();
  if (!timeCont) timeCont = engine::Engine::Get().FindObjectOfType<TimeCont>();
  // A missing player or computer is logged but does not stop the start, which is why the code
  // below tests player before using it.
  if (!player) Log::Error("The scene has no player at " + playerPath_);
  if (!pc) Log::Error("The scene has no computer at " + pcPath_);
  // A change of language restarts the game; it is saved as on quit first.
  Localization::saveBeforeRestart = [] {
    // The callback can outlive this controller, so it looks the current one up when it runs
    // instead of capturing this.
    if (Cont* c = Cont::use()) c->ExitSave();
  };
  RegisterMessages();
  syncManager->Init();
}

// Ties the names that menus and events send to the methods here. A name changed on this side must
// change wherever it is sent. Methods that are routines go through StartCoroutine; Freeze is
// called plainly because it starts its own.
void Cont::RegisterMessages() {
  OnMessage("Save", [this](const engine::MessageArg&) { Save(); });
  OnMessage("Sync", [this](const engine::MessageArg& a) { StartCoroutine(Sync(a.AsInt())); });
  OnMessage("SyncEnterConfirm", [this](const engine::MessageArg& a) { SyncEnterConfirm(a.AsInt()); });
  OnMessage("EventStart", [this](const engine::MessageArg& a) { EventStart(a.AsInt()); });
  OnMessage("Freeze", [this](const engine::MessageArg&) { Freeze(); });
  OnMessage("Kill", [this](const engine::MessageArg&) { Kill(); });
  OnMessage("IgnorePause", [this](const engine::MessageArg& a) { IgnorePause(a.AsInt()); });
  OnMessage("Quit", [this](const engine::MessageArg&) { Quit(); });
  OnMessage("Reset", [this](const engine::MessageArg&) { Reset(); });
  OnMessage("MoneyCheat", [this](const engine::MessageArg&) { MoneyCheat(); });
  OnMessage("NootropCheat", [this](const engine::MessageArg&) { NootropCheat(); });
  OnMessage("PlusTimeCheat", [this](const engine::MessageArg& a) { PlusTimeCheat(a.AsInt()); });
  OnMessage("Sound", [this](const engine::MessageArg&) { Sound(); });
  OnMessage("SetMusic", [this](const engine::MessageArg& a) { StartCoroutine(SetMusic(a.AsInt())); });
  OnMessage("SetRoom", [this](const engine::MessageArg& a) { StartCoroutine(SetRoom(a.AsInt())); });
  OnMessage("Tutorial", [this](const engine::MessageArg&) { Tutorial(); });
  OnMessage("RestartTutorial", [this](const engine::MessageArg&) { RestartTutorial(); });
  OnMessage("TutorialEnd", [this](const engine::MessageArg&) { TutorialEnd(); });
  OnMessage("GetBoosty", [this](const engine::MessageArg&) { GetBoosty(); });
  RegisterSettingsMessages();
  RegisterActionMessages();
  RegisterNeedsMessages();
  RegisterDeathMessages();
  RegisterDayClockMessages();
  RegisterPowerMessages();
  RegisterWeatherMessages();
  RegisterShopMessages();
  RegisterComputerMessages();
  RegisterConsumablesMessages();
  RegisterRewardMessages();
  RegisterDecorMessages();
  RegisterPillowMessages();
  RegisterHabitatMessages();
  RegisterFurnishMessages();
  RegisterMiniGameMessages();
  RegisterAnimalMessages();
}

void Cont::Start() {
  ShowRoom(cRoom);
  StartCoroutine(StartUp());
}

void Cont::Update() {
  // Counted before Tick, which returns early until the game is loaded; OnApplicationPause needs
  // the count in either case.
  ++sceneFrames_;
  Tick();
}

const DiffLevel& Cont::CurrentDiff() const {
  static const DiffLevel kFallback = [] {
    DiffLevel d;
    d.limit = 100;
    return d;
  }();
  // This test must come before the clamp, whose upper bound would be -1 for an empty table. With
  // three levels a saved l of 7 gives level 2, and -1 gives level 0. The fallback is static, so
  // the returned reference stays valid.
  if (diffLevels.empty()) return kFallback;
  return diffLevels[size_t(std::clamp(data.l, 0, int(diffLevels.size()) - 1))];
}

double Cont::Percent() const { return std::nearbyint(float(CurrentDiff().limit / 100)); }

// With a limit of 200 one percent is 2, so a value of 50 gives 25. Under the default rounding mode
// halves go to the even number: 25 is 12.5 percent and gives 12.
int Cont::Percent(double v) const { return int(std::nearbyint(float(v / (CurrentDiff().limit / 100)))); }

// The per-frame tick: every timer of the game data moves on.
void Cont::Tick() {
  // No timer moves before the start-up has finished with the data.
  if (!loaded) return;
  const float dt = engine::Time::deltaTime();
  // 1, 3, 4. The darkness for sleep, night vision and the window view.
  GetSleepStat();
  DriftClouds(dt);
  UpdateNightVision();
  UpdateWinMaterial();
  const bool dead = player && player->dead;
  if (dead) {
    // 5. The dead wait for an answer: the death event comes back whenever nothing else
    // is shown, and nothing the character was doing goes on.
    data.deadTime += dt;
    TextWindow* gui = TextWindow::Get();
    // These tests keep the menu from being reset and the death event from being raised again in
    // every frame while a text is shown or submenu 4 is open.
    if (gui && gui->helpText[0].empty() && !(gui->menu && gui->submenu == 4)) {
      gui->ResetMenu();
      Dead(deadReason, false);
    }
    if (player->cAction2 != 0) StopAction();
  }
  if (!dead) {
    // Work stage: enough learning moves the career on, and the player hears how much
    // sooner a coin now comes. At the top of the career there is nothing left to learn.
    const int lastStage = int(workStages.size()) - 1;
    // Comparing n with lastStage before the lookup keeps the index from running past the table:
    // with five stages n stops at 4. The time must exceed the threshold, not just reach it, and
    // the promotion waits until no event is open.
    if (data.wl && !workStages.empty() && data.wl->n < lastStage && data.wl->t > workStages[size_t(data.wl->n)] &&
        data.cEvent == 0) {
      data.wl->n += 1;
      data.wl->t = 0;
      Log::Info("Career stage " + std::to_string(data.wl->n));
      if (TextWindow* gui = TextWindow::Get()) {
        // Built after n has gone up, since GetWorkEarning(0) answers for the current stage. The
        // lambda holds its own copy of the text because the window may show it later, behind other
        // messages.
        const std::string body = FormatText(Localization::GetText(328), {SecondsText(GetWorkEarning(0))});
        gui->SetTextInOrder([gui, body] { gui->SetText(Localization::GetText(325), body); });
      }
      // Stopped before the save, so that the save does not resume learning at the top.
      if (data.wl->n == lastStage) StopAction();
      StartCoroutine(Sync(0));
    }
    if (data.eat && data.eat->o && data.eat->t > 0) TowardsZero(data.eat->t);
    UpdateCurrentOrder();
    UpdateMusic();
    if (data.doorEvent != 0) doorTimer += dt;
    data.tTime += dt;
    data.waterTime += dt;
    TowardsZero(data.brokenInternet);
    if (player) {
      player->UpdateTualetStage();
      player->UpdateWaterStage();
    }
    if (data.mask) TowardsZero(data.mask->t);
    if (data.loan && data.loan->num != 0) {
      // A num of 0 means there is no loan. This code does not set loanEnd, so the call repeats
      // each frame until the flag is raised elsewhere, and a scene without DoorEvents simply tries
      // again.
      TowardsZero(data.loan->t);
      // The loan's time is up: whether the neighbour repays is drawn once.
      if (data.loan->t <= 0 && !loanEnd)
        if (DoorEvents* doors = DoorEvents::use()) doors->Loan();
    }
    TowardsZero(data.speedTime);
    TowardsZero(data.aquaTime);
    if (data.a)
      for (auto& pet : *data.a) TowardsZero(pet.sp);
    // 7. Every pet eats.
    UpdateAnimals(dt);
    // The pillow's comfort grows while the character sleeps on it.
    if (player && player->cAction2 == 3 && data.shop && !data.shop->empty() && data.pillowTimer) {
      // Pillow numbers count from 1 and the timers from 0: pillow 2 adds to timer 1. Number 0, or
      // one beyond the array, adds nothing.
      int pillow = (*data.shop)[0].cUse;
      if (pillow > 0 && size_t(pillow) <= data.pillowTimer->size()) (*data.pillowTimer)[size_t(pillow - 1)] += dt;
    }
  }
  cSave = false;
}

void Cont::OnApplicationPause(bool paused) {
  if (paused) {
    ExitSave();
    cSave = false;  // a quit later in the same frame saves again
    return;
  }
  // No restart is considered in the scene's first frame, while IgnorePause is on, or without a
  // clock to measure the absence by.
  if (sceneFrames_ <= 1 || ignorePause || !timeCont) return;
  double away = engine::SecondsBetween(timeCont->time, TimeCont::Now());
  // An absence of exactly 30 seconds lets the scene go on; anything longer loads scene 0 again.
  if (away > 30) {
    Log::Info("Back after " + std::to_string(int(away)) + " s: the game restarts");
    engine::Engine::Get().scenes().LoadScene(0);
  }
}

void Cont::OnApplicationQuit() {
  // The reminders handed over at closing, while the character lives, from the game as it is saved.
  PushController* push = PushController::use();
  if (push && push->GetPushType() == PushType::AfterExit && player && !player->dead) push->SetPushes();
  ExitSave();
}

void Cont::OnDisable() { ExitSave(); }

engine::Routine Cont::Sync(int v) { co_await syncManager->Sync(v); }

void Cont::SyncEnterConfirm(int v) { syncManager->EnterConfirm(v); }

// Waits two frame ends so that the window can settle on its new action, then compares. The old
// name is taken by value because the routine goes on after its caller has returned. Empty actions,
// and changes within half a second of the level's load, are not uploaded.
engine::Routine Cont::SyncAfterSetAction(std::string v) {
  co_await engine::EndOfFrame();
  co_await engine::EndOfFrame();
  TextWindow* gui = TextWindow::Get();
  if (gui && gui->CurrentActionName != v && !gui->CurrentActionName.empty() && !gui->CurrentActionAbout.empty() &&
      engine::Time::timeSinceLevelLoad() > 0.5f)
    StartCoroutine(Sync(0));
}

// One freeze per month: with frM at 5 the answer is no while the clock is in May and yes in June.
// Without a clock it is no.
bool Cont::IsFreezeAvailable() const { return timeCont && data.frM != engine::Month(timeCont->time); }

void Cont::Freeze() { StartCoroutine(FreezeRoutine()); }

engine::Routine Cont::FreezeRoutine() {
  if (!IsFreezeAvailable()) {
    if (TextWindow* gui = TextWindow::Get()) gui->Error(440);
    co_return;
  }
  // The flag and the month are set before ExitSave so that the saved game carries them.
  data.fr = true;
  data.frM = engine::Month(timeCont->time);
  ExitSave();
  if (TextWindow* gui = TextWindow::Get();
      gui && gui->actionEvents.size() > 22 && !gui->actionEvents[22].event.answer.empty())
    gui->actionEvents[22].event.answer[0].nameNum = 266;
  // Awaited, so the scene changes only after the sync routine has ended.
  co_await Sync(0);
  engine::Engine::Get().scenes().LoadSceneAsync("FreezeScene");
}

void Cont::TimeMachine() {
  if (player && player->dead) return;
  if (data.cEvent == 0)
    if (TextWindow* gui = TextWindow::Get()) gui->SetTextInOrder([gui] { gui->SetText(263, 264); });
  // The payment is made even when an open event holds back the message. It is a whole number: 101
  // coins pay 50.
  Purchase(data.money / 2);
}

void Cont::Kill() {
  // Saved before scene 0 loads, so that the zero is not lost with this scene's data.
  if (data.states && !data.states->empty()) (*data.states)[0] = 0;
  ExitSave();
  engine::Engine::Get().scenes().LoadScene(0);
}

// Any value but 0 turns off the restart after a long absence; the save on pause is still made.
void Cont::IgnorePause(int v) { ignorePause = v != 0; }

void Cont::Quit() { engine::Application::Quit(); }

void Cont::MoneyCheat() { data.money = AddMoney(data.money, 500); }

void Cont::NootropCheat() { data.nootrop += 1; }

void Cont::PlusTimeCheat(int v) {
  if (timeCont) {
    // Moving the clock back lengthens the gap to the real time: 3600 adds an hour, and a negative
    // value shortens it.
    timeCont->time -= std::chrono::seconds{v};
    Log::Info("Time: " + engine::FormatDateTime(timeCont->time));
  }
  ExitSave();
  engine::Engine::Get().scenes().LoadScene(0);
}

}  // namespace quillow
