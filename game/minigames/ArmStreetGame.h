#pragma once
// The hand at the window in the street game: a sideways drag moves it along the sill,
// holding the screen for a second charges the throw (the bag swells and tightens) and
// letting go with a full charge drops the bag. The falling bag shrinks as it falls away and
// splashes everyone standing where it lands.
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace quillow {

class StreetGame;

class ArmStreetGame : public engine::Component {
 public:
  static constexpr float kLanded = 0.05f;  // the falling bag's scale when it reaches the street
  static constexpr float kSplash = 0.15f;  // how near the bag a person is splashed

  // Scene fields: "sg" (the street game's object), "posLimit" [min x, max x], "waterBag"
  // (path of the bag held), "waterBagPrefab", "waterPrefab" (object descriptions), "speed".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  StreetGame* sg = nullptr;
  glm::vec2 posLimit{-1.0f, 1.0f};
  engine::GameObject* waterBag = nullptr;
  nlohmann::json waterBagPrefab;
  nlohmann::json waterPrefab;
  float speed = 0.25f;
  float force = 0;
  float cScale = 1;
  float tScale = 1;
  engine::GameObject* cBag = nullptr;

 private:
  void Land();
  std::string sgPath_, waterBagPath_;
  float lastPointerX_ = 0;
};

}  // namespace quillow
