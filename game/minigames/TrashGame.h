#pragma once
// The bin game: paper thrown from the desk's side of the room into the bin, while the fan
// beside it blows the paper sideways with a new strength at every throw.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Singleton.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class GameObject;
}  // namespace engine

namespace quillow {

class ArmGame;

class TrashGame : public engine::Singleton<TrashGame> {
 public:
  // Scene fields: "gObjs" ([0] the bin's click collider, [1] the wind label's anchor),
  // "handCont", "fan" (an object with the "ventilator" animation), "hide" (objects hidden
  // during a run), "colliders" (objects whose colliders are off during a run), "pc" (the
  // computer, whose collider shrinks out of the throw's way), "pcCenter", "pcSize",
  // "playerPos", "playerYaw" (where the character stands to throw).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

  // Prepares the next throw: a new wind and the paper in the hand.
  void NextMove();

  std::vector<engine::GameObject*> gObjs;
  float speed = 1;  // the wind now
  ArmGame* handCont = nullptr;
  engine::Animator* fan = nullptr;

  // The wind label is the interface's: it registers its drawing at start, and without it
  // (the rules alone) nothing is drawn.
  static inline void (*drawWind)(TrashGame& game) = nullptr;

 private:
  void SetColliders(bool on);
  std::vector<std::string> gObjPaths_, hidePaths_, colliderPaths_;
  std::string handPath_, fanPath_, pcPath_;
  glm::vec3 pcCenter_{0.0f}, pcSize_{1.0f};
  glm::vec3 playerPos_{0.0f};
  float playerYaw_ = 0;
  // What the run changed, put back afterwards.
  engine::BoxCollider* pcBox_ = nullptr;
  glm::vec3 pcOldCenter_{0.0f}, pcOldSize_{1.0f};
  glm::vec3 playerOldPos_{0.0f};
  glm::vec3 playerOldAngles_{0.0f};
  bool changed_ = false;
};

}  // namespace quillow
