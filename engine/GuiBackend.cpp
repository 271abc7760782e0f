#include "engine/GuiBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/RichText.h"

namespace engine {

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
    if (c == '\n')
      endLine();
    else if ((c & 0xC0) != 0x80)
      ++run;  // count characters, not UTF-8 bytes
  }
  endLine();
  return std::ceil(float(lines) * 1.2f * size) + float(style.padding.top + style.padding.bottom);
}

glm::vec2 GuiBackend::MeasureText(const GUIStyle& style, std::string_view text, int size, float wrapWidth) const {
  // The same estimate as CalcHeight: glyphs half as wide as the font is tall, lines 1.2 times
  // as tall, and wrapping at the spaces.
  const std::string plain = style.richText ? StripRichText(text) : std::string(text);
  const float glyph = 0.5f * float(size > 0 ? size : kDefaultFontSize);
  const float lineHeight = 1.2f * float(size > 0 ? size : kDefaultFontSize);
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  while (start <= plain.size()) {
    size_t end = plain.find('\n', start);
    if (end == plain.npos) end = plain.size();
    std::string_view line(plain.data() + start, end - start);
    float x = 0;  // the width of the line being filled
    ++lines;
    size_t w = 0;
    while (w < line.size()) {
      size_t next = line.find(' ', w);
      if (next == line.npos) next = line.size();
      float word = 0;
      for (size_t k = w; k < next; ++k)
        if ((static_cast<unsigned char>(line[k]) & 0xC0) != 0x80) word += glyph;
      const float withSpace = x > 0 ? x + glyph + word : word;
      if (wrapWidth > 0 && x > 0 && withSpace > wrapWidth) {
        widest = std::max(widest, x);
        ++lines;
        x = word;
      } else {
        x = withSpace;
      }
      w = next + 1;
    }
    widest = std::max(widest, x);
    start = end + 1;
  }
  return {widest, float(lines) * lineHeight};
}

}  // namespace engine
