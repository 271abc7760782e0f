/*
 * Checks which font size and wrap flag FitText picks for a text in a box, and how small the size
 * may get. FitText measures through a callback, so a fake font makes each expected result
 * computable by hand.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/TextFit.h"

namespace {

using engine::FitText;
using engine::TextFit;

// A fake font: every glyph is half the size wide, lines are the size tall, and wrapping
// breaks at spaces.
engine::MeasureText Monospace(const std::string& text) {
  return [text](int size, float wrapWidth) {
    const float glyph = 0.5f * float(size);
    float widest = 0, line = 0;
    int lines = 1;
    size_t i = 0;
    while (i <= text.size()) {
      size_t end = std::min(text.find(' ', i), text.size());
      const float word = glyph * float(end - i);
      const float joined = line > 0 ? line + glyph + word : word;
      // Only a line that already holds a word can break, so a word wider than the box stays whole.
      // "Kitchen table" at 20 in 100 px: 70 + 10 + 50 = 130 is too wide, which gives two lines, 70
      // by 40.
      if (wrapWidth > 0 && line > 0 && joined > wrapWidth) {
        widest = std::max(widest, line);
        ++lines;
        line = word;
      } else {
        line = joined;
      }
      i = end + 1;
    }
    return glm::vec2{std::max(widest, line), float(lines * size)};
  };
}

struct FitCase {
  const char* name;
  std::string text;
  int size;
  glm::vec2 box;
  bool wraps;
  TextFit fit;
};

class FitRule : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRule, ShrinksThenWraps) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitText(c.size, c.box, c.wraps, Monospace(c.text)), c.fit);
}

// The long sentence ends at 18 because at 19 "of the game" is 104.5 px wide and forces a fourth
// line, 76 px in a box of 60; at 18 it is 99 px, and three lines take 54.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRule,
    ::testing::Values(
        // "Kitchen table" is 13 glyphs: 130 px at 20, too wide for 100 px.
        FitCase{"fits as it is", "WC", 20, {100, 24}, false, {20, false}},
        FitCase{"shrinks to one line", "Kitchen table", 20, {100, 24}, false, {15, false}},
        FitCase{
            "a wrapping label keeps its size while its lines fit", "Kitchen table", 20, {100, 48}, true, {20, true}},
        FitCase{"a wrapping button too low for two lines shrinks", "Kitchen table", 20, {100, 24}, true, {15, false}},
        FitCase{"too long even at the smallest size: wraps",
                "Choose the difficulty of the game",
                20,
                {100, 60},
                false,
                {18, true}},
        FitCase{"nothing fits: the smallest size, wrapped",
                "Antidisestablishmentarianism",
                20,
                {40, 20},
                false,
                {12, true}},
        FitCase{"no box: untouched", "abc", 20, {0, 0}, false, {20, false}}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(TextFit, TheSmallestSizeIsSixTenthsButNeverBelowEightPixels) {
  EXPECT_EQ(engine::MinimumFontSize(20), 12);
  // Six tenths of 10 is 6, which is raised to 8; for a size of 6 that floor would exceed the size,
  // so 6 itself is the limit.
  EXPECT_EQ(engine::MinimumFontSize(10), 8);
  EXPECT_EQ(engine::MinimumFontSize(6), 6) << "never larger than the size itself";
}

}  // namespace
