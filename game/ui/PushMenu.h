#pragma once
// The reminders' entry of the settings menu as the reminders controller wants it: hidden
// where its channel is missing, green where it is on.
#include "engine/Component.h"

namespace quillow {

struct PushMenuLooks;

class PushMenu : public engine::Component {
 public:
  static constexpr const char* kEntry = "PushSettings";

  void Awake() override;
  void Apply(const PushMenuLooks& looks);
};

}  // namespace quillow
