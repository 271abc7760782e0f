/*
 * Runs a room pet: it roams the free floor, begs when hungry, plays with the character and dies
 * when its food runs out. Configure reads the settings, InitInstance loads the pictures of the
 * current look, and Update then moves the pet and decides when an action ends. Food lives in the
 * controller's saved data, not here. Random actions, begging and play share one coroutine slot,
 * actionRoutine_, so starting one cancels another; flags such as hAction and playerAction keep
 * Update from choosing a random action meanwhile.
 */
#include "game/living/Animal.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/events/MainEvent.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

namespace {

// The index of the mood among the character's needs, the same one Player uses.
constexpr int kPetMood = 2;
constexpr float kRunSpeed = 4;
constexpr float kDropSpeed = 10;
constexpr int kLowFood = 9;                  // percent: no playing at or below it
const std::string kPictures = "room/pets/";  // the pose pictures: <look>-<clip>

// A missing key keeps the fallback. Configure passes the member's present value, so absent fields
// leave the defaults alone.
glm::vec2 ReadVec2(const nlohmann::json& j, const char* key, glm::vec2 fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  return {it->at(0).get<float>(), it->at(1).get<float>()};
}

engine::Random& Rand() { return engine::Engine::Get().random(); }

}  // namespace

void Animal::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("playerSettings"); it != fields.end()) it->get_to(playerSettings);
  if (auto it = fields.find("hungryActions"); it != fields.end()) it->get_to(hungryActions);
  if (auto it = fields.find("state"); it != fields.end()) it->get_to(state);
  posMin = ReadVec2(fields, "posMin", posMin);
  posMax = ReadVec2(fields, "posMax", posMax);
  animRunCoof = fields.value("animRunCoof", animRunCoof);
  randTime = ReadVec2(fields, "randTime", randTime);
  runOffFeet = fields.value("runOffFeet", runOffFeet);
  num = fields.value("num", num);
  playerMessage = fields.value("playerMessage", playerMessage);
  guiPos = ReadVec2(fields, "guiPos", guiPos);
  if (auto it = fields.find("downloadableContent"); it != fields.end()) it->get_to(downloadableContent);
  deadPS = fields.value("deadPS", deadPS);
  feetRadius = fields.value("feetRadius", feetRadius);
  if (auto it = fields.find("sounds"); it != fields.end())
    for (const auto& [what, name] : it->items())
      sounds[what] = std::make_shared<engine::AudioClip>(engine::AudioClip{name.get<std::string>()});
  // The floor it may walk: the roaming area less the furniture, widened by half the pet.
  floor.areaMin = posMin;
  floor.areaMax = posMax;
  const float half = fields.value("halfSize", 0.35f);
  // Widening the footprints lets the pet be tested as a single point. With halfSize 0.35,
  // furniture from x 1 to 2 blocks the pet's centre from 0.65 to 2.35.
  if (auto it = fields.find("furniture"); it != fields.end()) {
    for (const auto& f : *it) {
      FloorFootprint footprint = f.get<FloorFootprint>();
      footprint.min -= glm::vec2(half);
      footprint.max += glm::vec2(half);
      floor.furniture.push_back(footprint);
    }
  }
  // Taken once as the reference: x is the scale for facing left, negated to face right, and y is
  // the floor height given to every walking target. Both are read before any movement changes the
  // transform.
  const glm::vec3 scale = transform().localScale;
  startVector = {scale.x, transform().localPosition.y};
  OnMessage("PlayerAction", [this](const engine::MessageArg& m) { PlayerAction(m.AsInt()); });
  // The menu, restore and hide calls take the pet's number counted from 1, while AnimalInfo below
  // takes it counted from 0.
  OnMessage("FeedAnimalMenu", [this](const engine::MessageArg&) {
    if (Cont* c = cont()) c->FeedAnimalMenu(num + 1);
  });
  OnMessage("AnimalRestoreConfirm", [this](const engine::MessageArg&) {
    if (Cont* c = cont()) c->AnimalRestoreConfirm(num + 1);
  });
  OnMessage("HideAnimal", [this](const engine::MessageArg&) {
    if (Cont* c = cont()) c->HideAnimal(num + 1);
  });
  OnMessage("AnimalAbout", [this](const engine::MessageArg&) {
    if (Cont* c = cont()) c->AnimalInfo(num);
  });
}

