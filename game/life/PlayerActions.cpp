// The character's actions: poses and the walk, the long activities with their rate
// modifiers, eating, the taps in the room and the needs panel beside the character.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/controller/TextWindow.h"
#include "game/data/GuiPictures.h"
#include "game/data/MoneyMath.h"
#include "game/economy/DoubleCoin.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"
#include "game/room/bed.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

using engine::Log;

namespace {

constexpr float kHeight = 0.97f;  // the character's feet above the floor's origin

// Texts of the running activity in the current-action box.
constexpr int kWorkName = 3300, kLearningName = 3301, kInternetName = 3302, kGamesName = 3303, kSleepName = 3304,
              kPetName = 3307;

bool IsZero(const glm::vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// The rate modifiers belong to the needs side of the player; each activity switches its
// own on and off through these.
void WorkModifier(Player& p, bool on) { p.WorkCoof(on); }
void InternetModifier(Player& p, bool on) { p.InternetCoof(on); }
void GamesModifier(Player& p, bool on) { p.GamesCoof(on); }
void SleepModifier(Player& p, bool on) { p.SleepCoof(on); }
void PillowModifier(Player& p, bool on, float factor) { p.PillowCoof(on, factor); }
void PetModifier(Player& p, bool on) { p.AnimalCoof(on); }
void AquariumModifier(Player& p, int variant) { p.AquariumCoof(variant); }
void ChairModifier(Player& p, bool on) { p.ChairCoof(on); }
void OtherModifiers(Player& p) { p.UpdateOtherCoof(); }

// Record 0 of the shop is the pillow; a cUse of 0 or a save without shop records counts as none in
// use.
bool PillowInUse(const GameData& d) { return d.shop && !d.shop->empty() && (*d.shop)[0].cUse > 0; }

}  // namespace

void from_json(const nlohmann::json& j, PlayerSetting& s) {
  s.name = j.value("name", std::string{});
  if (auto it = j.find("anim"); it != j.end()) s.anim = it->get<std::vector<std::string>>();
  s.pos = j.value("pos", 0);
  s.once = j.value("once", false);
  // Without this key the position keeps its initial value. A position of all zeros tells Action to
  // take the pose on the spot, with no walk. An array of fewer than three numbers throws.
  if (auto it = j.find("staticPos"); it != j.end())
    s.staticPos = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
  s.minDist = j.value("minDist", 2.0f);
  if (auto it = j.find("guiCurrect"); it != j.end()) s.guiCurrect = {it->at(0).get<float>(), it->at(1).get<float>()};
  s.coofGShift = j.value("coofGShift", 1.0f);
}

// ---------------------------------------------------------------------------------------
// Set-up

namespace {
std::vector<std::string> ReadPaths(const nlohmann::json& fields, const char* key) {
  std::vector<std::string> paths;
  ReadField(fields, key, paths);
  return paths;
}
// Paths of the scene file, resolved once the scene is whole (at Awake).
struct PendingPaths {
  std::vector<std::string> pos, arm;
};
// A local static is built on first use, so the list exists whichever player is configured first.
std::vector<std::pair<const Player*, PendingPaths>>& Pending() {
  static std::vector<std::pair<const Player*, PendingPaths>> p;
  return p;
}
}  // namespace

void Player::ConfigureActions(const nlohmann::json& fields) {
  ReadField(fields, "playerSettings", playerSettings);
  ReadField(fields, "walkSpeed", walkSpeed);
  PendingPaths paths{ReadPaths(fields, "pos"), ReadPaths(fields, "arm")};
  auto& pending = Pending();
  // Configuring the same player again replaces its paths, which leaves at most one entry for
  // AwakeActions to find.
  std::erase_if(pending, [this](auto& e) { return e.first == this; });
  pending.emplace_back(this, std::move(paths));
}

// Turns the stored paths into objects and connects the messages to the methods. ShowBody picks a
// body by its index in pos, so the order of the paths is the order of the variants.
void Player::AwakeActions() {
  auto& pending = Pending();
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->first != this) continue;
    for (auto& p : it->second.pos)
      if (auto* o = engine::GameObject::FindByPath(p)) pos.push_back(o);
    for (auto& p : it->second.arm)
      if (auto* o = engine::GameObject::FindByPath(p)) arm.push_back(o);
    // The paths are used up here. Erasing invalidates the iterator, so the loop has to end at
    // once.
    pending.erase(it);
    break;
  }
  a = gameObject()->GetComponent<engine::Animator>();
  OnMessage("Click", [this](const engine::MessageArg&) { ClickPlayer(); });
  OnMessage("SetAction2", [this](const engine::MessageArg& m) { SetAction2(m.AsInt()); });
  OnMessage("DisableAction", [this](const engine::MessageArg&) { DisableAction(); });
  // A message without an argument means on; only an explicit 0 switches off. Internet, Games and
  // Sleep follow the same rule.
  OnMessage("Work", [this](const engine::MessageArg& m) { Work(m.empty() || m.AsInt() != 0); });
  OnMessage("Learning", [this](const engine::MessageArg&) { Learning(); });
  OnMessage("Internet", [this](const engine::MessageArg& m) { Internet(m.empty() || m.AsInt() != 0); });
  OnMessage("Games", [this](const engine::MessageArg& m) { StartCoroutine(Games(m.empty() || m.AsInt() != 0)); });
  OnMessage("Sleep", [this](const engine::MessageArg& m) { Sleep(m.empty() || m.AsInt() != 0); });
  OnMessage("Eat", [this](const engine::MessageArg&) { StartCoroutine(Eat()); });
  OnMessage("Cat", [this](const engine::MessageArg& m) { Cat(m.AsInt()); });
  OnMessage("Dog", [this](const engine::MessageArg& m) { Dog(m.AsInt()); });
  OnMessage("RareCat", [this](const engine::MessageArg& m) { RareCat(m.AsInt()); });
  OnMessage("Caracal", [this](const engine::MessageArg& m) { Caracal(m.AsInt()); });
}

