/*
 * Runs the board side of darts: the ring's size, its animation and the test whether a dart counts.
 * GameCont's message reaches NextMove here, which sets mSize from the attempts left. Update moves
 * the ring's object towards that size, and the board's DetectGameObj calls InsideRing through the
 * rule installed in Awake.
 */
#include "game/minigames/DartsGame.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/data/GameData.h"
#include "game/minigames/ArmGame.h"
#include "game/minigames/DetectGameObj.h"
#include "game/minigames/GameCont.h"

namespace quillow {

namespace {
engine::GameObject* Find(const std::string& path) {
  return path.empty() ? nullptr : engine::GameObject::FindByPath(path);
}
constexpr int kDarts = 2;
}  // namespace

void DartsGame::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  gObjPaths_ = fields.value("gObjs", gObjPaths_);
  handPath_ = fields.value("handCont", std::string());
  maskPath_ = fields.value("dartMask", std::string());
  boardPath_ = fields.value("board", std::string());
  ringRadius = fields.value("ringRadius", ringRadius);
  mSize = fields.value("mSize", mSize);
}

void DartsGame::Awake() {
  Singleton::Awake();
  // Paths that find nothing still add a null entry, so the indices match gObjPaths_.
  for (auto& p : gObjPaths_) gObjs.push_back(Find(p));
  if (auto* h = Find(handPath_)) handCont = h->GetComponent<ArmGame>();
  dartMask = Find(maskPath_);
  board = Find(boardPath_);
  if (board)
    if (auto* d = board->GetComponent<DetectGameObj>())
      d->accept = [this](engine::GameObject& dart) { return InsideRing(dart.transform.position()); };
  OnMessage("NextMove", [this](const engine::MessageArg&) { NextMove(); });
}

void DartsGame::OnEnable() {
  if (!gObjs.empty() && gObjs[0])
    if (auto* col = gObjs[0]->GetComponent<engine::BoxCollider>()) col->SetEnabled(true);
  changed_ = true;
}

void DartsGame::OnDisable() {
  engine::Scene* s = engine::Engine::Get().scenes().activeScene();
  if (!changed_ || !s || s->name() != "Main") return;
  changed_ = false;
  if (!gObjs.empty() && gObjs[0])
    if (auto* col = gObjs[0]->GetComponent<engine::BoxCollider>()) col->SetEnabled(false);
  GameCont* gc = GameCont::use();
  // EndRun clears the tutorial flag before it hides the game's objects, so this catches a practice
  // run that was cut off another way.
  if (gc && int(gc->games.size()) > kDarts && gc->games[kDarts].tutorial) {
    gc->Save(kDarts).a = 0;
    engine::Log::Info("Reset tutorial attempt");
  }
}

// 10 attempts give 1.0, 8 give 0.6, 7 give 0.5, 5 give 0.35 and 1 gives 0.15.
float DartsGame::RingSize(int a) {
  if (a >= 8) return float(a - 5) * 0.2f;
  if (a >= 6) return float(a - 5) * 0.1f + 0.3f;
  return float(a) * 0.05f + 0.1f;
}

void DartsGame::NextMove() {
  if (handCont && handCont->objInHand) handCont->objInHand->SetActive(true);
  // Save works through gc->c, so c is checked before it is called.
  if (GameCont* gc = GameCont::use(); gc && gc->c) mSize = RingSize(gc->Save(kDarts).a);
}

void DartsGame::Update() {
  if (!dartMask) return;
  glm::vec3& s = dartMask->transform.localScale;
  const glm::vec3 target(mSize);
  const glm::vec3 d = target - s;
  const float step = engine::Time::deltaTime();
  const float len = glm::length(d);
  // The step is measured along the scale vector: an even change from 1.0 to 0.8 has length 0.35
  // and takes 0.35 seconds. Snapping to the target avoids overshoot and a division by zero.
  s = len <= step || len == 0 ? target : s + d / len * step;
}

bool DartsGame::InsideRing(glm::vec3 point) const {
  if (!board) return false;
  // Measured on the board's face: how far the dart is from the bull, across the board.
  const glm::mat4 m = board->transform.localToWorld();
  const glm::vec3 centre = board->transform.position();
  const glm::vec3 normal = glm::normalize(glm::vec3(m[2]));
  glm::vec3 off = point - centre;
  // Taking out the part along the normal ignores how deep the dart entered the volume. With mSize
  // 0.4 and ringRadius 0.65 the limit is 0.26.
  off -= glm::dot(off, normal) * normal;
  return glm::length(off) <= mSize * ringRadius;
}

}  // namespace quillow