Cont* Animal::cont() const { return Cont::use(); }

// Also proves that num is a valid index into the saved pets, and gives false while there is no
// controller or no pet data.
bool Animal::Owned() const {
  const Cont* c = cont();
  return c && c->data.a && size_t(num) < c->data.a->size() && (*c->data.a)[size_t(num)].s;
}

bool Animal::InRoom() const { return gameObject()->activeSelf(); }

// Food is counted in seconds of life left. Without saved data it reads as 0, the same as an empty
// reserve.
double Animal::Food() const {
  const Cont* c = cont();
  if (!c || !c->data.aTimes || size_t(num) >= c->data.aTimes->size()) return 0;
  return (*c->data.aTimes)[size_t(num)];
}

int Animal::FoodPercent() const {
  const Cont* c = cont();
  return c ? c->Percent(Food()) : 0;
}

// The floor is handled in two dimensions: the y of the result is the room's z.
glm::vec2 Animal::FloorPos() const {
  const glm::vec3 p = transform().localPosition;
  return {p.x, p.z};
}

// ---------------------------------------------------------------------------------------
// The model

void Animal::InitInstance() {
  if (!picture_)
    if (engine::GameObject* p = gameObject()->FindChild("Picture"))
      picture_ = p->GetComponent<engine::SpriteRenderer>();
  poses_.clear();
  // Stays false when the look has no entry in downloadableContent, and Update then does nothing.
  instance = false;
  clip_.clear();
  const Cont* c = cont();
  int skin = 0;
  if (c && c->data.a && size_t(num) < c->data.a->size()) skin = (*c->data.a)[size_t(num)].skin;
  instanceSkin_ = skin;
  if (skin < 0 || size_t(skin) >= downloadableContent.size()) {
    if (picture_) picture_->sprite = nullptr;
    return;
  }
  // Every pose picture of the look, once, so that a change of pose costs nothing.
  const std::string& prefix = downloadableContent[size_t(skin)];
  // Clips shared by several poses are loaded once. The key is the bare clip name, so the look's
  // prefix matters only here.
  auto add = [&](const AnimalClip& clip) {
    if (!clip.name.empty() && !poses_.count(clip.name))
      poses_[clip.name] = TextureNamed(kPictures + prefix + "-" + clip.name);
  };
  for (const auto* list : {&playerSettings, &hungryActions})
    for (const AnimalSetting& s : *list) {
      for (const AnimalClip& clip : s.anim) add(clip);
      add(s.startAnim);
    }
  // Walking shows this clip by name, so it is loaded even if no setting lists it.
  add({"walk", 1});
  instance = true;
  ShowClip(dead ? (size_t(deadPS) < playerSettings.size() && !playerSettings[size_t(deadPS)].anim.empty()
                       ? playerSettings[size_t(deadPS)].anim[0].name
                       : std::string("dead"))
                : std::string("walk"),
           0);
}

void Animal::Voice(const std::string& what) const {
  auto it = sounds.find(what);
  engine::Audio& audio = engine::Engine::Get().audio();
  // The game's sound is on while its music plays.
  if (it != sounds.end() && audio.music().isPlaying()) audio.PlaySound(it->second);
}

// A name without a loaded picture clears the sprite instead of keeping the previous pose.
void Animal::ShowClip(const std::string& name, float /*fade*/) {
  clip_ = name;
  if (!picture_) return;
  auto it = poses_.find(name);
  picture_->sprite = it != poses_.end() ? it->second : nullptr;
}

// ---------------------------------------------------------------------------------------
// Food

void Animal::Activate(double awaySeconds) {
  Cont* c = cont();
  if (!c || !Owned() || !c->data.aTimes) return;
  // A reference into the saved data, so the subtraction below changes the stored reserve directly.
  double& food = (*c->data.aTimes)[size_t(num)];
  if (food <= 0) {
    // Dead already when the game was left: no second message.
    deadBefore = true;
    Dead(false);
    return;
  }
  // A clock set back gives zero or negative seconds, which must not add food.
  if (awaySeconds <= 0) return;
  food -= awaySeconds;
  if (food <= 0) {
    food = 0;
    // Marks a death that happened during the absence; unlike the case above, this one is still
    // announced.
    deadBefore = true;
    Dead(true);
  }
}

