/*
 * Plain arithmetic on positions: one function shifts a rectangle into the screen, the other picks
 * the side for a chain of lists.
 */
#include "game/ui/MenuPlacement.h"

#include <algorithm>

namespace quillow {

engine::Rect KeepOnScreen(engine::Rect r, float screenWidth, float screenHeight) {
  r.x = std::max(0.0f, std::min(r.x, screenWidth - r.width));
  r.y = std::max(0.0f, std::min(r.y, screenHeight - r.height));
  return r;
}

float SideThatFits(float x, float width, float step, int lists, float preferred, float screenWidth) {
  auto fits = [&](float side) {
    // Only the outermost list is tested. From x = 500, two lists with step 200 and width 180 end
    // at 1080 on the right, too far for a screen of 1000; on the left they start at 100 and fit.
    const float outer = x + side * step * float(lists);
    return outer >= 0 && outer + width <= screenWidth;
  };
  if (lists <= 0 || fits(preferred)) return preferred;
  if (fits(-preferred)) return -preferred;
  return preferred;
}

}  // namespace quillow
