#pragma once
// The needs panel beside the character: a bar, a trend icon and the small buttons of each
// need, and the coin offered while they work.

namespace quillow {

class Player;

// Draws the panel of `player` (registered as the character's panel at start).
void DrawNeedsPanel(Player& player);

}  // namespace quillow