// ---------------------------------------------------------------------------------------
// Activities

std::pair<int, int> Player::GetAnimalInfo(int v) {
  // Reverses the numbering that Animal writes to cAction2. For example 10 gives {1, 2}: the second
  // pet, variant 2. The pet index counts from 0 here, whereas Animal counts from 1. The gaps at 8
  // and 11 are no pet activities; 8 is learning.
  if (v >= 5 && v <= 7) return {0, v - 4};
  if (v >= 9 && v <= 10) return {1, v - 8};
  if (v >= 12 && v <= 14) return {2, v - 11};
  if (v >= 15 && v <= 16) return {3, v - 14};
  return {-1, -1};
}

int Player::ComputerModel() const {
  const GameData& d = Cont::use()->data;
  return d.shop && d.shop->size() > 2 ? (*d.shop)[2].cUse : 0;
}

int Player::PillowLevel() const {
  Cont* c = Cont::use();
  return PillowInUse(c->data) ? c->GetPillowCoof() : 0;
}

// Starts the activity with number v. Action ends running activities when it takes a pose, so the
// pose is requested first and the activity switched on after it. A number that matches nothing,
// such as 0, starts nothing but is still stored, and the trash, toilet and thirst modifiers are
// still refreshed.
void Player::SetAction2(int v) {
  switch (v) {
    case 1:
    case 2:
    case 4:
    case 8:
      StartAction(2);
      if (v == 1)
        Work(true);
      else if (v == 2)
        Internet(true);
      else if (v == 4)
        StartCoroutine(Games(true));
      else
        Learning();
      break;
    case 3:
      StartAction(3);
      Sleep(true);
      break;
    default:
      if (auto [pet, variant] = GetAnimalInfo(v); pet >= 0) {
        transform().SetPosition({2.0f, transform().position().y, -5.5f});
        Animal(variant, pet + 1);
      }
      break;
  }
  cAction2 = v;
  OtherModifiers(*this);
}

