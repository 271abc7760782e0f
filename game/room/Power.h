#pragma once
// The flat's electricity as the room's objects see it.

namespace quillow {

// The fuse box has cut the power.
bool PowerCut();
// Tells the player there is no electricity (error 426).
void SayNoPower();

}  // namespace quillow
