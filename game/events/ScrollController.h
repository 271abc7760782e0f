#pragma once
// Drag scrolling of long menus and of the room view: how far a list or the view is
// scrolled, kept with it, and the drag of the pointer that moves it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace quillow {

class ScrollController {
 public:
  // Moves `v` by the pointer's drag along axis `dir` (0 horizontal, 1 vertical) and keeps it
  // in limit (x = min, y = max); with shiftStat an overscroll beyond the limits is allowed
  // and springs back.
  float Scroll(int dir, float v, glm::vec2 limit, float speed, bool shiftStat);
  void SetStartPos(glm::vec3 pos, glm::vec3 rot) {
    startPos = pos;
    startRot = rot;
  }

  float value = 0;
  bool swipingX = false;
  bool swipingY = false;
  glm::vec2 lastPosition{0, 0};
  glm::vec2 objPos{0, 0};
  glm::vec2 tr{0, 0};
  glm::vec2 shift{0, 0};
  glm::vec3 startPos{0, 0, 0};
  glm::vec3 startRot{0, 0, 0};
};

}  // namespace quillow
