#pragma once
// The bar at the bottom of the screen while a poster or a figure is being placed: apply,
// remove and back; for a figure also the arrows that move it from place to place and, while
// the rack is not bought, the rack offer. It is also the interface the placing rules talk to
// (the action text, the blocked buttons, the camera, the rack offer's answer).
#include "engine/Component.h"
#include "game/room/DecorScreen.h"

namespace quillow {

class PlacementBar : public engine::Component, public DecorScreen {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnGUI() override;

  void ShowActionText(int textNum) override;
  void ClearActionText() override;
  void BlockButtons(bool v) override;
  void CameraView(glm::vec3 pos) override;
  bool StatusShown() const override;
  void SetRackAnswer() override;
};

}  // namespace quillow
