#pragma once
// The bed: its sleep entry sends the character to bed, and the sleep begins one frame after
// the character lies down (lying down ends every activity in its own frame).
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace quillow {

class bed : public engine::Component {
 public:
  // Scene fields: "tulpaEvent", the story event of the voice in a hologram pillow.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  // The bed's sleep entry: to bed, then sleep.
  void SleepAction();
  // The bed's text for the sleep: what sleep gives, and what the pillow adds.
  void RebuildSleepText();

  // The bed offers to listen to its pillow while the pillow in use carries a companion that
  // nobody has met yet; the dialog starts the pillow's story and plays its sound.
  bool TulpaDialogOffered() const;
  void ActivateTulpaDialog();

  std::string sleepText;
  int tulpaEvent = 100;

 private:
  engine::Routine Answer();
  bool sleepChosen_ = false;  // the sleep entry was chosen; the arrival starts it
};

}  // namespace quillow
