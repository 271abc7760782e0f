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

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/life/State.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace quillow {

class Cont;

// Plays the sound of this name (an asset under data/) while the game's sound is on.
void PlayEffect(const std::string& name);

class Aquarium : public engine::Component {
 public:
  static constexpr int kFood = 0, kClean = 1;

  // Scene fields: "states" (per reserve: icon and drain per second), "tank" (the visible
  // aquarium under this object), "dirt" (the glass dirt's picture), "feed" (the falling
  // food), "fish" (the fish's pictures, swimming while they live), "surface"
  // (the height of the water's surface in the tank), "feedSound" and "cleanSound".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Every reserve full, the fish alive and swimming.
  void RestoreData();
  // The fish die; with `start` the death is told and costs mood, otherwise they are
  // simply shown dead.
  void FishDead(bool start);
  bool IsDead() const { return dead; }
  // The sound of food sprinkled in (feeding) or of the water being changed (cleaning).
  void PlaySound(bool cleaning);
  // Changes reserve s by n units, one a frame.
  void PlusStates(int s, int n);
  // What PlusStates still has to add, at once.
  void ForcePlusStates();

  // The aquarium is bought (its model is in the room, standing or put away).
  bool Exists() const;
  // Bought and standing in the room.
  bool InRoom() const;
  // Shows or hides the tank (standing in the room or put away).
  void Show(bool v);
  // The saved reserves (empty when there are none yet).
  std::vector<double>& Data();
  double Limit() const;

  // Moves the reserves on by dt seconds; a reserve reaching 0 kills the fish.
  void Drain(double dt);
  // The first frame of the model: a fresh aquarium is filled, a saved one loses the time the
  // game was closed.
  void StartUp(double secondsAway);

  Cont* c = nullptr;
  engine::GameObject* obj = nullptr;  // the visible aquarium
  engine::Animator* a = nullptr;      // clips "Aquarium", "FishHungry", "FishDead"
  std::vector<State> states;
  std::vector<int> cPlusStates;
  engine::GameObject* feed = nullptr;        // the falling food
  engine::SpriteRenderer* dirty = nullptr;   // the glass dirt
  std::vector<engine::GameObject*> fish;     // swimming while alive
  bool dead = false;
  bool started = false;  // the first frame of the model has run

 private:
  engine::Routine PlusStatesRoutine(int s, int n);
  engine::Routine FishDeadRoutine(bool start);
  void Animate(float dt);
  std::string tankPath_ = "Tank", dirtPath_, feedPath_, feedSound_, cleanSound_;
  std::vector<std::string> fishPaths_;
  std::vector<glm::vec3> fishHome_;  // where each fish swims about
  float topY_ = 0.25f;               // the water's surface, where fish beg and float
  float swim_ = 0;
  bool startSeen_ = false;  // the game's first frame with the room running is past
};

}  // namespace quillow
