#pragma once
// The game's process-wide flags, in one place: each is set by one part of the game and read by
// others, so none of them belongs to a single object. They live as long as the program.
namespace quillow {

struct GameFlags {
  // The error capture: set when an unhandled exception happened and was not cleared. While
  // it is set nothing is saved and no random event starts, so a broken state never reaches
  // the save.
  bool gameError = false;
  // Counts the character's walks and pose changes: a walk still under way gives up its
  // arrival when the count has moved on since it began.
  int clickNum = 0;
  // Set while a menu list of a room thing takes the pointer's drags, so the room's camera
  // does not scroll.
  bool cameraScrollLock = false;
  // Layout of a character-anchored menu that is open: 1 one list, 2 or 3 when a second or
  // third list lies over the needs panel (the panel moves aside by it); 0 none.
  int customGUI = 0;
  // A mini-game is being played: the pointer throws and drags for the game, and taps do not
  // reach the room's things.
  bool miniGame = false;
};

inline GameFlags gameFlags;

}  // namespace quillow