// Ends whatever activity is running but leaves the pose in cAction alone. Learning needs no line
// of its own: it runs with work set, and Work(false) clears both flags. Each flag is tested first,
// so a call with nothing running takes back no activity modifier twice.
void Player::DisableAction() {
  if (work) Work(false);
  if (internet) Internet(false);
  if (sleep) Sleep(false);
  if (games) StartCoroutine(Games(false));
  if (animal != 0) Animal(-1, 0);
  AquariumModifier(*this, 0);
  ChairModifier(*this, false);
  if (TextWindow* gui = TextWindow::Get()) gui->SetAction(std::string{}, std::string{});
  cAction2 = 0;
  OtherModifiers(*this);
}

// Serves both work and learning: Learning sets its flag beforehand, and the flag then selects the
// text and the activity number, 8 instead of 1. Every refusal clears the flag again, otherwise a
// later plain Work(true) would be taken for learning.
void Player::Work(bool v) {
  Cont* c = Cont::use();
  TextWindow* gui = TextWindow::Get();
  if (!v) {
    if (work) WorkModifier(*this, false);
    AquariumModifier(*this, 0);
    ChairModifier(*this, false);
    work = false;
    learning = false;
    return;
  }
  if (c->pc) c->pc->UpdateAction();
  if (c->data.lOff) {
    if (gui) gui->Error(426);
    learning = false;
    return;
  }
  if (c->data.brokenInternet > 0) {
    if (gui) gui->Error(799);
    learning = false;
    return;
  }
  Anim(2, ComputerModel() == 4 ? 4 : 1);
  if (gui) gui->SetAction(learning ? kLearningName : kWorkName, 0);
  cAction2 = learning ? 8 : 1;
  AquariumModifier(*this, 1);
  ChairModifier(*this, true);
  // Only the first start multiplies the rates. Calling Work(true) again, as Learning does during
  // work, must not apply the modifier a second time.
  if (!work) WorkModifier(*this, true);
  work = true;
}

void Player::Learning() {
  Cont* c = Cont::use();
  const int n = c->data.wl ? c->data.wl->n : 0;
  // The last stage cannot be studied further. With 5 stages, n = 3 still learns and n = 4 gets the
  // message. A save without a learning record counts as stage 0.
  if (n >= int(c->workStages.size()) - 1) {
    if (TextWindow* gui = TextWindow::Get()) gui->Error(327);
    return;
  }
  learning = true;
  Work(true);
}

void Player::Internet(bool v) {
  if (!v) {
    if (internet) InternetModifier(*this, false);
    AquariumModifier(*this, 0);
    ChairModifier(*this, false);
    internet = false;
    return;
  }
  // The flag still holds the old state here, so a repeated start does not apply the modifier
  // twice; it has to be set after this test.
  if (!internet) InternetModifier(*this, true);
  internet = true;
  Anim(2, ComputerModel() == 4 ? 5 : 2);
  if (TextWindow* gui = TextWindow::Get())
    gui->SetAction(Localization::GetText(kInternetName),
                   Cont::use()->pc ? Cont::use()->pc->ActionAbout(2) : std::string{});
  cAction2 = 2;
  AquariumModifier(*this, 2);
  ChairModifier(*this, true);
}

engine::Routine Player::Games(bool v) {
  if (!v) {
    if (games) GamesModifier(*this, false);
    AquariumModifier(*this, 0);
    ChairModifier(*this, false);
    games = false;
    co_return;
  }
  const int model = ComputerModel();
  // These two models only show the idle clip and an error. The return comes before any flag or
  // modifier changes, so no games activity begins.
  if (model == 1 || model == 3) {
    Anim(2, 0);
    Log::Info("Computer " + std::to_string(model) + " runs no games");
    if (TextWindow* gui = TextWindow::Get()) gui->Error(259);
    co_return;
  }
  if (!games) GamesModifier(*this, true);
  games = true;
  Anim(2, model == 4 ? 4 : 1);
  cAction2 = 4;
  AquariumModifier(*this, 2);
  ChairModifier(*this, true);
  // The box is filled one frame later. The activity may have been stopped during that wait, so
  // games is tested again before its text is shown.
  co_await engine::NextFrame();
  if (games)
    if (TextWindow* gui = TextWindow::Get())
      gui->SetAction(Localization::GetText(kGamesName),
                     Cont::use()->pc ? Cont::use()->pc->ActionAbout(4) : std::string{});
}

