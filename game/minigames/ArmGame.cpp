/*
 * Turns a press and release on the screen into one throw. Update reads the pointer only while
 * GameCont allows a move in this game, IsThrow rejects short swipes, and the Throw coroutine
 * swings the hand and then spawns the body. Throw clears the game's move flag, so the next throw
 * has to wait for GameCont::NextMove.
 */
#include "game/minigames/ArmGame.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody.h"
#include "engine/SceneBuilder.h"
#include "engine/Screen.h"
#include "game/minigames/GameCont.h"

namespace quillow {

void ArmGame::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  if (auto it = fields.find("dropObj"); it != fields.end()) dropObj = *it;
  objInHandPath_ = fields.value("objInHand", std::string());
  spawnPosPath_ = fields.value("spawnPos", std::string());
  spawnPosCorrect = fields.value("spawnPosCorrect", spawnPosCorrect);
  cGame = fields.value("cGame", cGame);
  throwDelay = fields.value("throwDelay", throwDelay);
}

void ArmGame::Awake() {
  objInHand = objInHandPath_.empty() ? nullptr : engine::GameObject::FindByPath(objInHandPath_);
  spawnPos = spawnPosPath_.empty() ? nullptr : engine::GameObject::FindByPath(spawnPosPath_);
  // Throw turns this saved rotation, not the current one, so the yaws of successive throws do not
  // add up.
  if (spawnPos) spawnTilt_ = spawnPos->transform.localRotation;
  a = gameObject()->GetComponent<engine::Animator>();
}

bool ArmGame::IsThrow(glm::vec2 from, glm::vec2 to) {
  return std::abs(to.y - from.y) > 0.2f * float(engine::Screen::height());
}

// On a 1080 by 1920 screen the play width is 1080 and a release at x = 810 adds 270 / 1080 * 60 =
// 15 degrees. A height below 16 gives width 0, hence the guard.
float ArmGame::ThrowYaw(float releaseX) const {
  const float playWidth = float(engine::Screen::height() / 16 * 9);
  if (!(playWidth > 0)) return spawnPosCorrect;
  return spawnPosCorrect + (releaseX - float(engine::Screen::width()) / 2) / playWidth * 60;
}

float ArmGame::ThrowSpeed(float releaseY) {
  // The higher up the screen the finger leaves it, the stronger the throw.
  const float h = float(engine::Screen::height());
  // With a height of 1920, a release at y = 480 gives 1440 / 1920 * 20 = 15.
  return h > 0 ? (h - releaseY) / h * 20 : 0;
}

void ArmGame::Update() {
  GameCont* gc = GameCont::use();
  if (swinging_ || !gc || !gc->MayMove(cGame)) {
    // A finger put down during a swing or before the move is allowed must be pressed anew to
    // throw.
    pressed = false;
    return;
  }
  const engine::InputState& in = engine::Engine::Get().input();
  if (in.pointerWentDown()) {
    mousePos = in.pointerDownAt();
    pressed = true;
  }
  if (in.pointerWentUp() && pressed) {
    pressed = false;
    const glm::vec2 release = in.pointerUpAt();
    if (IsThrow(mousePos, release)) StartCoroutine(Throw(release));
  }
}

engine::Routine ArmGame::Throw(glm::vec2 release) {
  GameCont* gc = GameCont::use();
  swinging_ = true;
  gc->HideArrow();
  if (objInHand) objInHand->SetActive(false);
  if (GameClass* g = gc->Current()) g->move = false;
  if (a) a->Play("gameArmDrop", 0, true);
  gc->PlaySound(GameCont::Sound::Throw);
  co_await engine::Seconds(throwDelay);
  swinging_ = false;
  // The run may have ended during the wait, so the game is checked again before a body is made.
  if (!spawnPos || dropObj.is_null() || gc->cGame != cGame) co_return;
  // The spawn point keeps its own tilt from the scene; the throw turns it about the vertical.
  spawnPos->transform.localRotation =
      glm::angleAxis(glm::radians(ThrowYaw(release.x)), glm::vec3(0, 1, 0)) * spawnTilt_;
  engine::GameObject* parent = gameObject()->parent() ? gameObject()->parent() : gameObject();
  engine::GameObject* body = engine::SceneBuilder::Instantiate(*parent, dropObj, dropObj.value("name", "Thrown"));
  body->transform.SetPosition(spawnPos->transform.position());
  // The body keeps its own facing: its picture faces the camera whichever way it flies.
  const glm::vec3 along = glm::normalize(glm::vec3(spawnPos->transform.localToWorld()[0]));
  // Normalizing along keeps the spawn point's scale out of the speed.
  if (auto* r = body->GetComponent<engine::Rigidbody>()) r->velocity = along * ThrowSpeed(release.y);
  lastThrown = body;
}

}  // namespace quillow
