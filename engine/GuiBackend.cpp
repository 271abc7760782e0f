#include "engine/GuiBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The size a backend without fonts assumes when the style gives none.
constexpr int kDefaultFontSize = 14;

}  // namespace

float GuiBackend::CalcHeight(const GUIStyle& style, std::string_view text, float width) const {
  // An average glyph is about half as wide as the font is tall, and a line 1.2 times as
  // tall; each line feed starts a new line, and wrapping breaks a long one.
  const float size = float(style.fontSize > 0 ? style.fontSize : kDefaultFontSize);
  const float inner = width - float(style.padding.left + style.padding.right);
  const int perLine = std::max(1, int(inner / (0.5f * size)));
  int lines = 0;
  int run = 0;  // characters of the current line
  auto endLine = [&] {
    lines += style.wordWrap ? std::max(1, (run + perLine - 1) / perLine) : 1;
    run = 0;
  };
  for (unsigned char c : text) {
    if (c == '\n') endLine();
    else if ((c & 0xC0) != 0x80) ++run;  // count characters, not UTF-8 bytes
  }
  endLine();
  return std::ceil(float(lines) * 1.2f * size) + float(style.padding.top + style.padding.bottom);
}

}  // namespace engine