void Player::Sleep(bool v) {
  Cont* c = Cont::use();
  GameData& d = c->data;
  if (!v) {
    if (sleep) {
      SleepModifier(*this, false);
      // cpc holds the comfort level this sleep was started with. The factor is looked up by it and
      // not by the present level, which may have changed since.
      if (PillowInUse(d) && size_t(cpc) < c->pillowCoof.size())
        PillowModifier(*this, false, c->pillowCoof[size_t(cpc)].y);
    }
    sleep = false;
    return;
  }
  // Ending the running sleep first takes its modifiers back, so that a second start does not stack
  // on them.
  if (sleep) Sleep(false);
  SleepModifier(*this, true);
  if (PillowInUse(d)) {
    // A sleep restored at start keeps the comfort it began with.
    const int level = engine::Time::timeSinceLevelLoad() > 0.2f ? PillowLevel() : d.pCoof;
    cpc = float(level);
    // Kept in the save as well, because a sleep resumed in the first 0.2 seconds reads its comfort
    // from there.
    d.pCoof = level;
    if (size_t(level) < c->pillowCoof.size()) PillowModifier(*this, true, c->pillowCoof[size_t(level)].y);
  } else {
    cpc = 0;
  }
  sleep = true;
  bed* b = engine::Engine::Get().FindObjectOfType<bed>();
  if (b) b->RebuildSleepText();
  if (TextWindow* gui = TextWindow::Get())
    gui->SetAction(Localization::GetText(kSleepName), b ? b->sleepText : std::string{});
  cAction2 = 3;
}

// Ends the sleep and starts it again with the present pillow level. During the frame between,
// sleep is false, which keeps UpdateWork from asking for another restart.
engine::Routine Player::RestartSleep(bool upgraded) {
  Sleep(false);
  co_await engine::NextFrame();
  // Sleep(false) leaves cAction2 at 3, so any other value means that a different activity took
  // over during the wait, and the character must not be put back to sleep.
  if (cAction2 != 3) co_return;
  Sleep(true);
  // The pillow reached a new comfort level: the player hears of it.
  if (upgraded) Cont::use()->PillowUpgrade();
}

// Starts playing with pet n (1-4) in variant s, or stops for s = -1 or n = 0. A call for the pet
// already in play returns early, even with another variant, so the modifier is not applied twice.
void Player::Animal(int s, int n) {
  if (s == -1) n = 0;
  if (n == animal) return;
  PetModifier(*this, n != 0);
  if (n != 0) {
    if (size_t(5) < playerSettings.size()) {
      float y = 0;
      if (s == 2 && (n == 1 || n == 3 || n == 4))
        y = 2;
      else if (s == 2 && n == 2)
        y = 0.4f;
      playerSettings[5].guiCurrect.y = y;
    }
    StartAction(5);
    // Pet 2 has its clips behind those of the others in pose 5: its variants 1 and 2 play clips 4
    // and 5, while the other pets use s directly.
    Anim(5, n == 2 ? s + 3 : s);
    const int base[] = {0, 4, 8, 11, 14};
    // Each pet owns a range of activity numbers that starts after its base: pet 1 in variant 2 is
    // 4 + 2 = 6, pet 3 in variant 1 is 11 + 1 = 12. GetAnimalInfo must be changed together with
    // this table, since SetAction2 uses it to restore a saved activity.
    cAction2 = s + base[std::clamp(n, 1, 4)];
    if (TextWindow* gui = TextWindow::Get()) gui->SetAction(kPetName, 0);
  }
  animal = n;
  OtherModifiers(*this);
}

// ---------------------------------------------------------------------------------------
// Poses and the walk

void Player::StartAction(int v, engine::GameObject* g) { StartCoroutine(Action(v, g)); }

