#pragma once
// The immediate-mode interface: one call draws a widget, and a button returns true in the
// frame it is pressed. Rectangles are in pixels from the top left of the screen.
#include <string>

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

class Gui {
 public:
  virtual ~Gui() = default;
  // The frame's drawing begins and ends (the engine calls these around OnGUI).
  virtual void BeginFrame() {}
  virtual void EndFrame() {}

  virtual void Label(const Rect& rect, const std::string& text) = 0;
  // True in the frame the button is pressed.
  virtual bool Button(const Rect& rect, const std::string& text) = 0;

  // The colour everything is drawn in until it is changed.
  Color color;
};

// Draws nothing and is never pressed (a program with no screen).
class NullGui : public Gui {
 public:
  void Label(const Rect&, const std::string&) override {}
  bool Button(const Rect&, const std::string&) override { return false; }
};

}  // namespace engine
