#pragma once
// The indicators beside the front door for a knock, a food order, a parcel and a loan,
// drawn in the screen pass s pixels lower (the safe area); a tap on one answers for it.

namespace quillow {

class DoorEvents;
class GUIManager;

void DrawDoorIndicators(DoorEvents& doors, GUIManager& gui, float s);

}  // namespace quillow
