#pragma once
// Whole numbers in the save (needs, timers) are rounded the way the game always has:
// through single precision, to the nearest whole number, halves to the even neighbour.
#include <cmath>

namespace quillow {

// nearbyint follows the current rounding mode, which the game never changes from
// round-to-nearest-even.
inline double RoundLikeSave(double v) { return static_cast<double>(std::nearbyint(static_cast<float>(v))); }

}  // namespace quillow
