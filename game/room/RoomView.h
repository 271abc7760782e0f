#pragma once
// What the room's rules ask of the screen while the player furnishes: the action text over
// the room, a camera view of the thing being chosen, whether the status display is up or
// the buttons are blocked, and closing the computer's shop. The interface puts its own
// answer here at start; without one (a test of the rules alone) nothing is shown.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace quillow {

class RoomView {
 public:
  virtual ~RoomView() = default;
  // The action text of numbered text n over the room (0 clears it).
  virtual void ActionText(int n) = 0;
  // The camera glides to look from `pos`; ResetCameraView brings it back to its resting line.
  virtual void CameraView(glm::vec3 pos) = 0;
  // ... from `pos` at angle `rot` (a mini-game's view of its run).
  virtual void CameraView(glm::vec3 pos, glm::vec3 rot) = 0;
  virtual void ResetCameraView() = 0;
  // The camera moves to a room: its resting place and angle there, its scroll limits and
  // the axis it scrolls along (0 x, 1 depth).
  virtual void CameraToRoom(glm::vec3 startPos, glm::vec3 startRot, glm::vec2 camLimit, int camScroll) = 0;
  // The camera scrolls with the player's swipes in this room.
  virtual bool CameraScrolls() const = 0;
  virtual bool StatusShown() const = 0;
  virtual bool ButtonsBlocked() const = 0;
  virtual void CloseShop() = 0;
  // The label of answer `answer` of the numbered dialog `event` becomes numbered text n.
  virtual void EventAnswerText(int event, int answer, int n) = 0;

  static RoomView* Get() { return view_; }
  static void Set(RoomView* view) { view_ = view; }

 private:
  static inline RoomView* view_ = nullptr;
};

}  // namespace quillow
