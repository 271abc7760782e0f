// Reading scripts of inputs: every step with its arguments, the line each came from, and the
// first line that is not a step named with what is wrong with it.
#include <string>

#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

using app::ParseScript;
using app::Script;
using app::ScriptError;
using Kind = app::ScriptStep::Kind;

// Reads one line as a whole script and gives back its single step. The checks here record a
// failure and carry on, since a fatal gtest assertion cannot leave a function that returns a
// value. After a failure the caller gets a default step, so its own comparisons run on something
// valid and may add more failures.
app::ScriptStep OnlyStep(const std::string& line) {
  ScriptError error;
  auto script = ParseScript(line, error);
  EXPECT_TRUE(script) << line << ": " << error.message;
  // The script is tested again before its steps are touched, because EXPECT_TRUE does not stop the
  // function when parsing was refused.
  if (!script || script->steps.size() != 1) {
    ADD_FAILURE() << line << " gave no single step";
    return {};
  }
  return script->steps[0];
}

// A line and the whole step it must become. Fields that the kind does not use are listed too, as
// empty or zero, so an argument that lands in the wrong field fails the test.
struct GoodCase {
  const char* line;
  Kind kind;
  std::string text;
  std::array<float, 4> at;
  int count;
  double seconds;
};

// The line in the test's name, its quotes made plain so that the name stays one word to a shell.
std::string Shown(std::string line) {
  // The string came in by value, so the swap changes a copy and the script text under test keeps
  // its quotes.
  for (char& c : line)
    if (c == '"' || c == '\'' || c == '\\' || c == '\t' || c == '#') c = '_';
  return line;
}
// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << Shown(c.line); }

class GoodStep : public ::testing::TestWithParam<GoodCase> {};

// Kind, text, coordinates and count must match exactly. The coordinates can be compared that way
// because the fractions used, such as 719.5 and 640.5, have exact float values. Seconds are
// compared with a few units of rounding allowed, as they come from multiplying by a unit.
TEST_P(GoodStep, IsReadWithItsArguments) {
  const GoodCase& c = GetParam();
  app::ScriptStep s = OnlyStep(c.line);
  EXPECT_EQ(s.kind, c.kind) << c.line;
  EXPECT_EQ(s.text, c.text) << c.line;
  EXPECT_EQ(s.at, c.at) << c.line;
  EXPECT_EQ(s.count, c.count) << c.line;
  EXPECT_DOUBLE_EQ(s.seconds, c.seconds) << c.line;
}

// Durations are expected in seconds whatever unit was written: 250ms is 0.25, 1.5m is 90, 8h is 8
// * 3600 = 28800 and 3d is 3 * 86400 = 259200. "tap 0 719.5" sits at the edges that still count as
// inside, and a hash within quotes belongs to the text while one outside starts a comment.
INSTANTIATE_TEST_SUITE_P(
    Steps, GoodStep,
    ::testing::Values(
        GoodCase{"press \"Let's start\"", Kind::Press, "Let's start", {}, 0, 0},
        GoodCase{"press \"gui/need-mood\"", Kind::Press, "gui/need-mood", {}, 0, 0},
        GoodCase{"tap 640 360", Kind::Tap, "", {640, 360, 0, 0}, 0, 0},
        GoodCase{"tap 0 719.5", Kind::Tap, "", {0, 719.5f, 0, 0}, 0, 0},
        GoodCase{"drag 640 250 640.5 560", Kind::Drag, "", {640, 250, 640.5f, 560}, 0, 0},
        GoodCase{"wheel -3", Kind::Wheel, "", {}, -3, 0}, GoodCase{"key Escape", Kind::Key, "Escape", {}, 0, 0},
        GoodCase{"key Backspace", Kind::Key, "Backspace", {}, 0, 0},
        GoodCase{"key Enter", Kind::Key, "Enter", {}, 0, 0},
        GoodCase{"type \"Quill ₽\"", Kind::Type, "Quill ₽", {}, 0, 0},
        GoodCase{"frames 0", Kind::Frames, "", {}, 0, 0}, GoodCase{"frames 600", Kind::Frames, "", {}, 600, 0},
        GoodCase{"wait 250ms", Kind::Wait, "", {}, 0, 0.25}, GoodCase{"wait 2s", Kind::Wait, "", {}, 0, 2},
        GoodCase{"wait 1.5m", Kind::Wait, "", {}, 0, 90}, GoodCase{"away 8h", Kind::Away, "", {}, 0, 28800},
        GoodCase{"away 3d", Kind::Away, "", {}, 0, 259200},
        GoodCase{"expect \"50 ₽\"", Kind::Expect, "50 ₽", {}, 0, 0},
        GoodCase{"shot out/room.PNG", Kind::Shot, "out/room.PNG", {}, 0, 0},
        GoodCase{"shot \"my room.png\"", Kind::Shot, "my room.png", {}, 0, 0},
        GoodCase{"state", Kind::State, "", {}, 0, 0},
        // Spaces and tabs around the words, a comment after the step.
        GoodCase{"\t  tap   10\t20  # the money  ", Kind::Tap, "", {10, 20, 0, 0}, 0, 0},
        GoodCase{"press \"#1\" # a label with a hash", Kind::Press, "#1", {}, 0, 0},
        // Quotes, backslashes and line breaks inside a text.
        GoodCase{R"(expect "say \"hi\"\\n")", Kind::Expect, "say \"hi\"\\n", {}, 0, 0},
        GoodCase{R"(expect "two\nlines")", Kind::Expect, "two\nlines", {}, 0, 0}));

