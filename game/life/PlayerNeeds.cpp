// The needs of the character: their fall every frame, the catch-up of the time the game
// was closed, the rate modifiers of the activities and of the room, the toilet and thirst
// stages and the darkness.
#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

using engine::Log;

namespace {

constexpr int kMood = 2, kCheer = 1, kFull = 0;

int ComputerInRoom(const GameData& d) { return d.shop && d.shop->size() > 2 ? (*d.shop)[2].cUse : 0; }

bool Owned(const GameData& d, size_t group) {
  if (!d.shop || d.shop->size() <= group) return false;
  const auto& items = (*d.shop)[group].items;
  return items && !items->empty() && (*items)[0].s;
}

bool AquariumInRoom(const GameData& d) { return Owned(d, 4) && (*d.shop)[4].cUse != 1; }

// The fish die when any of their reserves (food, clean water) runs out.
bool FishDead(const GameData& d) {
  return d.aquaData && std::any_of(d.aquaData->begin(), d.aquaData->end(), [](double v) { return v <= 0; });
}

// The stage of a timer against thresholds that grow with the difficulty: the highest k
// whose threshold k-1 the timer has passed.
int Stage(float timer, const std::vector<float>& thresholds, int level) {
  const float scale = 1 + 0.5f * float(level);
  for (size_t k = thresholds.size(); k > 0; --k)
    if (timer > thresholds[k - 1] * scale) return int(k);
  return 0;
}

// The factor of a stage: faster falling, or slower rising, by a quarter per stage.
float StageFactor(int stage, float rate) {
  const float f = 1 + 0.25f * float(stage);
  return rate > 0 ? f : 1 / f;
}

}  // namespace

void Player::Start() {
  Cont* c = Cont::use();
  if (!c) return;
  auto begin = [this](GameData& data) {
    if (IsLoaded) return;
    Cont* cont = Cont::use();
    CatchUpNeeds(data, cont && cont->loaded);
  };
  // The controller's start-up never waits: once it has loaded, it has also raised
  // SavesLoaded, and otherwise it has not begun.
  if (c->loaded)
    begin(c->data);
  else
    c->SavesLoaded.push_back(begin);
}

void Player::Update() {
  if (!IsLoaded || dead || !Cont::use()) return;
  NeedsFrame(engine::Time::deltaTime());
}

void Player::NeedsFrame(float dt) {
  Cont* c = Cont::use();
  GameData& d = c->data;
  if (!d.states) return;
  d.allTime += dt;
  d.lastEventTime += dt;
  const double limit = c->CurrentDiff().limit;
  const size_t n = std::min(states.size(), d.states->size());
  for (size_t i = 0; i < n; ++i) {
    double& v = (*d.states)[i];
    if (v > 0) {
      if (CheckCalmless(int(i))) {
        v -= double(CalculateStates(int(i))) * dt;
        // Playing with a fed pet lifts every need that falls this frame.
        if (AnimalX2()) v += 32.0 * dt;
      }
      if (v > limit && limit != 0) v = limit;
    } else {
      if (cAction != 4 && !dead) Dead(int(i), false);
      v = 0;
    }
  }
  if (!dead) CheckDarkness();
}

bool Player::CheckCalmless(int v) const {
  if (v != kMood) return true;
  const bool paused = IsSleepWithoutPillows(kMood) || AquaFeedStat(kMood);
  return !(paused && Cont::use()->data.doorEvent <= 0);
}

