#pragma once
// Darts: every dart that lands inside the scoring ring of the board scores, and the ring
// shrinks as the run goes on.
#include <string>
#include <vector>

#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

namespace quillow {

class ArmGame;

class DartsGame : public engine::Singleton<DartsGame> {
 public:
  // Scene fields: "gObjs" ([0] the board's solid collider), "handCont", "dartMask" (the
  // ring's object), "board" (the board's catching volume), "ringRadius" (the ring's radius
  // at size 1), "mSize".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void NextMove();
  // The ring's size before a throw with a attempts left.
  static float RingSize(int a);
  // A dart at `point` lands inside the ring.
  bool InsideRing(glm::vec3 point) const;

  std::vector<engine::GameObject*> gObjs;
  ArmGame* handCont = nullptr;
  engine::GameObject* dartMask = nullptr;
  engine::GameObject* board = nullptr;
  float ringRadius = 0.65f;
  float mSize = 0.95f;

 private:
  std::vector<std::string> gObjPaths_;
  std::string handPath_, maskPath_, boardPath_;
  bool changed_ = false;
};

}  // namespace quillow