// Takes pose v, after a walk if the pose has a fixed place. This routine only sets target and
// waits; UpdateWalk moves the character frame by frame. The pose already taken and an unknown
// number are ignored, and then g hears nothing.
engine::Routine Player::Action(int v, engine::GameObject* g) {
  if (cAction == v || v < 0 || size_t(v) >= playerSettings.size()) co_return;
  const PlayerSetting& ps = playerSettings[size_t(v)];
  const glm::vec3 place = ps.staticPos;
  if (!IsZero(place)) {
    if (cAction > 1)
      Currect(place);
    else
      Anim(1, 0);
    target = {place.x, kHeight, place.z};
    objAnswer = nullptr;  // an older walk's arrival is cancelled
    // The number works as a ticket. If this walk draws 7 and a later Go or Action raises the
    // counter to 8, the loop ends and the routine leaves without taking its pose, so only the
    // newest walk has an effect.
    const int mine = ++gameFlags.clickNum;
    // In the first half second the wait is skipped and the character is put straight in its place,
    // so a resumed activity does not begin with a walk.
    while (glm::distance(transform().position(), target) > ps.minDist && engine::Time::timeSinceLevelLoad() > 0.5f &&
           gameFlags.clickNum == mine)
      co_await engine::NextFrame();
    if (gameFlags.clickNum != mine) co_return;
    transform().SetPosition(place);
    // Cleared once the place is reached, or UpdateWalk would carry on to the exact target and then
    // switch to pose 0.
    target = glm::vec3{0.0f};
    if (g) g->SendMessage("ObjectAnswer", {}, false);
  }
  if (v > 1) transform().localScale.x = 1;
  ShowBody(ps.pos);
  // A pose change normally ends the running activity. During the first half second it must not,
  // because the activity resumed from the save is being set up then.
  if (engine::Time::timeSinceLevelLoad() > 0.5f) DisableAction();
  Anim(v, 0);
  cAction = v;
}

// Sends the character to v; UpdateWalk does the moving and tells g on arrival. The call is ignored
// while a help text is open. A character already walking only changes its target, while one in
// another pose is first moved clear by Currect.
void Player::Go(glm::vec3 v, engine::GameObject* g) {
  TextWindow* gui = TextWindow::Get();
  if (gui && !gui->helpText[0].empty()) return;
  if (cAction == 1)
    Anim(1, 0);
  else
    Currect(v);
  ++gameFlags.clickNum;  // a pose change still walking loses its arrival
  objAnswer = g;
  target = {v.x, kHeight, v.z};
}

// Moves the character one unit out of its pose, towards v, before it walks. From x = 0, z = -3 to
// a goal at x = 4, z = -1 it starts at x = 1, z = -2. The step to lower x is made only while z,
// already shifted, is above -5. From pose 0 only the height is set.
void Player::Currect(glm::vec3 v) {
  glm::vec3 p = transform().position();
  if (cAction != 0) {
    p.z += v.z > p.z ? 1.0f : -1.0f;
    if (v.x > p.x)
      p.x += 1;
    else if (p.z > -5)
      p.x -= 1;
  }
  p.y = kHeight;
  transform().SetPosition(p);
  StartAction(1);
}

void Player::Anim(int v, int n) {
  if (!a || v < 0 || size_t(v) >= playerSettings.size()) return;
  const PlayerSetting& ps = playerSettings[size_t(v)];
  // A clip number outside the pose's list is accepted and stops the animator, whereas an unknown
  // pose leaves it as it is.
  if (n < 0 || size_t(n) >= ps.anim.size()) {
    a->Stop();
    return;
  }
  a->Play(ps.anim[size_t(n)], engine::Time::timeSinceLevelLoad() > 0.5f ? 0.3f : 0.0f, ps.once);
}

// Closing clears the shop flag at once, but opening does not set it, as that waits for the camera.
// The camera gets its message even when there is no text window.
void Player::Shop(bool v) {
  TextWindow* gui = TextWindow::Get();
  if (v) {
    Anim(2, 0);
    if (gui) gui->menu = false;
    if (Cont* c = Cont::use()) c->CloseAllClickObjects();
  } else if (gui) {
    gui->shop = false;
  }
  // The camera turns to the screen and back, and sets the menu manager's shop flag once there.
  if (engine::Camera* cam = engine::Camera::main()) cam->gameObject()->SendMessage("Shop", v ? 1 : 0, false);
}

