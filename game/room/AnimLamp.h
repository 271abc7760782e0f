#pragma once
// The lamp that swings on its cord. A tap stops it and knocks it ("hitLamp"); when no
// further tap comes for 2.5 s it swings again, or hangs still once it was fixed (event 43).
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}

namespace quillow {

class AnimLamp : public engine::Component {
 public:
  // Scene field: "isFixable"; the animation player is an Animator on the same object.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Plays the lamp's own animation: "lamp", or "fixlamp" once it is fixed.
  void Play();
  // A tap on the lamp.
  void Hit();

  engine::Animator* anim = nullptr;
  int clickCount = 0;
  bool isFixable = false;
  bool isStarted = false;

 private:
  engine::Routine Return(int tap);
};

}  // namespace quillow
