#pragma once
// What the room customisation asks of the interface while a poster or a figure is being
// placed: the action text, the blocked menu buttons, the camera's view of the shelf and the
// rack offer's answer. The interface registers itself with the controller.
#include <glm/vec3.hpp>

namespace quillow {

class DecorScreen {
 public:
  virtual ~DecorScreen() = default;
  virtual void ShowActionText(int textNum) = 0;
  virtual void ClearActionText() = 0;
  virtual void BlockButtons(bool v) = 0;
  // The camera glides to this place; zero: back to its resting line.
  virtual void CameraView(glm::vec3 pos) = 0;
  // The status display (the needs and counters) is on screen.
  virtual bool StatusShown() const = 0;
  // The rack offer's first answer: the price, "ordered", or "in use" in grey.
  virtual void SetRackAnswer() = 0;
};

}  // namespace quillow
