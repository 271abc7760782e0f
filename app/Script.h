#pragma once
// A script of inputs for `quillow --script FILE`: one step a line, read before the game starts
// so that a mistake in line 40 is found before 39 lines of play.
//
//   press "Label"       the button drawn with that text (or a picture button by its picture)
//   tap X Y             a tap at a point of a 1280×720 window
//   drag X1 Y1 X2 Y2    the pointer goes down at the first point, moves and comes up at the second
//   wheel N             the mouse wheel turns N notches (positive: away from the player)
//   key NAME            a key: Escape (or Back), Backspace, Up, Down, Left, Right, Enter
//   type "text"         typing, for the text field that has the focus
//   frames N            N frames at the frame time
//   wait 2s             as many frames as fit in the time (ms, s, m, h or d)
//   away 2h             the player quits, the clock moves on, the game starts again
//   expect "text"       some text drawn in the last frame contains this
//   shot FILE.png       a picture of the next frame
//   state               prints the summary line of the game
//   # ...               a comment (also after a step)
//
// In quoted texts \" is a quote, \\ a backslash and \n a line break.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptStep {
  enum class Kind { Press, Tap, Drag, Wheel, Key, Type, Frames, Wait, Away, Expect, Shot, State };
  Kind kind = Kind::State;
  int line = 0;               // in the script's file, from 1
  std::string written;        // the step as the line has it, without a comment
  std::string text;           // press, type, expect: the text; key: the key's name; shot: the file
  std::array<float, 4> at{};  // tap: x y; drag: x1 y1 x2 y2, in a 1280×720 window
  int count = 0;              // frames: how many; wheel: the notches
  double seconds = 0;         // wait, away
};

struct Script {
  std::vector<ScriptStep> steps;
  // Pictures are taken of the window, so a script with shots plays in it.
  bool HasShots() const;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// The size of the window the coordinates of tap and drag are written for.
inline constexpr float kScriptWidth = 1280;
inline constexpr float kScriptHeight = 720;

// Reads a script's text; the first line that is not a step fills `error`.
std::optional<Script> ParseScript(std::string_view text, ScriptError& error);
// Reads the script in this file; on failure `error` says why ("FILE:LINE: ..." for a line).
std::optional<Script> ReadScript(const std::string& path, std::string& error);

}  // namespace app
