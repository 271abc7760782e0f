#include "game/events/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace quillow {

float ScrollController::Scroll(int dir, float v, glm::vec2 limit, float speed, bool shiftStat) {
  bool& swiping = dir == 0 ? swipingX : swipingY;
  glm::vec2 pointer = engine::Input::mousePosition();
  // 1-3. The drag follows the held pointer.
  if (!engine::Input::GetMouseButton(0)) {
    swipingX = swipingY = false;
    tr = {0, 0};
    lastPosition = {0, 0};
  } else if (!swiping) {
    swiping = true;
    lastPosition = pointer;
    objPos[dir] = v;
  } else {
    tr = pointer - lastPosition;
  }
  // 4. The value moves with the travel; an overscroll springs back once released.
  if (swiping && tr[dir] != 0) {
    float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    float extent = dir == 1 ? H : std::min(W, 9 * std::floor(H / 16));
    v = objPos[dir] - tr[dir] * speed / extent;
    if (shiftStat) {
      if (v < limit.x)
        shift[dir] = (v - limit.x) / 10;
      else if (v > limit.y)
        shift[dir] = (v - limit.y) / 10;
      else
        shift[dir] = 0;
    }
  } else if (shift[dir] != 0) {
    float step = 5 * engine::Time::deltaTime();
    shift[dir] = std::abs(shift[dir]) <= step ? 0 : shift[dir] - std::copysign(step, shift[dir]);
  }
  // 5. Clamped, pushed out by the overscroll on the side where it was clamped.
  float clamped = std::clamp(v, limit.x, limit.y);
  if (v < limit.x && shift[dir] < 0) clamped += shift[dir];
  if (v > limit.y && shift[dir] > 0) clamped += shift[dir];
  return clamped;
}

}  // namespace quillow