// Exactly one body is shown for a valid index; a variant outside the list hides all of them.
void Player::ShowBody(int variant) {
  for (size_t i = 0; i < pos.size(); ++i) pos[i]->SetActive(int(i) == variant);
}

// ---------------------------------------------------------------------------------------
// Eating and drinking

engine::Routine Player::Eat() { return EatRoutine(); }

engine::Routine Player::EatRoutine() {
  Cont* c = Cont::use();
  eatStat = true;
  // DisableAction sets cAction2 to 0, so the activity is remembered first and started again after
  // the meal.
  const int before = cAction2;
  DisableAction();
  Anim(2, 3);
  co_await engine::Seconds(1);
  TextWindow* gui = TextWindow::Get();
  // The meal is read after the one-second wait. Need 0 gains with every listed meal, while mood
  // (need 2) can also drop, as with the simplest one: +15 and -20.
  switch (c->data.cEat) {
    case 0:
      PlusStates(0, 15);
      PlusStates(2, -20);
      break;
    case 1: {
      PlusStates(0, 20);
      // A mystery meal: even odds of a treat or a disappointment.
      const bool good = engine::Engine::Get().random().Range(0, 2) == 0;
      PlusStates(2, good ? 10 : -10);
      if (gui) gui->SetText(Localization::GetText(93), Localization::GetText(good ? 94 : 95));
      break;
    }
    case 2:
      PlusStates(0, 25);
      PlusStates(2, 20);
      break;
    case 3:
      PlusStates(0, 50);
      PlusStates(2, 20);
      break;
    case 4:
      PlusStates(0, 80);
      PlusStates(2, 60);
      break;
    default:
      break;
  }
  // 0 is itself a listed meal, so eating again without a new choice gives the +15 and -20 of case
  // 0.
  c->data.cEat = 0;
  if (before != 0)
    SetAction2(before);
  else
    Anim(2, 0);
  co_await engine::Seconds(1.5f);
  c->StartCoroutine(c->Sync(0));
  // The notice waits until an open help text has been closed, and eatStat stays true all that
  // time.
  if (c->data.t >= 50 && gui) {
    while (!gui->helpText[0].empty()) co_await engine::NextFrame();
    gui->SetText(Localization::GetText(377), std::to_string(c->data.t) + "%" + Cont::nl + Localization::GetText(380));
  }
  eatStat = false;
}

// Plays the clip for a second and returns to the pose. cAction is read after the wait, so a pose
// taken meanwhile is kept. The running activity is not interrupted.
engine::Routine Player::UseWater() {
  Anim(2, 3);
  co_await engine::Seconds(1);
  Anim(cAction, 0);
}

// ---------------------------------------------------------------------------------------
// Start and the time away

void Player::ResumeActivity() {
  Cont* c = Cont::use();
  GameData& d = c->data;
  if (d.action == 0 && d.autoMode && d.states && d.states->size() > 2 && states.size() > 2) {
    // Sleep when cheerfulness would run out first; browse otherwise.
    const bool sleepFirst = (*d.states)[1] / states[1].coof < (*d.states)[2] / states[2].coof;
    // Need divided by rate is the time left. Cheerfulness 6000 at rate 1 lasts 6000 and mood 4000
    // at rate 0.5 lasts 8000, so sleep is chosen. A pillow in use or lOff leads to sleep whatever
    // the times are.
    d.action = (sleepFirst || PillowInUse(d) || d.lOff) ? 3 : 2;
  }
  // Even with nothing to do the start goes through SetAction2: it brings back the trash,
  // toilet and thirst modifiers, which weigh on the time away as on every frame.
  SetAction2(d.action);
}