void Player::CatchUpNeeds(GameData& data, bool saveRead) {
  Cont* c = Cont::use();
  // 1. The saved activity starts again (with the modifiers it applies), in the room's
  // darkness as it is now.
  ResumeActivity();
  c->GetSleepStat();
  CheckDarkness();

  if (saveRead && data.states) {
    TimeCont* clock = c->timeCont;
    const int D = clock ? clock->diffInSeconds : 0;
    bool deadBefore = false;
    int first = -1;   // the need that ran out first during the absence
    double minE = 0;  // seconds since it ran out (negative)
    const size_t n = std::min(states.size(), data.states->size());
    for (size_t i = 0; i < n; ++i) {
      double& v = (*data.states)[i];
      if (v <= 0) deadBefore = true;
      if (D < 1) continue;
      const float rate = CalculateStates(int(i));
      v -= double(rate) * D;
      if (int(i) == kMood) {
        if (AnimalX2()) {
          v += 16.0 * std::min<double>((*data.a)[size_t(animal - 1)].sp, D);
        } else if (AquaFeedStat(kMood)) {
          // The fed fish kept the mood from falling while their bonus lasted.
          v += double(states[kMood].coof) * std::min<double>(data.aquaTime, D);
        }
      }
      if (v < 0) {
        // Counted at the rate that emptied the need, so that the mood emptied by a door
        // event dates its end right.
        const float used = rate != 0 ? rate : states[i].coof;
        const double e = used != 0 ? v / double(used) : -double(D);
        if (e < minE) {
          v = 0;
          first = int(i);
          minE = e;
        }
      }
    }
    // 3. The pets' and the fish's bonuses ran down.
    if (D >= 1) {
      if (data.a)
        for (auto& pet : *data.a) pet.sp = std::max(0.0f, pet.sp - float(D));
      if (data.aquaTime > 0) data.aquaTime = std::max(0.0f, data.aquaTime - float(D));
    }
    // 4. From here on the absence counts only up to the moment the first need ran out.
    // A clock set back a little, or a need already below zero in the save, gives a
    // negative span: no time was lived then, and no timer moves back or forth for it.
    const int span = int(std::trunc(minE + D));
    if (clock) clock->diffInSeconds = span;
    const int L = std::max(span, 0);
    const double S = std::min<double>(data.speedTime, L);
    // 5. Learning and work over the time the character lived.
    if (L > 0) {
      if (cAction2 == 8) CatchUpLearning(L, S);
      if (cAction2 == 1) CatchUpWork(L, S);
    }
    // 6.
    data.tTime = std::max(0.0f, data.tTime + float(L));
    data.waterTime = std::max(0.0f, data.waterTime + float(L));
    // 7. The daily tasks count the activity over the time away; the toilet stage after it.
    if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::Action, cAction2, L);
    UpdateTualetStage();
    // 8.
    if (data.speedTime > 0) data.speedTime = std::max(0.0f, data.speedTime - float(L));
    // 9. The dead do not age.
    if (!deadBefore && L > 0) data.allTime += L;
    // The time dead: the whole absence when it was dead already, otherwise what followed
    // the first need's end.
    if (D >= 1) {
      if (deadBefore)
        data.deadTime += float(D);
      else if (first >= 0)
        data.deadTime = float(std::max(0, D - L));
    }
    // 10.
    if (deadBefore || first >= 0) {
      if (first >= 0 && cAction2 != 0) c->StopAction();
      Dead(first >= 0 ? first : 0, true);
    }
  }
  // 11. The needs panel for a moment; the player is ready.
  ClickPlayer();
  IsLoaded = true;
  for (auto& handler : Loaded) handler();
}

// ---- Rate modifiers ----

void Player::Multiply(int need, float f) {
  if (need >= 0 && size_t(need) < states.size() && f != 0) states[size_t(need)].coof *= f;
}

// Takes back a factor applied earlier and forgets it.
void Player::TakeBack(int need, float& applied) {
  if (applied != 0 && need >= 0 && size_t(need) < states.size()) states[size_t(need)].coof /= applied;
  applied = 0;
}

void Player::WorkCoof(bool on) {
  if (on) {
    if (workCoof_ != 0) return;
    const float f = PC::WorkFactor(ComputerInRoom(Cont::use()->data));
    for (int i = 0; i < int(states.size()); ++i) Multiply(i, f);
    workCoof_ = f;
  } else {
    if (workCoof_ == 0) return;
    for (int i = 0; i < int(states.size()); ++i) {
      float applied = workCoof_;
      TakeBack(i, applied);
    }
    workCoof_ = 0;
  }
}

void Player::InternetCoof(bool on) {
  if (!on) return TakeBack(kMood, internetCoof_);
  if (internetCoof_ != 0) return;
  const int pc = std::clamp(ComputerInRoom(Cont::use()->data), 0, 4);
  internetCoof_ = -PC::InternetFactor(pc);
  Multiply(kMood, internetCoof_);
}

void Player::GamesCoof(bool on) {
  if (!on) {
    TakeBack(kCheer, gamesCheerCoof_);
    TakeBack(kMood, gamesMoodCoof_);
    return;
  }
  if (gamesMoodCoof_ != 0) return;
  Cont* c = Cont::use();
  const int pc = ComputerInRoom(c->data);
  if (!PC::GamesAllowed(pc)) return;  // these computers cannot run games
  // The computer's games factor; the upgradable computer's grows with its upgrades.
  const float mood = -(c->pc ? c->pc->GamesFactor(pc) : 8.0f);
  gamesCheerCoof_ = 2;
  gamesMoodCoof_ = mood;
  Multiply(kCheer, gamesCheerCoof_);
  Multiply(kMood, gamesMoodCoof_);
}

void Player::SleepCoof(bool on) {
  // Waking takes back exactly what falling asleep applied, even when the night ended
  // during the sleep.
  if (!on) return TakeBack(kCheer, sleepCoof_);
  if (sleepCoof_ != 0) return;
  sleepCoof_ = Cont::use()->cTime == DayStat::Night ? -5.0f : -2.5f;
  Multiply(kCheer, sleepCoof_);
}

