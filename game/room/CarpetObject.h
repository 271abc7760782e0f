#pragma once
// The carpet on the floor: holding it for more than a second, while the status display is
// up, opens the list of carpets. Letting go earlier, or sliding off it, cancels the hold.
#include "engine/Component.h"

namespace quillow {

class CarpetObject : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 1.0f;

  void Update() override;

  float press = 0;  // seconds held
  bool _isPressed = false;

 private:
  bool PointerOnCarpet() const;
};

}  // namespace quillow
