/*
 * Checks how marked-up text is split into styled runs, how markup is stripped, and how colours are
 * read. Most parsing cases sit in one table, each pairing a text with its exact runs, and a single
 * parameterised test compares them. The rule behind many cases is that anything not valid, closed
 * markup stays in the text as written.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/RichText.h"

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::StripRichText;
using engine::TextRun;

// A run with only its text set; colour, bold, italic and size keep their defaults, which stand for
// unstyled text.
TextRun Plain(std::string text) { return {std::move(text)}; }

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<TextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheRunsInOrder) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseRichText(c.text), c.runs);
}

const Color kRed{1, 0, 0, 1};
// 215 is hex D7, the green part of #FFD700. Runs are compared with ==, so the value is written as
// a division, not as a rounded decimal.
const Color kGold{1, 215.0f / 255, 0, 1};

// Run fields go text, colour, bold, italic, size. In the crossed case the closing b lies inside
// the italic part, so it stays text there and the opening b, left without a partner, stays text
// too.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "Sleep well", {Plain("Sleep well")}},
        ParseCase{"named colour", "Food <color=red>1 h</color> left", {Plain("Food "), {"1 h", kRed}, Plain(" left")}},
        ParseCase{"bold", "by <b>25%</b>", {Plain("by "), {"25%", std::nullopt, true}}},
        ParseCase{"italic and size",
                  "<i>a</i><size=30>b</size>",
                  {{"a", std::nullopt, false, true}, {"b", std::nullopt, false, false, 30}}},
        ParseCase{"nested hex colour and bold",
                  "<color=#FFD700><b>1. Ann</b></color>\n",
                  {{"1. Ann", kGold, true}, Plain("\n")}},
        ParseCase{"hex with alpha", "<color=#FF000080>x</color>", {{"x", Color{1, 0, 0, 128.0f / 255}}}},
        ParseCase{"unknown tag stays text", "a <u>b</u>", {Plain("a <u>b</u>")}},
        ParseCase{"unclosed tag stays text", "<b>loud", {Plain("<b>loud")}},
        ParseCase{"stray closing tag stays text", "x</b>y", {Plain("x</b>y")}},
        ParseCase{"bad colour stays text", "<color=nope>x</color>", {Plain("<color=nope>x</color>")}},
        ParseCase{
            "crossed tags close in order", "<b><i>x</b></i>", {Plain("<b>"), {"x</b>", std::nullopt, false, true}}},
        ParseCase{"a lone less-than sign", "3 < 4 and 5 > 2", {Plain("3 < 4 and 5 > 2")}}, ParseCase{"empty", "", {}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names may hold only letters, digits and underscores, so "named colour" becomes
      // "named_colour"; case names must still differ after this. The cast matters because isalnum
      // is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(RichText, StrippedTextIsWhatAReaderSees) {
  EXPECT_EQ(StripRichText("Mood <color=red>falls</color> by <b>5</b>"), "Mood falls by 5");
  EXPECT_EQ(StripRichText("a <u>b</u> <b>c"), "a <u>b</u> <b>c") << "what is not markup is kept";
  EXPECT_TRUE(engine::HasRichText("<i>x</i>"));
  EXPECT_FALSE(engine::HasRichText("1 < 2 > 0"));
}

TEST(RichText, ColoursByNameAndHexAndNothingElse) {
  EXPECT_EQ(engine::ParseColor("RED"), kRed);
  EXPECT_EQ(engine::ParseColor("#00ff00"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(engine::ParseColor("#00ff0"), std::nullopt);
  EXPECT_EQ(engine::ParseColor("#00gg00"), std::nullopt);
  // The whole name has to match; starting with "red" is not enough.
  EXPECT_EQ(engine::ParseColor("reddish"), std::nullopt);
}

}  // namespace