void Player::PillowCoof(bool on, float comfort) {
  if (!on) return TakeBack(kMood, pillowCoof_);
  if (pillowCoof_ != 0 || comfort == 0) return;
  pillowCoof_ = -comfort;
  Multiply(kMood, pillowCoof_);
}

void Player::AnimalCoof(bool on) {
  if (!on) return TakeBack(kMood, animalCoof_);
  if (animalCoof_ != 0) return;
  animalCoof_ = -32;
  Multiply(kMood, animalCoof_);
}

void Player::AquariumCoof(int variant) {
  TakeBack(kMood, aquariumCoof_);
  aquariumStat = 0;
  const GameData& d = Cont::use()->data;
  if (variant == 0 || !AquariumInRoom(d)) return;
  const bool fishDead = FishDead(d);
  // Living fish soothe the worker; watching them while browsing is less pleasant.
  if (variant == 1)
    aquariumCoof_ = fishDead ? 1.25f : 0.8f;
  else
    aquariumCoof_ = fishDead ? 0.8f : 1.25f;
  Multiply(kMood, aquariumCoof_);
  aquariumStat = variant;
}

void Player::ChairCoof(bool on) {
  TakeBack(kCheer, chairCoof);
  chairStat = 0;
  if (!on) return;
  const GameData& d = Cont::use()->data;
  const int chair = d.shop && d.shop->size() > 8 ? (*d.shop)[8].cUse : 0;
  if (chair < 1 || size_t(chair) > chairCoofs.size()) return;
  chairCoof = chairCoofs[size_t(chair - 1)];
  Multiply(kCheer, chairCoof);
  chairStat = chairCoof != 0 ? 1 : 0;
}

void Player::UpdateOtherCoof() {
  const GameData& d = Cont::use()->data;
  // Trash spoils the mood from half a bin on.
  TakeBack(kMood, cTrashCoof);
  if (d.t >= 50 && size_t(kMood) < states.size()) {
    const float k = 1 + float(d.t / 10) * 0.2f;
    cTrashCoof = states[kMood].coof > 0 ? k : std::floor(10 / k) / 10;
    Multiply(kMood, cTrashCoof);
  }
  TakeBack(kMood, cTualetCoof);
  if (cTualetStage > 0 && size_t(kMood) < states.size()) {
    cTualetCoof = StageFactor(cTualetStage, states[kMood].coof);
    Multiply(kMood, cTualetCoof);
  }
  TakeBack(kFull, cWaterCoof);
  if (cWaterStage > 0 && size_t(kFull) < states.size()) {
    cWaterCoof = StageFactor(cWaterStage, states[kFull].coof);
    Multiply(kFull, cWaterCoof);
  }
}

void Player::Darkness(bool v) {
  if (v == darkness) return;
  darkness = v;
  if (v)
    Multiply(kCheer, 1.25f);
  else if (size_t(kCheer) < states.size())
    states[kCheer].coof /= 1.25f;
}

void Player::CheckDarkness() {
  Cont* c = Cont::use();
  const bool dark = c->sleepStat && c->cRoom != 1;
  if (dark != darkness) Darkness(dark);
}

// ---- Toilet and thirst ----

int Player::TualetStage() const {
  Cont* c = Cont::use();
  return Stage(c->data.tTime, c->tualetStages, c->data.l);
}

int Player::WaterStage() const {
  Cont* c = Cont::use();
  return Stage(c->data.waterTime, c->waterStages, c->data.l);
}

void Player::UpdateTualetStage() {
  const int stage = TualetStage();
  if (stage == cTualetStage) return;
  Log::Info("TualetUpdateStat");
  cTualetStage = stage;
  UpdateOtherCoof();
  if (stage > 0) TualetMessage();
}

void Player::UpdateWaterStage() {
  const int stage = WaterStage();
  if (stage == cWaterStage) return;
  Log::Info("WaterUpdateStat");
  cWaterStage = stage;
  UpdateOtherCoof();
  if (stage > 0) WaterMessage();
}

void Player::TualetMessage() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  const std::string body = FormatText(Localization::GetText(505), {std::to_string(25 * cTualetStage)});
  gui->SetTextInOrder([gui, body] { gui->SetText(Localization::GetText(501), body); });
}

void Player::WaterMessage() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  const std::string body = FormatText(Localization::GetText(1005), {std::to_string(25 * cWaterStage)});
  gui->SetTextInOrder([gui, body] {
    gui->SetText(Localization::GetText(1009), body);
    std::vector<ChildEvent> answers{gui->CreateButton("", 1006, "EventStart", 36)};
    if (!gui->defaultOption.empty()) answers.push_back(gui->defaultOption[0]);
    gui->SetOption(std::move(answers));
  });
}

}  // namespace quillow
