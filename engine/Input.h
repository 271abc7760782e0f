#pragma once
// The pointer (mouse or first finger) and the keys the game reads: where the pointer is, the
// primary button held / gone down / gone up this frame, the mouse wheel, the back key (Escape
// on desktop), the arrow and Enter keys, and the text typed this frame.
//
// The program's backend (or a test) feeds an InputState whenever something happens; the
// engine latches it when a frame starts, so everything fed before a frame is seen, all of
// it, during that frame, and clears the edges when the frame ends. A press and a release
// fed before the same frame are a tap: that frame sees both edges.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// The keys menus and dialogs answer to besides the back key.
enum class Key { Up, Down, Left, Right, Enter };

class InputState {
 public:
  // Fed by the backend. Positions are pixels from the top left of the screen.
  void MovePointer(glm::vec2 position);
  void PressPointer();    // the primary button goes down where the pointer is
  void ReleasePointer();  // ... and comes up
  void PressBack();
  void PressKey(Key key);
  // The wheel turned by this many notches: positive away from the user (up the page).
  void TurnWheel(float notches);
  void TypeText(std::string_view utf8);
  void Backspace();
  // Text from the clipboard, typed as it is except for its control characters (line breaks,
  // tabs, backspaces), which a one-line field takes as nothing.
  void Paste(std::string_view utf8);

  // The engine, around each frame.
  void BeginFrame();
  void EndFrame();

  // What this frame sees.
  glm::vec2 pointer() const { return frame_.pointer; }
  glm::vec2 pointerDownAt() const { return frame_.downAt; }  // where it last went down
  glm::vec2 pointerUpAt() const { return frame_.upAt; }      // where it last came up
  bool pointerHeld() const { return frame_.held; }
  bool pointerWentDown() const { return frame_.down; }
  bool pointerWentUp() const { return frame_.up; }
  // Both edges this frame, and the release came first: the end of one press and the start
  // of the next, rather than a tap.
  bool releasedBeforePressed() const { return frame_.upFirst; }
  bool backDown() const { return frame_.back; }
  bool keyDown(Key key) const { return (frame_.keys & (1u << unsigned(key))) != 0; }
  float wheel() const { return frame_.wheel; }
  // Typed characters in UTF-8; each backspace is a '\b' in its place.
  const std::string& typed() const { return frame_.typed; }

 private:
  struct Snapshot {
    glm::vec2 pointer{0, 0};
    glm::vec2 downAt{0, 0};
    glm::vec2 upAt{0, 0};
    bool held = false;
    bool down = false;
    bool up = false;
    bool upFirst = false;
    bool back = false;
    unsigned keys = 0;  // a bit per Key pressed
    float wheel = 0;
    std::string typed;
  };
  static void ClearEdges(Snapshot& s);

  Snapshot pending_;  // what came in since the last frame started
  Snapshot frame_;    // what the running frame sees
};

// The game's view of the running engine's input (nothing is pressed while no engine runs).
class Input {
 public:
  static glm::vec2 mousePosition();
  // Where the primary button last went down.
  static glm::vec2 pointerDownAt();
  // Button 0 is the primary button; the others are never pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool BackKeyDown();
  static bool GetKeyDown(Key key);
  // Notches the wheel turned this frame, positive up the page.
  static float mouseWheel();
  static const std::string& inputString();
};

}  // namespace engine
