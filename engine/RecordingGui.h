#pragma once
// The interface for tests: the same Gui as the program's, drawn into a recorder that keeps
// every widget call of the last whole frame, with helpers that press buttons by label or
// through the pointer and type into the focused text field.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Gui.h"

namespace engine {

// One widget as it was drawn.
struct RecordedCall {
  GuiWidgetKind kind = GuiWidgetKind::Label;
  Rect rect;
  std::string text;     // as shown (a password field's mask)
  Color color;          // of the text or picture, the global colour applied
  std::string texture;  // the picture's name (picture buttons and textures)
  Rect texCoords{0, 0, 1, 1};
  std::string background;  // the picture drawn behind it, empty when none was
  int fontSize = 0;
  FontStyle fontStyle = FontStyle::Normal;
  RectOffset padding;  // where the text sits inside `rect`
  bool enabled = true;
  bool focused = false;
};

// Keeps the calls of the frame being drawn and, once it ends, of the last whole frame.
// The records are reused from frame to frame, so a steady frame allocates nothing.
class RecordingGuiBackend : public GuiBackend {
 public:
  void BeginFrame() override;
  void EndFrame() override;
  void OnWidget(const GuiWidget& widget) override;
  void DrawBox(const Rect& rect, const GUIStyle& style, Color color, GuiControlState state) override;
  void DrawText(const Rect&, std::string_view, const GUIStyle&, Color) override {}
  void DrawTexture(const Rect&, const Texture&, const Rect&, Color) override {}

  std::span<const RecordedCall> lastFrame() const { return {last_.data(), lastCount_}; }

 private:
  std::vector<RecordedCall> current_;
  std::vector<RecordedCall> last_;
  size_t count_ = 0;
  size_t lastCount_ = 0;
};

class RecordingGui : public Gui {
 public:
  using Kind = GuiWidgetKind;
  using Call = RecordedCall;

  // Pointer presses and typing go into `input`; none: the running engine's input.
  explicit RecordingGui(InputState* input = nullptr);

  // The calls of the last whole frame, in drawing order.
  std::span<const Call> calls() const { return recorder_->lastFrame(); }
  bool HasText(std::string_view text) const;
  bool HasButton(std::string_view label) const;
  // The first call showing this text, or else the first drawing a picture of this name.
  const Call* Find(std::string_view label) const;
  std::vector<const Call*> Buttons() const;
  std::vector<std::string> ButtonLabels() const;  // picture buttons by their picture's name

  // Presses, in the next frame, the enabled button drawn with this label (a picture
  // button: with a picture of this name) in the last frame. False when there was none.
  bool Press(std::string_view label);
  // A tap at this point in the next frame, through the pointer: it goes down and up there.
  // False when the last frame drew no enabled button or text field there.
  bool PressAt(glm::vec2 point);
  // Typing for the focused text field, seen in the next frame.
  void Type(std::string_view text);
  void Backspace(int times = 1);

 private:
  InputState& Feed();

  RecordingGuiBackend* recorder_;
  InputState* input_;
};

}  // namespace engine