void Animal::UpdateSpecs(float dt) {
  Cont* c = cont();
  if (!c || dead || !Owned() || !c->data.aTimes) return;
  double& food = (*c->data.aTimes)[size_t(num)];
  if (food <= 0) return;
  // One second of food per second, two while playing: an hour of play costs two hours of food.
  food -= double(dt) * (IsPlaying() ? 2.0 : 1.0);
  food = std::clamp(food, 0.0, c->CurrentDiff().limit);
  if (food <= 0) Dead(true);
}

// v asks for the announcement, which is made only if the pet is in the room. Otherwise the pet
// just takes its dead pose.
void Animal::Dead(bool v) {
  dead = true;
  StopCoroutine(actionRoutine_);
  // The stopped routine can no longer reach the lines that clear these flags, so they are cleared
  // here.
  hAction = false;
  waitingForArrival_ = false;
  Cont* c = cont();
  if (v && InRoom() && c) {
    cAction = 0;
    speed = 0;
    target = transform().localPosition;
    c->StopAction();
    playerAction = false;
    const std::string title = c->AnimalName(num);
    // The 75 shown in the text is the amount DeadMoodLoss takes, so the two must change together.
    const std::string body = Localization::GetText(489) + "\n" + FormatText(Localization::GetText(485), {"75"});
    c->ShowMessage(title, body);
    c->SetMessageAnswers(
        {c->MessageAnswer("", 206, "AnimalRestoreConfirm", num + 1), c->MessageAnswer("", 61, "HideAnimal", num + 1)},
        true, 5, true, true);
    StartCoroutine(DeadMoodLoss());
    Voice("dead");
  }
  playerAction = false;
  Anim(deadPS, true);
}

engine::Routine Animal::DeadMoodLoss() {
  co_await engine::NextFrame();
  if (Cont* c = cont(); c && c->player) c->player->PlusStateFromCurrent(-75, kPetMood);
}

void Animal::Restore() {
  Cont* c = cont();
  // Cleared before SetAction, because a dead pet neither walks nor changes its clip.
  dead = false;
  deadBefore = false;
  if (c && c->data.aTimes && size_t(num) < c->data.aTimes->size())
    (*c->data.aTimes)[size_t(num)] = c->CurrentDiff().limit;
  SetAction(0);
}

void Animal::PlusStates(int n) {
  StopCoroutine(plusRoutine_);
  plusRoutine_ = StartCoroutine(PlusStatesRoutine(n));
}

// Feeds in steps of one percent per frame, so n = 30 takes 30 frames. cPlusState holds what is
// still to be given, and a negative n takes food away the same way.
engine::Routine Animal::PlusStatesRoutine(int n) {
  co_await engine::NextFrame();
  cPlusState = n;
  Cont* c = cont();
  while (cPlusState != 0 && c && c->data.aTimes) {
    double& food = (*c->data.aTimes)[size_t(num)];
    const int step = cPlusState > 0 ? 1 : -1;
    food = std::clamp(food + step * c->Percent(), 0.0, c->CurrentDiff().limit);
    cPlusState -= step;
    co_await engine::NextFrame();
  }
}

// Gives the rest of a running change at once: with 12 steps left, 12 percent are added in one go,
// held to the same limits.
void Animal::ForcePlusStates() {
  StopCoroutine(plusRoutine_);
  Cont* c = cont();
  if (c && c->data.aTimes && cPlusState != 0) {
    double& food = (*c->data.aTimes)[size_t(num)];
    food = std::clamp(food + cPlusState * c->Percent(), 0.0, c->CurrentDiff().limit);
  }
  cPlusState = 0;
}

// ---------------------------------------------------------------------------------------
// Behaviour