TEST(Script, CountsLinesPastCommentsAndBlankLinesAndKeepsEachStepAsWritten) {
  ScriptError error;
  auto script = ParseScript("# a new game\n\nwait 1s\r\n   \n  press \"Next\"   # the first page\nstate", error);
  ASSERT_TRUE(script) << error.message;
  // Fatal on purpose, as the checks below index the steps.
  ASSERT_EQ(script->steps.size(), 3u);
  EXPECT_EQ(script->steps[0].line, 3);
  // The line ended in "\r\n", so the carriage return must be cut off along with the line break.
  EXPECT_EQ(script->steps[0].written, "wait 1s");
  EXPECT_EQ(script->steps[1].line, 5);
  // Indentation and the trailing comment are dropped, while the quotes stay as they were written.
  EXPECT_EQ(script->steps[1].written, "press \"Next\"");
  EXPECT_EQ(script->steps[2].line, 6);
  EXPECT_FALSE(script->HasShots());
}

// No steps is a valid result, distinct from a refusal: the returned value is set and its list is
// empty.
TEST(Script, AnEmptyScriptHasNoSteps) {
  ScriptError error;
  auto script = ParseScript("", error);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->steps.empty());
}

// The shot stands between two other steps, so looking at just the first or the last step would
// miss it.
TEST(Script, AShotAnywhereMakesItPlayInTheWindow) {
  ScriptError error;
  auto script = ParseScript("wait 1s\nshot a.png\nstate\n", error);
  ASSERT_TRUE(script) << error.message;
  EXPECT_TRUE(script->HasShots());
}

// A line that must be refused. The message is matched by a part of it, so its remaining wording
// may change without touching the table.
struct BadCase {
  const char* line;
  const char* says;  // a part of the message
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << Shown(c.line); }

class BadStep : public ::testing::TestWithParam<BadCase> {};

// The steps around the bad line are valid, so the refusal can come from that line alone, and one
// bad line must refuse the whole script.
TEST_P(BadStep, IsRefusedWithItsLineAndWhy) {
  const BadCase& c = GetParam();
  ScriptError error;
  // The bad line comes after a good one and a comment, so that its number is 3.
  auto script = ParseScript(std::string("wait 1s\n# then\n") + c.line + "\nstate\n", error);
  EXPECT_FALSE(script) << c.line;
  EXPECT_EQ(error.line, 3) << c.line;
  EXPECT_NE(error.message.find(c.says), std::string::npos) << c.line << " said: " << error.message;
}

// The window's far edges are outside it: x = 1280 and y = 720 are refused, though 0 is accepted.
// Numbers too large for their type (1e400, 99999999999) get the same message as malformed ones.
// Step names are case-sensitive, a unit must touch its number, and an escaped quote does not close
// a text.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadStep,
    ::testing::Values(
        BadCase{"jump 3", "unknown step \"jump\""}, BadCase{"Press \"Next\"", "unknown step \"Press\""},
        BadCase{"\"Next\"", "starts with its name"}, BadCase{"press Next", "in double quotes"},
        BadCase{"press \"Next\" \"Back\"", "in double quotes"}, BadCase{"press", "in double quotes"},
        BadCase{"press \"Next", "no closing quote"}, BadCase{"press \"Next\\\"", "no closing quote"},
        BadCase{"press \"Ne\"xt", "closing quote must end"}, BadCase{"type \"a\\tb\"", "unknown escape \\t"},
        BadCase{"tap 640", "inside the 1280x720 window"}, BadCase{"tap 1280 10", "inside the 1280x720 window"},
        BadCase{"tap 10 720", "inside the 1280x720 window"}, BadCase{"tap -1 10", "inside the 1280x720 window"},
        BadCase{"tap 1e400 10", "inside the 1280x720 window"}, BadCase{"tap 10px 10", "inside the 1280x720 window"},
        BadCase{"drag 1 2 3", "inside the 1280x720 window"}, BadCase{"wheel 0", "notches"},
        BadCase{"wheel up", "notches"}, BadCase{"key Tab", "Escape (or Back), Backspace, Up, Down, Left, Right, Enter"},
        BadCase{"key", "Escape (or Back), Backspace, Up, Down, Left, Right, Enter"},
        BadCase{"frames -1", "whole number"}, BadCase{"frames 2.5", "whole number"},
        BadCase{"frames 99999999999", "whole number"}, BadCase{"wait 2", "with its unit"},
        BadCase{"wait -2s", "with its unit"}, BadCase{"wait 2 s", "with its unit"}, BadCase{"wait s", "with its unit"},
        BadCase{"away 2w", "with its unit"}, BadCase{"away +2h", "with its unit"},
        BadCase{"shot room.jpg", "PNG picture"}, BadCase{"shot", "PNG picture"},
        BadCase{"state now", "takes nothing"}));

TEST(Script, TheFirstBadLineIsTheOneNamed) {
  ScriptError error;
  EXPECT_FALSE(ParseScript("state\nfly\nswim\n", error));
  EXPECT_EQ(error.line, 2);
}

}  // namespace
