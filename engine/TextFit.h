#pragma once
// Fitting a text to its box: the font shrinks, down to a smallest size, until the text fits
// on its lines; when even that is too wide the text wraps, at the largest size that fits.
// A text that already wraps keeps its size while the wrapped lines fit.
#include <functional>

#include <glm/vec2.hpp>

namespace engine {

struct TextFit {
  int size = 0;
  bool wrap = false;
  bool operator==(const TextFit&) const = default;
};

// The laid-out size of the text at a font size: wrapped at wrapWidth, or only at its line
// feeds when wrapWidth is 0. A word longer than wrapWidth makes the result wider than it.
using MeasureText = std::function<glm::vec2(int size, float wrapWidth)>;

// The smallest size a text is shrunk to.
int MinimumFontSize(int size);

// How a text of this font size is drawn inside a box of this size.
TextFit FitText(int size, glm::vec2 box, bool wraps, const MeasureText& measure);

}  // namespace engine
