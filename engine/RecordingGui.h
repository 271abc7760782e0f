#pragma once
// The interface for tests: keeps every call of the last frame (rectangle, text, colour) and
// can press a button by its label or by a point on the screen.
#include <optional>
#include <string>
#include <vector>

#include "engine/Gui.h"

namespace engine {

class RecordingGui : public Gui {
 public:
  enum class Kind { Label, Button };
  struct Call {
    Kind kind;
    Rect rect;
    std::string text;
    Color color;
  };

  void BeginFrame() override;
  void EndFrame() override;
  void Label(const Rect& rect, const std::string& text) override;
  bool Button(const Rect& rect, const std::string& text) override;

  // The calls of the last whole frame.
  const std::vector<Call>& calls() const { return last_; }
  bool HasText(const std::string& text) const;
  bool HasButton(const std::string& label) const;

  // Presses, in the next frame, the button drawn with this label in the last frame.
  // False when the last frame drew no such button.
  bool Press(const std::string& label);
  // Presses whatever button is drawn at this point in the next frame.
  bool PressAt(glm::vec2 point);

 private:
  std::vector<Call> current_;
  std::vector<Call> last_;
  std::optional<std::string> pressLabel_;
  std::optional<glm::vec2> pressPoint_;
};

}  // namespace engine
