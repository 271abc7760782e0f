#pragma once
// The immediate-mode interface: one call draws a widget, and a button returns true in the
// frame it is pressed; nothing is created or kept per widget. Rectangles are in pixels from
// the top left of the screen. The engine calls BeginFrame, every component's OnGUI, then
// EndFrame, once a frame.
//
// A button is pressed in the frame the primary pointer is released over it after having
// gone down over it; when several lie under the pointer, the first one drawn takes it.
// A text field takes the focus when the pointer goes down over it and loses it when the
// pointer goes down anywhere else or the field is not drawn for a frame; while focused it
// gets the typed text and backspaces, at the end of its text, where its caret stands.
//
// A text is fitted to its widget: its font shrinks (down to a smallest size) until it fits,
// then it wraps. Markup tags in texts are drawn as the looks they name (see RichText.h).
//
// The pointer belongs to the interface wherever the last frame drew a control (a button or a
// text field), a box or an area the game marked as covered: the room takes no tap there.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GuiBackend.h"
#include "engine/GuiStyle.h"
#include "engine/GuiTypes.h"
#include "engine/Input.h"
#include "engine/TextFit.h"
#include "engine/Texture.h"

namespace engine {

// A widget with something to read or press, as the last whole frame drew it: its text (a
// password field's mask), or for a picture button its picture's name.
struct DrawnWidget {
  GuiWidgetKind kind = GuiWidgetKind::Label;
  Rect rect;
  std::string text;
  std::string picture;
  bool enabled = true;
};

// How DrawTexture fits a picture to its rectangle (it needs the picture's size to keep the
// aspect; a picture of unknown size is stretched).
enum class ScaleMode {
  StretchToFill,  // the whole picture over the whole rectangle
  ScaleAndCrop,   // the whole rectangle, the picture cut to its aspect
  ScaleToFit,     // the whole picture, as large as fits, centred
};

class Gui {
 public:
  // Draws with this backend (none: draws nothing).
  explicit Gui(std::unique_ptr<GuiBackend> backend);
  virtual ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  // The frame's drawing begins, with the input the frame sees, and ends.
  void BeginFrame(const InputState& input);
  void EndFrame();

  // Text in the style (the skin's label style when none is given); no background unless
  // the style has one.
  void Label(const Rect& rect, std::string_view text);
  void Label(const Rect& rect, std::string_view text, const GUIStyle& style);
  // A background with a text on it (the skin's box style).
  void Box(const Rect& rect, std::string_view text);
  void Box(const Rect& rect, std::string_view text, const GUIStyle& style);
  // True in the frame the button is pressed (the skin's button style).
  bool Button(const Rect& rect, std::string_view text);
  bool Button(const Rect& rect, std::string_view text, const GUIStyle& style);
  // A picture button: the picture fitted inside the style's padding.
  bool Button(const Rect& rect, const TexturePtr& picture);
  bool Button(const Rect& rect, const TexturePtr& picture, const GUIStyle& style);
  // Returns the text as edited this frame, never longer than maxLength characters (a
  // negative maxLength: no limit). Lengths count characters, not UTF-8 bytes.
  std::string TextField(const Rect& rect, std::string_view text, int maxLength = -1);
  std::string TextField(const Rect& rect, std::string_view text, int maxLength, const GUIStyle& style);
  // A text field that shows one mask character per character of the text; the caller
  // still gets the real text back.
  std::string PasswordField(const Rect& rect, std::string_view text, char32_t maskChar, int maxLength = -1);
  std::string PasswordField(const Rect& rect, std::string_view text, char32_t maskChar, int maxLength,
                            const GUIStyle& style);
  // A picture in the global colour; nothing when it is missing.
  void DrawTexture(const Rect& rect, const TexturePtr& texture, ScaleMode mode = ScaleMode::StretchToFill);
  // The part texCoords of the picture over rect ((0, 0, 1, 1) is all of it; x and y count
  // from its top left; outside 0..1 it repeats).
  void DrawTextureWithTexCoords(const Rect& rect, const TexturePtr& texture, const Rect& texCoords);
  // A filled triangle in `fill` (the global colour applied); corners in pixels.
  void DrawTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color fill);

