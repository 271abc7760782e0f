#pragma once
// What draws the interface. The Gui decides everything a widget does (which button is
// pressed, what a text field holds, which colour and style apply); a backend only puts
// boxes, texts and pictures on the screen, in the order it gets them, each in its colour
// (the global colour already applied). Rectangles are pixels from the top left.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/GuiStyle.h"
#include "engine/GuiTypes.h"
#include "engine/Texture.h"

namespace engine {

enum class GuiWidgetKind { Label, Box, Button, TextField, PasswordField, Texture };

// How a widget's box is to be drawn: as it is, under the pointer, held down, or (a text
// field) taking the typed text.
enum class GuiControlState { Normal, Hover, Active, Focused };

// One widget call, announced before its drawing for backends that want to know more than
// the shapes (the recording backend keeps these).
struct GuiWidget {
  GuiWidgetKind kind = GuiWidgetKind::Label;
  Rect rect;
  std::string_view text;             // as shown: a password field's mask characters
  const Texture* texture = nullptr;  // a picture button's or a drawn texture's picture
  Rect texCoords{0, 0, 1, 1};        // the part of the picture drawn
  const GUIStyle* style = nullptr;   // none for a drawn texture
  Color color;                       // what the text or picture is drawn in
  GuiControlState state = GuiControlState::Normal;
  bool enabled = true;
};

class GuiBackend {
 public:
  virtual ~GuiBackend() = default;

  virtual void BeginFrame() {}
  virtual void EndFrame() {}
  virtual void OnWidget(const GuiWidget& /*widget*/) {}

  // The style's background stretched over rect (keeping its border edges), tinted.
  // Only called when the style has a background.
  virtual void DrawBox(const Rect& rect, const GUIStyle& style, Color color, GuiControlState state) = 0;
  // Text inside rect (the style's padding already taken off) in the style's font, size,
  // boldness, alignment and wrapping; with the style's richText its markup tags are applied
  // and not shown. Never called with an empty text.
  virtual void DrawText(const Rect& rect, std::string_view text, const GUIStyle& style, Color color) = 0;
  // The part texCoords of the picture over rect: (0, 0, 1, 1) is the whole picture, x and y
  // count from its top left, and coordinates outside 0..1 repeat it.
  virtual void DrawTexture(const Rect& rect, const Texture& texture, const Rect& texCoords, Color color) = 0;
  // A filled triangle with corners in pixels from the top left. A backend without shapes
  // (this default) draws nothing.
  virtual void DrawTriangle(glm::vec2 /*a*/, glm::vec2 /*b*/, glm::vec2 /*c*/, Color /*color*/) {}

  // The height the text takes in the style when it is `width` pixels wide. A backend
  // without fonts (this default) estimates it from the font size.
  virtual float CalcHeight(const GUIStyle& style, std::string_view text, float width) const;
  // The width and height the text takes in the style at this font size, wrapped at
  // wrapWidth (0: only at its line feeds). A backend without fonts estimates it.
  virtual glm::vec2 MeasureText(const GUIStyle& style, std::string_view text, int size, float wrapWidth) const;
};

// Draws nothing (a program with no screen, most tests).
class NullGuiBackend : public GuiBackend {
 public:
  void DrawBox(const Rect&, const GUIStyle&, Color, GuiControlState) override {}
  void DrawText(const Rect&, std::string_view, const GUIStyle&, Color) override {}
  void DrawTexture(const Rect&, const Texture&, const Rect&, Color) override {}
};

}  // namespace engine
