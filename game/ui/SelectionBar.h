#pragma once
// The bar at the bottom of the room screen while a selection-list entry is previewed: the
// use-or-buy button and the arrows to the neighbouring entries.
#include <string>

namespace quillow {

class Cont;
class GUIManager;

// The text of the use-or-buy button for the shown entry; empty without a selection.
std::string SelectionButtonText(Cont& c);
// Draws the bar; s is the safe-area offset.
void DrawSelectionBar(GUIManager& gm, Cont& c, float s);

}  // namespace quillow
