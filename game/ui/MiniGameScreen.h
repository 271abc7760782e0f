#pragma once
// The mini-games on screen: the first move's hint arrow and the bin game's wind label
// (registered as the games' drawings at start).

namespace quillow {

class GameCont;
class TrashGame;

// The arrow that shows the first move, fading in and out.
void DrawFirstMoveArrow(GameCont& game);
// The wind over the bin while the paper is thrown.
void DrawWindLabel(TrashGame& game);

}  // namespace quillow
