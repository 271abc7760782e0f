/*
 * Arranges the room for a bin run while the component is enabled and puts it back when it is
 * disabled. Awake turns the configured paths into objects; OnEnable records the character's place
 * and the computer's collider before changing them, and OnDisable restores them. Between the two,
 * NextMove draws a new wind, which sets the fan's pace, and shows the paper.
 */
#include "game/minigames/TrashGame.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/minigames/ArmGame.h"
#include "game/minigames/GameCont.h"

namespace quillow {

namespace {
// Only an array of exactly three elements replaces the fallback.
glm::vec3 Vec3(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
engine::GameObject* FindTrashObject(const std::string& path) {
  return path.empty() ? nullptr : engine::GameObject::FindByPath(path);
}
bool InMainScene() {
  engine::Scene* s = engine::Engine::Get().scenes().activeScene();
  return s && s->name() == "Main";
}
}  // namespace

void TrashGame::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  gObjPaths_ = fields.value("gObjs", gObjPaths_);
  hidePaths_ = fields.value("hide", hidePaths_);
  colliderPaths_ = fields.value("colliders", colliderPaths_);
  handPath_ = fields.value("handCont", std::string());
  fanPath_ = fields.value("fan", std::string());
  pcPath_ = fields.value("pc", std::string());
  pcCenter_ = Vec3(fields, "pcCenter", pcCenter_);
  pcSize_ = Vec3(fields, "pcSize", pcSize_);
  playerPos_ = Vec3(fields, "playerPos", playerPos_);
  playerYaw_ = fields.value("playerYaw", playerYaw_);
}

void TrashGame::Awake() {
  Singleton::Awake();
  // An empty path keeps its place as null, so the indices of gObjs still match the scene's list.
  for (auto& p : gObjPaths_) gObjs.push_back(FindTrashObject(p));
  if (auto* h = FindTrashObject(handPath_)) handCont = h->GetComponent<ArmGame>();
  if (auto* f = FindTrashObject(fanPath_)) fan = f->GetComponent<engine::Animator>();
  if (auto* pc = FindTrashObject(pcPath_)) pcBox_ = pc->GetComponent<engine::BoxCollider>();
  OnMessage("NextMove", [this](const engine::MessageArg&) { NextMove(); });
}

// Looks the objects up by path on every call and adds the bin's own collider, gObjs[0]; missing
// objects and colliders are skipped.
void TrashGame::SetColliders(bool on) {
  std::vector<engine::GameObject*> objects;
  for (auto& p : colliderPaths_) objects.push_back(FindTrashObject(p));
  if (!gObjs.empty()) objects.push_back(gObjs[0]);
  for (auto* o : objects)
    if (o)
      if (auto* col = o->GetComponent<engine::Collider>()) col->SetEnabled(on);
}

void TrashGame::OnEnable() {
  for (auto& p : hidePaths_)
    if (auto* o = FindTrashObject(p)) o->SetActive(false);
  SetColliders(false);
  Cont* c = Cont::use();
  if (c && c->player) {
    engine::Transform& t = c->player->gameObject()->transform;
    playerOldPos_ = t.position();
    playerOldAngles_ = t.localEulerAngles();
    t.SetPosition(playerPos_);
    t.SetLocalEulerAngles({0, playerYaw_, 0});
  }
  if (pcBox_) {
    pcOldCenter_ = pcBox_->center;
    pcOldSize_ = pcBox_->size;
    pcBox_->center = pcCenter_;
    pcBox_->size = pcSize_;
  }
  changed_ = true;
}

void TrashGame::OnDisable() {
  // Only OnEnable sets changed_: without it the old values would still be their defaults, and
  // writing them would move the character to the origin. While another scene is active nothing is
  // put back.
  if (!changed_ || !InMainScene()) return;
  changed_ = false;
  Cont* c = Cont::use();
  // At graphics level 2 these objects stay hidden after the run; at other levels, or without a
  // controller, they show again.
  for (auto& p : hidePaths_)
    if (auto* o = FindTrashObject(p)) o->SetActive(!c || c->levelGraphics != 2);
  SetColliders(true);
  GameCont* gc = GameCont::use();
  if (gc && !gc->games.empty() && gc->games[0].tutorial) {
    gc->Save(0).a = 0;
    engine::Log::Info("Reset tutorial attempt");
  }
  if (c && c->player) {
    engine::Transform& t = c->player->gameObject()->transform;
    t.SetPosition(playerOldPos_);
    t.SetLocalEulerAngles(playerOldAngles_);
  }
  // The computer's collider goes back to the size it had before the run.
  if (pcBox_) {
    pcBox_->center = pcOldCenter_;
    pcBox_->size = pcOldSize_;
  }
  if (fan) fan->SetFloat("speed", 1);
}

void TrashGame::NextMove() {
  // A whole number divided by 10 gives the wind in steps of 0.1, from 1.0 up. A draw of 18 makes
  // the wind 1.8 and the fan's speed 1.8 / 1.5 = 1.2; a wind of 1.5 gives the fan 1, the value
  // OnDisable puts back.
  speed = float(engine::Engine::Get().random().Range(10, 30)) / 10;
  if (fan) {
    fan->Play("ventilator");
    fan->SetFloat("speed", speed / 1.5f);
  }
  if (handCont && handCont->objInHand) handCont->objInHand->SetActive(true);
}

void TrashGame::OnGUI() {
  if (drawWind) drawWind(*this);
}

}  // namespace quillow