void Animal::Update() {
  if (!instance) return;
  Cont* c = cont();
  // A look changed while the pet is in the room: the new look's pictures.
  if (c && c->data.a && size_t(num) < c->data.a->size() && (*c->data.a)[size_t(num)].skin != instanceSkin_) {
    InitInstance();
    // The new look may have no pictures, which leaves instance false.
    if (!instance) return;
  }
  if (!startedDefault_ && !dead) {
    startedDefault_ = true;
    SetAction(0, false);
  }
  const float dt = engine::Time::deltaTime();
  // Without a character, a point far outside the room stands in, so the pet never finds it at its
  // feet.
  const glm::vec3 player = c && c->player ? c->player->transform().position() : glm::vec3(1e6f);
  // Nearer the camera than the character, the pet is drawn over it; further away, under it.
  if (picture_) {
    picture_->sortingOrder = transform().localPosition.z < player.z ? 15 : 5;
    // The pictures look left; a pet turned the other way (scale x below 0) is drawn mirrored.
    picture_->flipX = transform().localScale.x < 0;
  }
  // With a radius set, distance decides each frame and overrides what the trigger handlers stored.
  // With 0, only the triggers set the flag.
  if (feetRadius > 0) {
    const glm::vec3 p = transform().localPosition;
    playerOnFeet = glm::distance(glm::vec2(p.x, p.z), glm::vec2(player.x, player.z)) < feetRadius;
  }
  // 1. Walking.
  if (cAction == 0 && !dead) {
    const glm::vec3 p = transform().localPosition;
    // Exact equality on x and z works because Walk puts the pet on the target itself in its last
    // step, not merely near it.
    const bool reached =
        glm::vec2(p.x - target.x, p.z - target.z) == glm::vec2(0.0f) && std::fabs(p.y - target.y) < 1e-4f;
    // A target of all zeros means that none was chosen yet. The three flags keep a begging or
    // playing pet from being sent elsewhere when it arrives.
    if ((reached || target == glm::vec3(0.0f)) && !hAction && !waitingForArrival_ && !playerAction)
      RandomAction();
    else
      Walk(dt);
  }
  // 3. Playing ends when the character stops.
  if (cAction >= 3 && !dead && c && c->player && (c->player->cAction != 5 || c->player->animal != num + 1)) EndPlay();
  // The character stepped on it: it runs off.
  if (playerOnFeet && (cAction == 1 || cAction == 2) && runOffFeet && !drop && !dead) {
    SetAction(0, true);
    // Comes after SetAction, since action 0 picks a random walking speed that would otherwise
    // replace this one.
    SetSpeed(kRunSpeed);
  }
}

// Clearing playerAction lets Update choose random actions again once the walk begun here is over.
void Animal::EndPlay() {
  playerAction = false;
  SetAction(0);
}

void Animal::Walk(float dt) {
  glm::vec3 p = transform().localPosition;
  const glm::vec3 to = target - p;
  const float distance = glm::length(to);
  // Already there; this also avoids dividing by zero below.
  if (distance <= 0) return;
  const float step = speed * dt;
  // The last step is cut to land on the target: at speed 4 and 0.02 s the step is 0.08, so from
  // 0.05 away the pet goes to the target and not past it.
  const glm::vec3 next = step >= distance ? target : p + to * (step / distance);
  // Furniture and walls are never walked into: a pet on free floor stops at their edge.
  const glm::vec2 here{p.x, p.z}, there{next.x, next.z};
  // The check applies only from free floor, so a pet that stands within a footprint can still walk
  // out. When blocked, its own place becomes the target, which counts as arrival: Update picks a
  // new action, or RunToTarget stops waiting.
  if (floor.Free(here) && !floor.Clear(here, there)) {
    target = p;
    return;
  }
  if (to.x != 0) {
    glm::vec3& scale = transform().localScale;
    scale.x = to.x > 0 ? -startVector.x : startVector.x;
  }
  transform().localPosition = next;
}

