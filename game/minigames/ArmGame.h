#pragma once
// The throwing hand of the bin game and of darts: a swipe up the screen (press, drag,
// release) throws what the hand holds. Where the finger leaves the screen sideways turns
// the throw left or right; how high it leaves it sets the throw's strength.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace quillow {

class ArmGame : public engine::Component {
 public:
  // Scene fields: "dropObj" (the thrown body, an object description), "objInHand",
  // "spawnPos" (paths), "spawnPosCorrect" (degrees), "cGame", "throwDelay" (seconds from the
  // start of the hand's swing to the throw: a third of the "gameArmDrop" clip).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  // The yaw of a throw released at screen x, in degrees (±30 at the edges of the 9:16 play
  // width), and its speed for a release at screen y (from the top).
  float ThrowYaw(float releaseX) const;
  static float ThrowSpeed(float releaseY);
  // True when a swipe from `from` to `to` is long enough to throw.
  static bool IsThrow(glm::vec2 from, glm::vec2 to);

  nlohmann::json dropObj;
  engine::GameObject* objInHand = nullptr;
  engine::GameObject* spawnPos = nullptr;
  float spawnPosCorrect = 0;
  engine::Animator* a = nullptr;
  int cGame = 0;
  bool pressed = false;
  glm::vec2 mousePos{0.0f};
  float throwDelay = 0.1f;
  engine::GameObject* lastThrown = nullptr;  // the body of the last throw

 private:
  engine::Routine Throw(glm::vec2 release);
  std::string objInHandPath_, spawnPosPath_;
  bool swinging_ = false;
  glm::quat spawnTilt_{1, 0, 0, 0};
};

}  // namespace quillow
