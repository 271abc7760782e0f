/*
 * Moves the hand along the sill and takes a water bag through charge, fall and landing. cBag tells
 * the phases apart: while it is set, the bag shrinks until Land, and otherwise holding the pointer
 * builds up force. cScale serves both the held and the falling bag, so the size passes from one to
 * the other at the drop. Land scores the hits, clears cBag and asks GameCont for the next move.
 */
#include "game/minigames/ArmStreetGame.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneBuilder.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/minigames/GameCont.h"
#include "game/minigames/StreetGame.h"

namespace quillow {

namespace {
// Returns the target exactly once it is within a step, so the scale cannot overshoot and the test
// against kLanded is met.
float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}
}  // namespace

void ArmStreetGame::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  sgPath_ = fields.value("sg", std::string());
  if (auto it = fields.find("posLimit"); it != fields.end() && it->is_array() && it->size() == 2)
    posLimit = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  waterBagPath_ = fields.value("waterBag", std::string());
  if (auto it = fields.find("waterBagPrefab"); it != fields.end()) waterBagPrefab = *it;
  if (auto it = fields.find("waterPrefab"); it != fields.end()) waterPrefab = *it;
  speed = fields.value("speed", speed);
}

void ArmStreetGame::Awake() {
  if (auto* o = sgPath_.empty() ? nullptr : engine::GameObject::FindByPath(sgPath_)) sg = o->GetComponent<StreetGame>();
  if (!waterBagPath_.empty()) waterBag = engine::GameObject::FindByPath(waterBagPath_);
}

void ArmStreetGame::Update() {
  GameCont* gc = GameCont::use();
  const float dt = engine::Time::deltaTime();
  const engine::InputState& in = engine::Engine::Get().input();
  const bool mayMove = gc && gc->MayMove(StreetGame::kGame);

  // The hand follows a sideways drag along the sill, twice as quick as the finger.
  if (in.pointerWentDown()) lastPointerX_ = in.pointer().x;
  // The frame of the press is skipped, as there is no earlier position to measure from. With
  // limits -1 and 1, a drag over a quarter of the screen moves the hand 0.25 * 2 * 2 = 1 unit.
  if (in.pointerHeld() && !in.pointerWentDown() && engine::Screen::width() > 0) {
    const float dx = (in.pointer().x - lastPointerX_) / float(engine::Screen::width());
    glm::vec3& p = transform().localPosition;
    p.x = std::clamp(p.x + dx * 2 * (posLimit.y - posLimit.x), posLimit.x, posLimit.y);
  }
  lastPointerX_ = in.pointer().x;

  if (waterBag) waterBag->SetActive(mayMove && !cBag);
  if (cBag) {
    // The bag falls away from the window: it shrinks until it reaches the street.
    cScale = MoveTowards(cScale, kLanded, 0.1f * dt);
    cBag->transform.localScale = {cScale, cScale, 1};
    if (cScale <= kLanded) Land();
    return;
  }
  if (!mayMove) {
    force = 0;
    return;
  }
  // force gains speed each second, so a full charge takes one second whatever positive value speed
  // has.
  if (in.pointerHeld()) force = std::min(speed, force + dt * speed);
  if (in.pointerWentUp()) {
    if (force >= speed && waterBag) {
      // The attempt is spent at the drop, so the NextMove that Land starts already sees the lower
      // count.
      gc->Attempt();
      gc->PlaySound(GameCont::Sound::Throw);
      engine::GameObject* parent = sg ? sg->gameObject() : gameObject();
      cBag = engine::SceneBuilder::Instantiate(*parent, waterBagPrefab, "FallingBag");
      cBag->transform.SetPosition(waterBag->transform.position());
      if (GameClass* g = gc->Current()) g->move = false;
      cScale *= transform().localScale.x;
      force = 0;
      return;
    }
    force = 0;
  }
  // A new target each frame makes the size of the held bag waver, and the force taken off below
  // draws it in.
  tScale = engine::Engine::Get().random().Range(0.75f, 1.0f);
  cScale = MoveTowards(cScale, tScale, 0.1f * dt);
  if (waterBag) waterBag->transform.localScale = {cScale - force, cScale - force, 1};
}

void ArmStreetGame::Land() {
  GameCont* gc = GameCont::use();
  const glm::vec3 at = cBag->transform.position();
  if (gc) gc->PlaySound(GameCont::Sound::Splash);
  if (sg)
    for (int i = 0; i < StreetGame::kSlots; ++i) {
      engine::GameObject* h = sg->hs[size_t(i)].obj;
      // Each person in reach scores, so one bag can bring several points.
      if (h && glm::distance(h->transform.position(), at) <= kSplash) {
        if (gc) gc->Hit();
        sg->StartCoroutine(sg->RestartHuman(i));
      }
    }
  if (!waterPrefab.is_null()) {
    engine::GameObject* parent = sg ? sg->gameObject() : gameObject();
    engine::GameObject* splash = engine::SceneBuilder::Instantiate(*parent, waterPrefab, "Splash");
    splash->transform.SetPosition(at);
    splash->transform.SetLocalEulerAngles({0, 0, float(engine::Engine::Get().random().Range(0, 360))});
  }
  // The next held bag starts from full size, not from the landed 0.05.
  cScale = 1;
  engine::GameObject::Destroy(cBag);
  cBag = nullptr;
  if (gc) gc->StartCoroutine(gc->NextMove());
}

}  // namespace quillow
