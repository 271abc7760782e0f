#pragma once
// The aquarium with its fish: two reserves (fish food and the cleanliness of the water) that
// drain in real time, the fish swimming or begging for food, the dirt on the glass, the food
// falling while the fish eat, and death when a reserve runs out. The object stays in the room
// once bought; its tank is shown while it stands there and hidden while it is put away, and
// its reserves drain in both cases.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Routine.h"
#include "game/living/LivingReserves.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace quillow {

class Aquarium : public LivingReserves {
 public:
  static constexpr int kFood = 0, kClean = 1;

  // Scene fields: "states" (per reserve: icon and drain per second), "tank" (the visible
  // aquarium under this object), "dirt" (the glass dirt's picture), "feed" (the falling
  // food), "fish" (the fish's pictures, swimming while they live), "surface"
  // (the height of the water's surface in the tank), "feedSound" and "cleanSound".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // Every reserve full, the fish alive and swimming.
  void RestoreData();
  // The fish die; with `start` the death is told and costs mood, otherwise they are
  // simply shown dead.
  void FishDead(bool start);
  // The sound of food sprinkled in (feeding) or of the water being changed (cleaning).
  void PlaySound(bool cleaning);

  // The aquarium is bought (its model is in the room, standing or put away).
  bool Exists() const override;
  bool InRoom() const override;
  std::vector<double>& Data() override;
  // A fresh aquarium is filled, a saved one loses the time the game was closed; fish found
  // dead stay dead untold.
  void StartUp(double secondsAway) override;

  engine::Animator* a = nullptr;            // clips "Aquarium", "FishHungry", "FishDead"
  engine::GameObject* feed = nullptr;       // the falling food
  engine::SpriteRenderer* dirty = nullptr;  // the glass dirt
  std::vector<engine::GameObject*> fish;    // swimming while alive

 private:
  void Die() override { FishDead(true); }
  void Look(float dt) override;
  engine::Routine FishDeadRoutine(bool start);
  std::string tankPath_ = "Tank", dirtPath_, feedPath_, feedSound_, cleanSound_;
  std::vector<std::string> fishPaths_;
  std::vector<glm::vec3> fishHome_;  // where each fish swims about
  float topY_ = 0.25f;               // the water's surface, where fish beg and float
  float swim_ = 0;
};

}  // namespace quillow