// Depends on cAction2, so the saved activity must have been resumed before this is called, or it
// returns 0.
int Player::CatchUpWork(double lived, double speedUp) {
  if (cAction2 != 1 || lived <= 0) return 0;
  Cont* c = Cont::use();
  const float e = c->GetWorkEarning(0);
  if (e <= 0) return 0;
  // e is the number of seconds per coin. The sped-up seconds are paid once more on top of lived,
  // and each part is rounded by itself: with e = 30, lived = 100 gives 3 and speedUp = 50 gives 2,
  // together 5 coins.
  int coins = int(std::nearbyint(float(lived / e)));
  if (speedUp > 0) coins += int(std::nearbyint(float(speedUp / e)));
  if (coins > 0) c->data.money = AddMoney(c->data.money, coins);
  return std::max(coins, 0);
}

double Player::CatchUpLearning(double lived, double speedUp) {
  if (cAction2 != 8 || lived <= 0) return 0;
  GameData& d = Cont::use()->data;
  if (!d.wl) d.wl.emplace();
  // Sped-up seconds count double, since they are already part of lived: 100 lived with 50 sped up
  // add 150. A negative speedUp is treated as 0.
  const double add = lived + std::max(speedUp, 0.0);
  d.wl->t += float(add);
  return add;
}

// ---------------------------------------------------------------------------------------
// Every frame

void Player::LateUpdate() {
  Cont* c = Cont::use();
  if (!c) return;
  const float dt = engine::Time::deltaTime();
  if (!dead && c->loaded) {
    UpdateWork(dt);
    if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::Action, cAction2, dt);
    UpdateTaps();
    UpdateWalk(dt);
    // The mask is on the face while one is in use.
    const bool masked = c->data.mask && c->data.mask->Stat();
    // The message is sent only when the state changes, not on every frame.
    if (masked != maskStat) {
      maskStat = masked;
      gameObject()->SendMessage("SetActiveMask", masked ? 1 : 0, false);
    }
  }
  UpdatePanelShift(dt);
}

void Player::UpdateWork(float dt) {
  Cont* c = Cont::use();
  GameData& d = c->data;
  if (cAction2 == 8 && learning) {
    if (!d.wl) d.wl.emplace();
    // Learning advances its own clock at double speed while speedTime lasts; work below halves the
    // time per coin instead.
    d.wl->t += d.speedTime > 0 ? 2 * dt : dt;
  } else if (cAction2 == 1 && work) {
    d.wTimer += dt;
    const float e = c->GetWorkEarning(0);
    // With e = 30 a coin comes once the timer passes 30 seconds, or 15 while sped up. The timer
    // then restarts from 0, and the excess of the last frame is dropped.
    if (d.wTimer > e || (d.speedTime > 0 && d.wTimer > e / 2)) {
      c->PlusMoney();
      if (_doubleCoin) _doubleCoin->Earned();
      d.wTimer = 0;
    }
  }
  // cpc is the level the sleep was started with, so a difference means that the pillow's comfort
  // has changed and the sleep must restart with the new factor.
  if (sleep && PillowInUse(d) && float(PillowLevel()) != cpc) StartCoroutine(RestartSleep(true));
}

// Tells a short tap from a long press and passes it to the object hit in the room. Time is counted
// while the button is held, and the decision falls on release: more than 0.2 seconds is no tap.
void Player::UpdateTaps() {
  Cont* c = Cont::use();
  TextWindow* gui = TextWindow::Get();
  const float dt = engine::Time::deltaTime();
  if (engine::Input::GetMouseButtonDown(0)) pressTime_ = 0;
  if (engine::Input::GetMouseButton(0) && gui && gui->guiStat && !gui->buttonClick) pressTime_ += dt;
  buttonTimer = pressTime_;
  if (!engine::Input::GetMouseButtonUp(0)) return;
  const bool allowClick = c->AllowClick() && !gameFlags.miniGame;
  const glm::vec2 p = engine::Input::mousePosition();
  // With a height of 1000, guiX of 100 and a safe area of 40 the limit is 910, and a release at or
  // beyond it is not a tap on the room.
  const float bottom = engine::Screen::height() - (0.5f * TextWindow::guiX + (gui ? gui->GetSafeArea() : 0));
  // A press on a menu, a button or a window is the interface's, never also a tap on the room
  // behind it (the menu's own press is handled later in this frame).
  const engine::Gui& screen = engine::Engine::Get().gui();
  // Both ends of the press are tested, so one that starts on a button and is released over the
  // room does not reach the room.
  const bool onInterface = screen.PointerOver(p) || screen.PointerOver(engine::Input::pointerDownAt());
  if (allowClick && !onInterface && buttonTimer <= 0.2f && p.y < bottom && gui && gui->guiStat && !gui->buttonClick) {
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(cam->ScreenPointToRay(p), hit, 1000.0f, "Click") && hit.gameObject) {
        hit.gameObject->SendMessage("Click", engine::PointArg(hit.point));
      }
    }
  }
  pressTime_ = 0;
  buttonTimer = 0;
}

