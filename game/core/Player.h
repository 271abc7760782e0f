#pragma once
// The character: its need rates, its activity and what is pending for its needs.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/State.h"

namespace quillow {

class Player : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  // The rate at which need i falls now.
  float CalculateStates(int i) const;
  // Mood falls at 100 units per second while someone is at the door (and, unless
  // ignoreOnlyGame, while the character is in the second room).
  bool X100Calmless(int v, bool ignoreOnlyGame) const;
  bool IsSleepWithoutPillows(int v) const;
  bool AquaFeedStat(int v) const;
  bool AnimalX2() const;
  // Changes need s by n whole percent, one percent per frame (negative lowers).
  void PlusStates(int s, int n);
  // Changes need s by v percent of its current value, counting what is still pending.
  void PlusStateFromCurrent(float v, int s);
  // Applies every animated change of the needs still pending, at once.
  void ForcePlusStates();

  std::vector<State> states;      // the rate records
  std::vector<int> cPlusStates;   // per need: whole percentages still being animated
  int animal = 0;                 // the pet being played with, 1-4; 0 = none
  bool dead = false;
  int cAction = 0;                // the pose
  int cAction2 = 0;               // the long-running activity

 private:
  engine::Routine PlusStatesRoutine(int s, int n);
};

}  // namespace quillow
