#include "engine/TextFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Half a pixel of slack: the box sizes are fractions of the interface unit.
bool Inside(glm::vec2 m, glm::vec2 box) { return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f; }

}  // namespace

int MinimumFontSize(int size) { return std::min(size, std::max(8, int(std::ceil(0.6f * float(size))))); }

TextFit FitText(int size, glm::vec2 box, bool wraps, const MeasureText& measure) {
  if (size <= 0 || box.x <= 0 || box.y <= 0) return {size, wraps};
  const int smallest = MinimumFontSize(size);
  // A wrapping text whose lines fit stays as it is.
  if (wraps && Inside(measure(size, box.x), box)) return {size, true};
  // 1. Shrink on its own lines.
  for (int s = size; s >= smallest; --s)
    if (Inside(measure(s, 0), box)) return {s, false};
  // 2. Then wrap, at the largest size whose lines fit.
  for (int s = size; s >= smallest; --s)
    if (Inside(measure(s, box.x), box)) return {s, true};
  return {smallest, true};
}

}  // namespace engine
