#pragma once
// A living thing of the room bought in the shop (the aquarium's fish, the potted plant): its
// reserves drain in real time, also while it is put away and while the game is closed, and
// it dies when a reserve it lives on runs out. Feeding, cleaning and watering add to a
// reserve a unit a frame.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/life/State.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quillow {

class Cont;

// Plays the sound of this name (an asset under data/) while the game's sound is on.
void PlayEffect(const std::string& name);

class LivingReserves : public engine::Component {
 public:
  // Every frame once the game is loaded: a thing not bought is hidden and starts afresh when
  // it comes; the first frame it is there it starts up (with the time the game was closed,
  // when it was there as the game started), then its reserves drain while it lives, it is
  // shown while it stands in the room and its looks follow its reserves.
  void Update() override;

  // The model is in the room (bought, standing or put away).
  virtual bool Exists() const = 0;
  // Bought and standing in the room.
  virtual bool InRoom() const = 0;
  // The first frame of the model: a fresh one is filled, a saved one loses `secondsAway`.
  virtual void StartUp(double secondsAway) = 0;
  // Moves the reserves on by dt seconds; a reserve it lives on reaching 0 kills it.
  virtual void Drain(double dt);
  // The saved reserves (empty when there are none yet).
  virtual std::vector<double>& Data() = 0;
  // The full value of reserve i and the unit PlusStates adds: the level's reserve and one
  // percent of it unless the thing says otherwise.
  virtual double Full(size_t i) const;
  virtual double Unit(size_t i) const;

  // Changes reserve s by n units, one a frame.
  void PlusStates(int s, int n);
  // What PlusStates still has to add, at once.
  void ForcePlusStates();
  // Shows or hides the visible model (standing in the room or put away).
  void Show(bool v);
  // The level's full reserve.
  double Limit() const;
  bool IsDead() const { return dead; }

  Cont* c = nullptr;
  engine::GameObject* obj = nullptr;  // the visible model
  std::vector<State> states;          // per reserve: icon and drain per second
  std::vector<int> cPlusStates;       // what PlusStates still has to add, per reserve
  bool dead = false;
  bool started = false;  // the first frame of the model has run

 protected:
  // The first item of this shop group is owned; and it is in use (standing in the room).
  bool Bought(size_t group) const;
  bool Standing(size_t group) const;
  // A reserve running out kills (every reserve unless the thing says otherwise).
  virtual bool Vital(size_t) const { return true; }
  // It dies while the game runs (the death is told where it stands in the room).
  virtual void Die() = 0;
  // The looks of the moment, dt seconds after the last.
  virtual void Look(float dt) = 0;

 private:
  engine::Routine PlusStatesRoutine(int s, int n);
  bool startSeen_ = false;  // the game's first frame with the room running is past
};

}  // namespace quillow
