#pragma once
// How widgets look: a text style (font, size, alignment, colour, background picture) and a
// skin, the set of styles that widgets drawn without a style of their own take.
#include <string>

#include "engine/GuiTypes.h"
#include "engine/Texture.h"

namespace engine {

// The font size of a style that gives none.
inline constexpr int kDefaultFontSize = 14;

// Where a text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Edges in pixels, inward from each side of a rectangle.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  Rect Inset(const Rect& r) const {
    return {r.x + float(left), r.y + float(top), r.width - float(left + right), r.height - float(top + bottom)};
  }
  bool operator==(const RectOffset&) const = default;
};

struct GUIStyle {
  FontPtr font;      // none: the backend's own font
  int fontSize = 0;  // pixels; 0: the backend's default size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor{1, 1, 1, 1};
  bool wordWrap = false;
  bool richText = true;   // the markup tags of a text (<b>, <i>, <color=…>, <size=…>) are applied
  TexturePtr background;  // none: no box is drawn behind the widget
  RectOffset border;      // edges of the background that keep their size when it is stretched
  RectOffset padding;     // space between the widget's rectangle and its text or picture
};

// The styles widgets take by kind. A default-made skin draws no backgrounds at all, which is
// what a transparent skin is (invisible hot spots, text over the room).
struct GUISkin {
  GUIStyle box{.alignment = TextAnchor::UpperCenter, .wordWrap = true};
  GUIStyle button{.alignment = TextAnchor::MiddleCenter, .wordWrap = true};
  GUIStyle label{.wordWrap = true};
  GUIStyle textField{.alignment = TextAnchor::MiddleLeft};

  // The same skin with every background taken away.
  GUISkin Transparent() const {
    GUISkin s = *this;
    for (GUIStyle* style : {&s.box, &s.button, &s.label, &s.textField}) style->background.reset();
    return s;
  }
};

// The skin an interface starts with: boxes, buttons and text fields on the pictures
// "gui/box", "gui/button" and "gui/textField"; labels bare.
inline GUISkin MakeDefaultSkin() {
  GUISkin s;
  s.box.background = std::make_shared<Texture>(Texture{"gui/box"});
  s.button.background = std::make_shared<Texture>(Texture{"gui/button"});
  s.textField.background = std::make_shared<Texture>(Texture{"gui/textField"});
  for (GUIStyle* style : {&s.box, &s.button, &s.textField}) style->padding = {6, 6, 3, 3};
  return s;
}

}  // namespace engine
