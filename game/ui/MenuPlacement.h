#pragma once
// Where a menu may open: always whole inside the window.
#include "engine/GuiTypes.h"

namespace quillow {

// The rectangle moved the least so that it lies inside a screen of this size (one larger
// than the screen keeps its top left corner on it).
engine::Rect KeepOnScreen(engine::Rect r, float screenWidth, float screenHeight);

// The side (+1 right, -1 left) on which `lists` lists of this width, each `step` further
// out from x, all fit on the screen: the preferred side when it fits, else the other one,
// else the preferred one (each list is then kept on screen on its own).
float SideThatFits(float x, float width, float step, int lists, float preferred, float screenWidth);

}  // namespace quillow
