#pragma once
// The bed: its sleep entry sends the character to bed, and the sleep begins one frame after
// the character lies down (lying down ends every activity in its own frame).
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace quillow {

class bed : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  // The bed's sleep entry: to bed, then sleep.
  void SleepAction();
  // The bed's text for the sleep: what sleep gives, and what the pillow adds.
  void RebuildSleepText();

  std::string sleepText;

 private:
  engine::Routine Answer();
  bool sleepChosen_ = false;  // the sleep entry was chosen; the arrival starts it
};

}  // namespace quillow