void Animal::RandomAction() {
  Cont* c = cont();
  randCount += 1;
  const int p = FoodPercent();
  // The hungrier the pet, the likelier it begs. At 40 percent r runs from 0 to 5, so r < 1 comes
  // up about once in five; near 0 percent it is almost certain. From 50 percent on it does not
  // beg.
  const float r = Rand().Range(0.0f, float(std::ceil(p / 10.0)) + 1);
  const int action = c && c->player ? c->player->cAction : 0;
  // The begging pose is chosen by what the character is doing: its current action is the index
  // into hungryActions.
  if (p < 50 && r < 1 && action >= 0 && size_t(action) < hungryActions.size()) {
    HungryAction(action);
    return;
  }
  // Picks only among actions 0 to 2; those from 3 on are play and need the character.
  SetAction(Rand().Range(0, 3), cAction < 3);
}

glm::vec3 Animal::FreePlace(glm::vec3 p) const {
  const glm::vec2 f = floor.Nearest({p.x, p.z});
  return {f.x, p.y, f.y};
}

glm::vec3 Animal::PlayerPosition() const {
  const Cont* c = cont();
  return c && c->player ? c->player->transform().position() : transform().localPosition;
}

// Setting cAction to 0 is what makes Update walk the pet. A pet leaving a pose with drop set moves
// at the drop speed instead of running.
void Animal::SetTarget(glm::vec3 v) {
  cAction = 0;
  target = v;
  randCount += 1;
  if (drop)
    DropSpeed();
  else
    SetSpeed(kRunSpeed);
  ShowClip("walk", drop ? 0 : 0.5f);
}

// Update does the moving; this only waits. It also ends when the action changes or the pet dies,
// so callers check dead afterwards.
engine::Routine Animal::RunToTarget(glm::vec3 t) {
  SetTarget(t);
  waitingForArrival_ = true;
  while (transform().localPosition != target && cAction == 0 && !dead) co_await engine::NextFrame();
  waitingForArrival_ = false;
}

// 1 faces as the picture was set up, -1 mirrors it, and 0 keeps the direction of the walk.
void Animal::SetFixDirection(int v) {
  if (v != 0) transform().localScale.x = startVector.x * float(v);
}

void Animal::SetSpeed(float v) {
  speed = v;
  // The walking clip's speed follows the pet's speed.
  walkClipSpeed_ = animRunCoof * v;
}

void Animal::DropSpeed() {
  speed = kDropSpeed;
  walkClipSpeed_ = 0;
}

void Animal::SetAction(int v, bool smooth) {
  StopCoroutine(actionRoutine_);
  actionRoutine_ = StartCoroutine(SetActionRoutine(v, smooth));
}

engine::Routine Animal::SetActionRoutine(int v, bool smooth) {
  // An action without a setting is ignored, and the current one stays as it is.
  if (v < 0 || size_t(v) >= playerSettings.size()) co_return;
  const AnimalSetting& setting = playerSettings[size_t(v)];
  // 1. Where to and how fast.
  const glm::vec3 p = transform().localPosition;
  // Read before drop is overwritten below: it tells whether the pose being left needs a drop. Such
  // a pet goes to the nearest free floor, not to a random place, and shows no walking clip.
  const bool dropping = v == 0 && drop;
  if (v != 0) {
    SetSpeed(0);
  } else if (drop) {
    const glm::vec2 f = floor.Nearest({p.x, p.z});
    target = {f.x, startVector.y, f.y};
    DropSpeed();
  } else {
    const glm::vec2 f = floor.RandomTarget({p.x, p.z}, Rand());
    target = {f.x, startVector.y, f.y};
    SetSpeed(Rand().Range(setting.rSpeedAnim.x, setting.rSpeedAnim.y));
  }
  // 2.
  const bool changed = cAction != v;
  cAction = v;
  drop = setting.drop;
  // Remembered so that the timed end below can tell whether another choice was made while it
  // waited.
  const int count = randCount;
  // 3. The start clip, then the action's own.
  if (!dropping) {
    // Start clips are skipped in the first half second after loading, and when the same action is
    // chosen again.
    if (engine::Time::timeSinceLevelLoad() > 0.5f && !setting.startAnim.name.empty() && changed) {
      ShowClip(setting.startAnim.name, 0.3f);
      co_await engine::Seconds(setting.startAnim.length);
    }
    // The pet may have died during the start clip, and its dead pose must stay.
    if (!dead) Anim(v, smooth);
  }
  // 4. An action that ends by itself.
  if (setting.once) {
    co_await engine::Seconds(Rand().Range(randTime.x, randTime.y));
    // Moves on only if this action is still the current one. Walking, action 0, is left out
    // because it ends on arrival in Update.
    if (cAction == v && v != 0 && randCount == count && !dead) RandomAction();
  }
}