  // Text fields by name: the next text field drawn is called this; a named field can be
  // given the focus and asked for.
  void SetNextControlName(std::string_view name);
  void FocusControl(std::string_view name);  // an empty name takes the focus away
  const std::string& focusedControl() const { return focusedName_; }
  // A text field has the focus (the program shows the keyboard or starts text input).
  bool typing() const { return focused_ != 0; }

  // The height the text takes in the style at this width.
  float CalcHeight(const GUIStyle& style, std::string_view text, float width) const;

  // Marks an area drawn this frame (a window, a panel) as the interface's: the pointer over
  // it does not reach the room.
  void Cover(const Rect& area);
  // The point lies on a control, a box or a covered area of the last whole frame or of what
  // this frame has drawn so far.
  bool PointerOver(glm::vec2 point) const;
  // The wheel's notches of this frame for the first caller whose area the pointer is over;
  // 0 for everyone else.
  float TakeWheel(const Rect& area);
  // True for the first caller in a frame in which the key went down.
  bool TakeKey(Key key);

  GuiBackend& backend() { return *backend_; }

  // The labels, boxes, buttons and text fields of the last whole frame, in drawing order,
  // whatever the backend (a scripted player finds its buttons and texts here).
  const std::vector<DrawnWidget>& drawn() const { return drawn_; }

  // The frame state, set by the game between calls and read by every later call.
  Color color;                    // multiplies everything drawn
  Color contentColor;             // multiplies texts and the pictures on buttons as well
  std::shared_ptr<GUISkin> skin;  // none: the default skin
  bool enabled = true;            // false: widgets ignore the pointer and are drawn half transparent

 protected:
  // For test interfaces: in the next frame the first enabled button drawn with this label
  // (a picture button: with a picture of this name) is pressed, as if tapped. It lapses
  // when the next frame draws no such button.
  void PressNextFrame(std::string_view label);

 private:
  const GUISkin& Skin() const { return skin ? *skin : defaultSkin_; }
  uint64_t NextId(uint64_t base);
  bool ButtonBehaviour(uint64_t id, const Rect& rect, std::string_view label, GuiControlState& state);
  bool TakePressFor(std::string_view label);
  std::string Field(const Rect& rect, std::string_view text, int maxLength, const GUIStyle& style,
                    const char32_t* mask);
  // The caret of the focused text field, after its shown text.
  void DrawCaret(const Rect& inner, std::string_view shown, const GUIStyle& style, Color color);
  Color Tint(Color c) const;
  void Draw(const GuiWidget& w, std::string_view text);
  TextFit Fit(const GUIStyle& style, std::string_view text, const Rect& inner);

  std::unique_ptr<GuiBackend> backend_;
  GUISkin defaultSkin_;
  const InputState* input_;

  // Widgets are told apart across frames by a hash of what they show and how many of the
  // same were drawn before them in the frame.
  std::vector<uint64_t> seen_;
  int fieldsDrawn_ = 0;
  std::string nextName_;

  uint64_t active_ = 0;     // the button the pointer went down on, while it is held
  uint64_t releasing_ = 0;  // the button this frame's release lets go of
  bool downTaken_ = false;  // a widget took this frame's pointer-down
  uint64_t focused_ = 0;
  std::string focusedName_;
  bool focusedDrawn_ = false;
  bool focusAsked_ = false;

  std::vector<DrawnWidget> drawing_;  // this frame's, swapped into drawn_ when it ends
  size_t drawingCount_ = 0;           // the entries of drawing_ in use (kept for reuse)
  std::vector<DrawnWidget> drawn_;

  std::optional<std::string> pressNext_;  // asked for the next frame
  std::optional<std::string> press_;      // applies in this frame
  std::string mask_;                      // a password field's shown text

  // Areas that take the pointer besides the controls: this frame's so far and the last
  // whole frame's.
  std::vector<Rect> covered_, lastCovered_;
  bool wheelTaken_ = false;
  unsigned keysTaken_ = 0;
  // Fitting a text measures it a few times; the outcome is kept per text, size and box.
  std::unordered_map<uint64_t, TextFit> fits_;
};

// Draws nothing; buttons still follow the input (a program with no screen).
class NullGui : public Gui {
 public:
  NullGui() : Gui(nullptr) {}
};

}  // namespace engine
