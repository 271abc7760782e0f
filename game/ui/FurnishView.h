#pragma once
// The screen's side of furnishing the room: the action text through the menu manager, the
// camera's custom view and the computer's shop closing.
#include "game/room/RoomView.h"

namespace quillow {

class FurnishView : public RoomView {
 public:
  static FurnishView& Instance();

  void ActionText(int n) override;
  void CameraView(glm::vec3 pos) override;
  void CameraView(glm::vec3 pos, glm::vec3 rot) override;
  void ResetCameraView() override;
  void CameraToRoom(glm::vec3 startPos, glm::vec3 startRot, glm::vec2 camLimit, int camScroll) override;
  bool CameraScrolls() const override;
  bool StatusShown() const override;
  bool ButtonsBlocked() const override;
  void CloseShop() override;
  void EventAnswerText(int event, int answer, int n) override;
};

}  // namespace quillow
