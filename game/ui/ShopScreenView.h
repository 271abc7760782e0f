#pragma once
// The computer's shop on screen (registered as the shop's drawing at start).

namespace quillow {

class ShopScreen;

// Draws the shop carousel while the menu manager shows it.
void DrawShopScreen(ShopScreen& screen);

}  // namespace quillow