void Animal::Anim(int v, bool smooth) {
  if (v < 0 || size_t(v) >= playerSettings.size() || playerSettings[size_t(v)].anim.empty()) return;
  const auto& clips = playerSettings[size_t(v)].anim;
  ShowClip(clips[size_t(Rand().Range(0, int(clips.size())))].name, smooth ? 0.5f : 0);
}

void Animal::HungryAction(int v) {
  StopCoroutine(actionRoutine_);
  actionRoutine_ = StartCoroutine(HungryActionRoutine(v));
}

engine::Routine Animal::HungryActionRoutine(int v) {
  if (dead || v < 0 || size_t(v) >= hungryActions.size()) co_return;
  const AnimalSetting& beg = hungryActions[size_t(v)];
  hAction = true;
  // staticPos is the offset from the pet to the character: with the character at x 2 and an offset
  // of 0.5, the pet goes to x 1.5, or to the nearest free floor.
  glm::vec3 place = PlayerPosition() - beg.staticPos;
  place.y = startVector.y;
  co_await RunToTarget(FreePlace(place));
  if (dead) co_return;
  SetFixDirection(beg.fixDirection);
  drop = beg.drop;
  // How long the pose lasts when no begging clip is set.
  float length = 1;
  if (!beg.anim.empty()) {
    const AnimalClip& clip = beg.anim[size_t(Rand().Range(0, int(beg.anim.size())))];
    ShowClip(clip.name, 0.5f);
    length = clip.length;
    Voice("beg");
  }
  co_await engine::Seconds(length);
  // Cleared before SetAction, which stops actionRoutine_, that is, this very routine; nothing may
  // depend on lines after that call.
  hAction = false;
  SetAction(0, true);
}

void Animal::PlayerAction(int v) {
  StopCoroutine(actionRoutine_);
  actionRoutine_ = StartCoroutine(PlayerActionRoutine(v));
}

engine::Routine Animal::PlayerActionRoutine(int v) {
  if (dead) co_return;
  Cont* c = cont();
  // Set before the first wait, so that Update does not pick a random action during the run to the
  // character.
  playerAction = true;
  Voice("play");
  // In the first half second after loading, low food does not refuse the play.
  if (FoodPercent() <= kLowFood && engine::Time::timeSinceLevelLoad() >= 0.5f) {
    if (c) c->ShowError(Localization::GetText(500));
    playerAction = false;
    co_return;
  }
  // Play follows the pet's own three actions in playerSettings: v = 1 uses entry 3. Update relies
  // on this when it treats cAction from 3 on as play.
  const size_t a = size_t(v + 2);
  if (v < 1 || a >= playerSettings.size()) {
    playerAction = false;
    co_return;
  }
  const AnimalSetting& play = playerSettings[a];
  drop = play.drop;
  glm::vec3 place = PlayerPosition() - play.staticPos;
  place.y = startVector.y;
  place = FreePlace(place);
  // Just after loading, the pet is put in place at once instead of running there.
  if (engine::Time::timeSinceLevelLoad() < 0.5f)
    transform().localPosition = place;
  else
    co_await RunToTarget(place);
  if (dead) co_return;
  SetFixDirection(play.fixDirection);
  // The character is told before the pet takes its play action, because Update ends play whenever
  // the character's cAction is not 5 or its animal is not num + 1.
  if (c && c->player) c->player->gameObject()->SendMessage(playerMessage, v);
  playerAction = true;
  SetAction(v + 2, false);
}

// Only the character counts, recognised by its tag; other colliders leave the flag alone.
void Animal::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject() && other->gameObject()->tag == "Player") playerOnFeet = true;
}

void Animal::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject() && other->gameObject()->tag == "Player") playerOnFeet = false;
}

}  // namespace quillow