void Player::UpdateWalk(float dt) {
  // A zero vector means no walk, so clearing target is how a walk is ended.
  if (IsZero(target)) return;
  engine::Transform& t = transform();
  glm::vec3 here = t.position();
  if (glm::distance(here, target) < 0.00001f) {
    // The receiver is copied and both fields are cleared before the message goes out, because the
    // answer may start a new walk, which clearing them afterwards would wipe out.
    engine::GameObject* answer = objAnswer;
    objAnswer = nullptr;
    target = glm::vec3{0.0f};
    if (answer) answer->SendMessage("ObjectAnswer", {}, false);
    StartAction(0);
    return;
  }
  cAction = 1;
  const glm::vec3 next = engine::MoveTowards(here, target, walkSpeed * dt);
  // The character faces the way it goes along the axis the camera scrolls on.
  const float along = Cont::use()->cRoom == 1 ? next.z - here.z : next.x - here.x;
  // With no movement along this axis the character keeps facing the way it did.
  if (along != 0) {
    const float scale = along > 0 ? -1.0f : 1.0f;
    glm::vec3 placed = next;
    if (t.localScale.x != scale) {
      t.localScale.x = scale;
      // Turning round also shifts the character 0.75 along x, against the new direction when it
      // walks along x: turning towards higher x at 2.1 places it at 1.35. This happens only in the
      // frame of the turn.
      placed.x += 0.75f * scale;
      if (glm::distance(placed, target) < 0.75f) placed = next;  // never step past the end
    }
    t.SetPosition(placed);
  } else {
    t.SetPosition(next);
  }
}

void Player::UpdatePanelShift(float dt) {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  if (gui->barStat && guiStat) {
    // The shift runs out at 20 units a second, so 10 takes half a second. It drops to 0 at once
    // when the panel is hidden.
    shX = std::max(0.0f, shX - 20 * dt);
  } else {
    shX = 0;
  }
}

// ---------------------------------------------------------------------------------------
// The needs panel

void Player::ClickPlayer() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  guiStat = !guiStat;
  gui->StartCoroutine(gui->GUIStat(guiStat));
  // Every tap gets a number and a timer of its own. After three taps within five seconds the first
  // two timers find clickCount at 3 and do nothing; only the last may hide the panel.
  const int tap = ++clickCount;
  StartCoroutine(HidePanelLater(tap));
}

engine::Routine Player::HidePanelLater(int tap) {
  co_await engine::Seconds(5);
  TextWindow* gui = TextWindow::Get();
  // An open menu keeps the panel in view, and this timer does not try again later.
  if (tap == clickCount && guiStat && gui && !gui->menu) {
    guiStat = false;
    gui->StartCoroutine(gui->GUIStat(false));
  }
}

std::string Player::darkText() const {
  Cont* c = Cont::use();
  const bool day = c->cTime == DayStat::Day;
  std::string s;
  // A positive rate means that cheerfulness is falling. With a rate of 0 or less, the other text
  // appears only while sleepStat is false, so at night the result can be empty.
  if (states.size() > 1 && states[1].coof > 0) {
    s = Localization::GetText(18) + Cont::nl + Localization::GetText(day ? 19 : 20);
  } else if (!c->sleepStat) {
    s = Localization::GetText(22) + Cont::nl + Localization::GetText(day ? 23 : 24);
  }
  if (day) s += Cont::nl + Localization::GetText(908);
  return s;
}

void Player::OnGUI() {
  if (drawPanel) drawPanel(*this);
}

}  // namespace quillow
