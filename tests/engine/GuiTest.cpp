/*
 * Tests an immediate-mode interface, in which widgets are drawn anew in each frame and return
 * their result from the drawing call. Most tests queue pointer moves, typed text or presses by
 * label, run a frame through a draw function, and then look at the returned values and at the
 * recorded calls. A first frame usually comes before the input, because presses by label and by
 * position are judged by what was last drawn. Later tests run the same interface without a
 * recorder, inside a real engine, and with a backend that counts text measurements.
 */
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Gui.h"
#include "engine/RecordingGui.h"
#include "engine/SceneManager.h"

namespace {

using engine::Color;
using engine::GuiWidgetKind;
using engine::RecordingGui;
using engine::Rect;

// Covers x from 100 to 180 and y from 100 to 140. kInside at (120, 110) lies within it and
// kOutside at (10, 10) does not.
constexpr Rect kOk{100, 100, 80, 40};
constexpr glm::vec2 kInside{120, 110};
constexpr glm::vec2 kOutside{10, 10};

// A recording interface fed by an input of its own, with frames run by hand: each frame
// latches the input, draws what `draw` draws and records it.
class GuiTest : public ::testing::Test {
 protected:
  // The order matters: the input latches what was queued before the interface reads it, and the
  // recorded frame becomes the current one at EndFrame. Events queued between two calls belong to
  // the later one.
  void Frame(const std::function<void(engine::Gui&)>& draw) {
    input.BeginFrame();
    gui.BeginFrame(input);
    draw(gui);
    gui.EndFrame();
    input.EndFrame();
  }
  // Runs one frame of the OK button and tells whether it was pressed.
  bool OkFrame() {
    bool pressed = false;
    Frame([&](engine::Gui& g) { pressed = g.Button(kOk, "OK"); });
    return pressed;
  }
  // Only queues the events; a button sees them when the next Frame runs.
  void Down(glm::vec2 p) {
    input.MovePointer(p);
    input.PressPointer();
  }
  void Up(glm::vec2 p) {
    input.MovePointer(p);
    input.ReleasePointer();
  }
  // The text of a field after one frame, starting from `text`.
  std::string FieldFrame(const std::string& text, int maxLength, const Rect& rect = kOk) {
    std::string out;
    Frame([&](engine::Gui& g) { out = g.TextField(rect, text, maxLength); });
    return out;
  }

  engine::InputState input;
  // The recorder gets the fixture's input so that PressAt and Type feed the same queue as Down and
  // Up. It is declared after `input`, so the input is constructed first and destroyed last.
  RecordingGui gui{&input};
};

struct PressCase {
  const char* name;
  glm::vec2 down;
  glm::vec2 up;
  bool sameFrame;  // down and up reach the same frame (a quick tap)
  bool pressed;
};

class ButtonPressRule : public GuiTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressRule, PressedOnlyWhenTheReleaseFollowsAPressOverTheButton) {
  const PressCase& c = GetParam();
  EXPECT_FALSE(OkFrame());  // the button has been on screen before the finger comes
  Down(c.down);
  // Running a frame here puts the press and the release in separate frames; a quick tap skips it,
  // so the next frame receives both at once.
  if (!c.sameFrame) {
    EXPECT_FALSE(OkFrame()) << "a button is not pressed when the pointer goes down";
  }
  Up(c.up);
  EXPECT_EQ(OkFrame(), c.pressed);
  EXPECT_FALSE(OkFrame()) << "a press lasts one frame";
}

// A press counts only if both ends lie in the button. TapInside goes from (120, 110) to (170,
// 130), within 100 to 180 and 100 to 140, so it counts even inside one frame. The right edge is
// exclusive: x = 180 equals 100 + 80, and a tap there misses.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonPressRule,
                         ::testing::Values(PressCase{"DownAndUpInside", kInside, kInside, false, true},
                                           PressCase{"TapInside", kInside, {170, 130}, true, true},
                                           PressCase{"DownOutside", kOutside, kInside, false, false},
                                           PressCase{"UpOutside", kInside, kOutside, false, false},
                                           PressCase{"TapDownOutside", kOutside, kInside, true, false},
                                           PressCase{"TapUpOutside", kInside, kOutside, true, false},
                                           PressCase{"RightEdgeIsOutside", {180, 110}, {180, 110}, false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(GuiTest, DraggingOutAndBackInStillPresses) {
  OkFrame();
  Down(kInside);
  OkFrame();
  // Leaving the button while holding does not cancel the press; what counts is where the pointer
  // is when it is released.
  input.MovePointer(kOutside);
  OkFrame();
  Up(kInside);
  EXPECT_TRUE(OkFrame());
}

TEST_F(GuiTest, TheFirstButtonDrawnUnderThePointerTakesThePress) {
  // This area spans 90 to 290 both ways and so contains the OK button; the pointer at (120, 110)
  // is over both. Drawing order decides, not size.
  const Rect under{90, 90, 200, 200};
  bool first = false, second = false;
  auto draw = [&](engine::Gui& g) {
    first = g.Button(kOk, "OK");
    second = g.Button(under, "Behind");
  };
  Frame(draw);
  Down(kInside);
  Up(kInside);
  Frame(draw);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

// The press starts at (120, 110) in the first button and ends at (310, 110) in the second. Both
// have an empty label, so a button recognised by its label alone would take this for a complete
// press.
TEST_F(GuiTest, ButtonsWithTheSameLabelAreToldApart) {
  const Rect other{300, 100, 80, 40};
  bool a = false, b = false;
  auto draw = [&](engine::Gui& g) {
    a = g.Button(kOk, "");
    b = g.Button(other, "");
  };
  Frame(draw);
  Down(kInside);
  Frame(draw);
  Up({310, 110});  // released over the other empty row
  Frame(draw);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(GuiTest, AReleaseAndANewPressInOneFrameEndTheFirstPressAndStartTheNext) {
  OkFrame();
  Down(kInside);
  OkFrame();
  // The release happens inside and completes the first press, although the pointer has already
  // moved outside by the time the frame runs.
  Up(kInside);
  Down(kOutside);
  EXPECT_TRUE(OkFrame());
  // The new press began at kOutside, so releasing it over the button must not count.
  Up(kInside);
  EXPECT_FALSE(OkFrame()) << "the second press began outside";
}

TEST_F(GuiTest, ADisabledButtonIgnoresThePointerAndIsDrawnHalfTransparent) {
  bool pressed = false;
  auto draw = [&](engine::Gui& g) {
    // The flag applies to widgets drawn while it is false, so it is set back right after the
    // button.
    g.enabled = false;
    pressed = g.Button(kOk, "OK");
    g.enabled = true;
  };
  Frame(draw);
  // A press by label is refused at once when the button was drawn disabled, so nothing is left
  // waiting for the next frame.
  EXPECT_FALSE(gui.Press("OK"));
  Down(kInside);
  Up(kInside);
  Frame(draw);
  EXPECT_FALSE(pressed);
  // The default colour has alpha 1, and drawing disabled halves it.
  EXPECT_FLOAT_EQ(gui.Find("OK")->color.a, 0.5f);
}

TEST_F(GuiTest, PressByLabelPressesTheFirstSuchButtonOfTheNextFrameOnce) {
  EXPECT_FALSE(gui.Press("OK")) << "nothing has been drawn yet";
  std::vector<bool> got;
  // Draws two buttons labelled OK and one labelled Cancel, and notes the result of each in drawing
  // order.
  auto draw = [&](engine::Gui& g) {
    got.clear();
    got.push_back(g.Button(kOk, "OK"));
    got.push_back(g.Button({0, 0, 10, 10}, "OK"));
    got.push_back(g.Button({0, 20, 10, 10}, "Cancel"));
  };
  Frame(draw);
  // An unknown label is refused and must not disturb the valid press that follows.
  EXPECT_FALSE(gui.Press("Nope"));
  ASSERT_TRUE(gui.Press("OK"));
  Frame(draw);
  // The first OK consumes the press, so its namesake in the same frame stays unpressed; the frame
  // after shows that nothing is left over.
  EXPECT_EQ(got, (std::vector<bool>{true, false, false}));
  Frame(draw);
  EXPECT_EQ(got, (std::vector<bool>{false, false, false}));
}

TEST_F(GuiTest, APressByLabelLapsesWhenTheNextFrameDrawsNoSuchButton) {
  OkFrame();
  ASSERT_TRUE(gui.Press("OK"));
  // An empty frame uses up the waiting press. Otherwise a button that came back later would be
  // pressed by a request meant for an earlier screen.
  Frame([](engine::Gui&) {});
  EXPECT_FALSE(OkFrame());
}

TEST_F(GuiTest, PressAtTapsThroughThePointer) {
  OkFrame();
  // The return value tells whether a button was hit. A hit still needs a frame: press and release
  // are queued and reach the button together in the next one.
  EXPECT_FALSE(gui.PressAt(kOutside));
  EXPECT_FALSE(OkFrame());
  EXPECT_TRUE(gui.PressAt(kInside));
  EXPECT_TRUE(OkFrame());
  EXPECT_FALSE(OkFrame());
}

struct ColorCase {
  const char* name;
  Color global;
  Color content;
  Color style;
  Color text;     // what a label is recorded in
  Color picture;  // what a drawn texture is recorded in
};

class GuiColors : public GuiTest, public ::testing::WithParamInterface<ColorCase> {};

// A label is drawn in global × content × style colour, a texture in the global colour alone.
TEST_P(GuiColors, TheGlobalColourMultipliesWhatIsDrawn) {
  const ColorCase& c = GetParam();
  engine::GUIStyle style;
  style.textColor = c.style;
  auto picture = std::make_shared<engine::Texture>(engine::Texture{"bar"});
  Frame([&](engine::Gui& g) {
    g.color = c.global;
    g.contentColor = c.content;
    g.Label(kOk, "Hello", style);
    g.DrawTexture(kOk, picture);
  });
  EXPECT_EQ(gui.Find("Hello")->color, c.text);
  EXPECT_EQ(gui.Find("bar")->color, c.picture);
}

// Empty braces stand for the default white, which leaves a product unchanged. In GlobalTimesStyle
// the label gets 0.5 × 1 = 0.5 red, 0.5 × 0.5 = 0.25 green and 1 × 0 = 0 blue, while the picture
// keeps the global colour. ContentTintsTextOnly turns the label green and leaves the picture
// white.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuiColors,
    ::testing::Values(
        ColorCase{"White", {}, {}, {}, {}, {}},
        ColorCase{"Global", {0.5f, 1, 1, 0.5f}, {}, {}, {0.5f, 1, 1, 0.5f}, {0.5f, 1, 1, 0.5f}},
        ColorCase{"Style", {}, {}, {1, 0, 0, 1}, {1, 0, 0, 1}, {}},
        ColorCase{"GlobalTimesStyle", {0.5f, 0.5f, 1, 1}, {}, {1, 0.5f, 0, 1}, {0.5f, 0.25f, 0, 1}, {0.5f, 0.5f, 1, 1}},
        ColorCase{"ContentTintsTextOnly", {}, {0, 1, 0, 1}, {}, {0, 1, 0, 1}, {}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(GuiTest, WidgetsWithoutAStyleTakeTheSkinsStyleOfTheirKind) {
  auto skin = std::make_shared<engine::GUISkin>(engine::MakeDefaultSkin());
  skin->button.fontSize = 23;
  skin->label.fontSize = 17;
  skin->label.fontStyle = engine::FontStyle::Bold;
  // Made after the font sizes are set, so the transparent copy carries size 23 with it and differs
  // in having no backgrounds.
  auto transparent = std::make_shared<engine::GUISkin>(skin->Transparent());
  Frame([&](engine::Gui& g) {
    g.skin = skin;
    g.Button(kOk, "Framed");
    g.Label(kOk, "Bold");
    g.Box(kOk, "Box");
    // Changing the skin in the middle of a frame affects only widgets drawn afterwards, so Framed
    // keeps its background and HotSpot has none.
    g.skin = transparent;
    g.Button(kOk, "HotSpot");
  });
  EXPECT_EQ(gui.Find("Framed")->fontSize, 23);
  EXPECT_EQ(gui.Find("Framed")->background, "gui/button");
  EXPECT_EQ(gui.Find("Bold")->fontSize, 17);
  EXPECT_EQ(gui.Find("Bold")->fontStyle, engine::FontStyle::Bold);
  EXPECT_EQ(gui.Find("Bold")->background, "");
  EXPECT_EQ(gui.Find("Box")->background, "gui/box");
  EXPECT_EQ(gui.Find("HotSpot")->fontSize, 23);
  EXPECT_EQ(gui.Find("HotSpot")->background, "") << "a transparent skin draws no backgrounds";
}

TEST_F(GuiTest, TheRecorderKeepsOnlyTheLastWholeFrame) {
  Frame([](engine::Gui& g) {
    g.Label(kOk, "one");
    g.Label(kOk, "two");
    g.Button(kOk, "three");
  });
  // One label replaces three widgets; the count of 1 shows that the recorder starts over with each
  // frame rather than adding to the last.
  Frame([](engine::Gui& g) { g.Label(kOk, "four"); });
  ASSERT_EQ(gui.calls().size(), 1u);
  EXPECT_EQ(gui.calls()[0].text, "four");
  EXPECT_FALSE(gui.HasText("one"));
  EXPECT_FALSE(gui.HasButton("three"));
  Frame([](engine::Gui& g) {
    g.Button(kOk, "A");
    g.Label(kOk, "B");
    g.Button(kOk, "C");
  });
  EXPECT_EQ(gui.ButtonLabels(), (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(gui.HasText("B"));
  EXPECT_FALSE(gui.HasButton("B"));
}

// Such a button has no text, so the texture's name stands in for the label in Find, ButtonLabels
// and Press. The point (60, 60) lies in its area, which spans 50 to 90 both ways.
TEST_F(GuiTest, APictureButtonIsPressedAndRecordedByItsPicture) {
  auto arrow = std::make_shared<engine::Texture>(engine::Texture{"gui/back", 64, 64});
  const Rect r{50, 50, 40, 40};
  bool pressed = false;
  auto draw = [&](engine::Gui& g) { pressed = g.Button(r, arrow); };
  Frame(draw);
  const auto* call = gui.Find("gui/back");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->kind, GuiWidgetKind::Button);
  EXPECT_EQ(call->rect, r);
  EXPECT_EQ(gui.ButtonLabels(), (std::vector<std::string>{"gui/back"}));
  ASSERT_TRUE(gui.PressAt({60, 60}));
  Frame(draw);
  EXPECT_TRUE(pressed);
  ASSERT_TRUE(gui.Press("gui/back"));
  Frame(draw);
  EXPECT_TRUE(pressed);
  Frame(draw);
  EXPECT_FALSE(pressed);
}

// Whatever draws the frame, the interface itself keeps what the last whole frame showed: a
// scripted player presses and reads the window's buttons through it.
TEST(GuiDrawn, TheLastWholeFrameKeepsItsTextsButtonsAndFieldsWithoutARecorder) {
  // Built with a null backend and without a recorder, so the list checked below is kept by the
  // interface itself.
  engine::Gui g(nullptr);
  engine::InputState input;
  auto frame = [&](const std::function<void()>& draw) {
    input.BeginFrame();
    g.BeginFrame(input);
    draw();
    g.EndFrame();
    input.EndFrame();
  };
  auto arrow = std::make_shared<engine::Texture>(engine::Texture{"gui/back", 64, 64});
  frame([&] {
    g.Label({1, 2, 3, 4}, "Welcome!");
    g.Box({0, 0, 9, 9}, "");
    g.Button(kOk, "Next");
    g.enabled = false;
    g.Button({5, 5, 5, 5}, "Later");
    g.enabled = true;
    g.Button({6, 6, 6, 6}, arrow);
    g.DrawTexture({7, 7, 7, 7}, arrow);  // a picture is not a widget to read or press
    g.TextField({8, 8, 8, 8}, "Quill");
    g.PasswordField({9, 9, 9, 9}, "abc", U'*');
  });
  const auto& d = g.drawn();
  // Eight things were drawn, but DrawTexture leaves no entry, so seven remain.
  ASSERT_EQ(d.size(), 7u);
  using K = GuiWidgetKind;
  // Each row holds kind, area, text, picture name and enabled state. The picture button has an
  // empty text and its texture's name, and the password field lists three mask characters instead
  // of the text it was given.
  const std::vector<std::tuple<K, Rect, std::string, std::string, bool>> want{
      {K::Label, {1, 2, 3, 4}, "Welcome!", "", true},
      {K::Box, {0, 0, 9, 9}, "", "", true},
      {K::Button, kOk, "Next", "", true},
      {K::Button, {5, 5, 5, 5}, "Later", "", false},
      {K::Button, {6, 6, 6, 6}, "", "gui/back", true},
      {K::TextField, {8, 8, 8, 8}, "Quill", "", true},
      {K::PasswordField, {9, 9, 9, 9}, "***", "", true}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(d[i].kind, std::get<0>(want[i])) << i;
    EXPECT_EQ(d[i].rect, std::get<1>(want[i])) << i;
    EXPECT_EQ(d[i].text, std::get<2>(want[i])) << i;
    EXPECT_EQ(d[i].picture, std::get<3>(want[i])) << i;
    EXPECT_EQ(d[i].enabled, std::get<4>(want[i])) << i;
  }

  // While a frame is being drawn the last whole one still stands; a smaller frame replaces it
  // entirely, and a text once drawn with a picture's name does not keep that name.
  input.BeginFrame();
  g.BeginFrame(input);
  g.Button({1, 1, 1, 1}, "Back");
  // The new button is already drawn but not yet visible here: the list changes only at EndFrame,
  // so a reader in mid-frame sees a complete picture.
  EXPECT_EQ(g.drawn().size(), 7u);
  EXPECT_EQ(g.drawn()[0].text, "Welcome!");
  g.EndFrame();
  input.EndFrame();
  ASSERT_EQ(g.drawn().size(), 1u);
  EXPECT_EQ(g.drawn()[0].text, "Back");
  frame([&] {});
  EXPECT_TRUE(g.drawn().empty());
  frame([&] {
    // Entry 4 was the arrow button in the seven-widget frame. Five labels put a plain label at
    // that index, where a picture name left from the earlier entry would show.
    for (int i = 0; i < 5; ++i) g.Label(kOk, "x");
    g.Button(kOk, "y");
  });
  ASSERT_EQ(g.drawn().size(), 6u);
  EXPECT_EQ(g.drawn()[4].picture, "");
  EXPECT_EQ(g.drawn()[5].text, "y");
}

TEST_F(GuiTest, TextureCoordinatesAreRecorded) {
  auto strip = std::make_shared<engine::Texture>(engine::Texture{"gui/bar"});
  const Rect uv{0.25f, 0, 1, 1};
  Frame([&](engine::Gui& g) {
    g.DrawTextureWithTexCoords({10, 10, 110, 30}, strip, uv);
    // The second call has no texture and must leave no record, hence the single call expected
    // below.
    g.DrawTextureWithTexCoords({10, 10, 110, 30}, nullptr, uv);
  });
  ASSERT_EQ(gui.calls().size(), 1u) << "a missing picture draws nothing";
  EXPECT_EQ(gui.calls()[0].kind, GuiWidgetKind::Texture);
  EXPECT_EQ(gui.calls()[0].texture, "gui/bar");
  EXPECT_EQ(gui.calls()[0].texCoords, uv);
}

// The picture is twice as wide as high. Fitted into a 100 by 100 square it becomes 100 by 50,
// moved down by (100 - 50) / 2 = 25. Cropped, it fills the square at full height, so only 100 /
// 200 = 0.5 of its width shows, starting at 0.25 to stay centred.
TEST_F(GuiTest, ScaleModesFitThePictureByItsAspect) {
  auto wide = std::make_shared<engine::Texture>(engine::Texture{"wide", 200, 100});
  const Rect square{0, 0, 100, 100};
  Frame([&](engine::Gui& g) {
    g.DrawTexture(square, wide, engine::ScaleMode::StretchToFill);
    g.DrawTexture(square, wide, engine::ScaleMode::ScaleToFit);
    g.DrawTexture(square, wide, engine::ScaleMode::ScaleAndCrop);
  });
  auto calls = gui.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].rect, square);
  EXPECT_EQ(calls[0].texCoords, (Rect{0, 0, 1, 1}));
  EXPECT_EQ(calls[1].rect, (Rect{0, 25, 100, 50}));
  EXPECT_EQ(calls[2].rect, square);
  EXPECT_EQ(calls[2].texCoords, (Rect{0.25f, 0, 0.5f, 1}));
}

struct LimitCase {
  const char* name;
  std::string start;
  std::string typed;
  int maxLength;
  std::string result;
};

class TextFieldLimit : public GuiTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TextFieldLimit, TheLengthLimitHoldsInCharacters) {
  const LimitCase& c = GetParam();
  // Draws the field once so that there is something at kInside for PressAt to focus.
  FieldFrame(c.start, c.maxLength);
  gui.PressAt(kInside);
  gui.Type(c.typed);
  // The caller owns the text and passes it in each frame; the field returns it with the typed
  // characters applied, already cut to the limit.
  EXPECT_EQ(FieldFrame(c.start, c.maxLength), c.result);
}

// The limit counts characters: six Cyrillic letters fit a limit of 6 although they take 12 bytes.
// Typed input is applied in order, so a backspace turns abcd into abc before xy brings it to the
// limit of 5. A limit of -1 means none. The stray byte and the b are separate literals because a
// hex escape would otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldLimit,
    ::testing::Values(LimitCase{"TypedUpToTheLimit", "", "abcdefghijklmnopqrst", 16, "abcdefghijklmnop"},
                      LimitCase{"CallersTextIsCut", "abcdefghijklmnopqrst", "", 16, "abcdefghijklmnop"},
                      LimitCase{"NoLimit", "abc", "def", -1, "abcdef"},
                      LimitCase{"CyrillicCountsLetters", "", "Привет, мир", 6, "Привет"},
                      LimitCase{"BackspaceMakesRoom", "abcd", "\bxy", 5, "abcxy"},
                      LimitCase{"BackspaceTakesAWholeLetter", "мир", "\b\b", 16, "м"},
                      LimitCase{"LineFeedsAreDropped", "a", "b\nc", 16, "abc"},
                      LimitCase{"StrayUtf8BytesAreDropped", "",
                                "a\x80"
                                "b",
                                16, "ab"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(GuiTest, APasswordFieldShowsTheMaskAndReturnsTheRealText) {
  std::string password = "se";
  // The result is stored back and passed in again, so the real text stays with the caller while
  // the recorder sees only the mask.
  auto draw = [&](engine::Gui& g) { password = g.PasswordField(kOk, password, U'•', 16); };
  Frame(draw);
  EXPECT_EQ(gui.calls()[0].kind, GuiWidgetKind::PasswordField);
  EXPECT_EQ(gui.calls()[0].text, "••");
  gui.PressAt(kInside);
  gui.Type("crёt");
  Frame(draw);
  EXPECT_EQ(password, "secrёt");
  // Two old and four typed letters give six mask characters; ё takes two bytes but counts once.
  EXPECT_EQ(gui.calls()[0].text, "••••••");
  EXPECT_FALSE(gui.HasText("secrёt"));
}

TEST_F(GuiTest, TypingGoesToTheFocusedFieldOnly) {
  const Rect login{100, 100, 200, 30}, city{100, 200, 200, 30};
  std::string a, b;
  auto draw = [&](engine::Gui& g) {
    a = g.TextField(login, a, 16);
    b = g.TextField(city, b, 16);
  };
  Frame(draw);
  // Text typed without a focused field is dropped, not kept: after the login field gets the focus,
  // it holds only "anna".
  gui.Type("lost");
  Frame(draw);
  EXPECT_EQ(a + b, "") << "no field has the focus yet";
  gui.PressAt({150, 110});
  gui.Type("anna");
  Frame(draw);
  EXPECT_EQ(a, "anna");
  EXPECT_TRUE(gui.typing());
  EXPECT_TRUE(gui.calls()[0].focused);
  // The point (150, 210) lies in the city field, which covers y from 200 to 230, so the focus
  // moves there and the login text stays as it was.
  gui.PressAt({150, 210});
  gui.Type("Omsk");
  Frame(draw);
  EXPECT_EQ(a, "anna");
  EXPECT_EQ(b, "Omsk");
  gui.PressAt(kOutside);
  gui.Type("x");
  Frame(draw);
  EXPECT_EQ(b, "Omsk") << "a press elsewhere takes the focus away";
  EXPECT_FALSE(gui.typing());
}

TEST_F(GuiTest, AFieldThatIsNotDrawnLosesTheFocus) {
  std::string name;
  auto draw = [&](engine::Gui& g) { name = g.TextField(kOk, name, 16); };
  Frame(draw);
  gui.PressAt(kInside);
  Frame(draw);
  ASSERT_TRUE(gui.typing());
  // One frame without the field is enough to end its focus. When it is drawn again it does not get
  // the focus back, so the late text goes nowhere.
  Frame([](engine::Gui&) {});  // the window closed
  gui.Type("late");
  Frame(draw);
  EXPECT_EQ(name, "");
}

TEST_F(GuiTest, NamedFieldsCanBeFocused) {
  std::string login, password;
  auto draw = [&](engine::Gui& g) {
    // The name applies only to the next field drawn. The password field therefore has none, which
    // is why focusedControl() is empty below although that field has the focus and typing() is
    // true.
    g.SetNextControlName("Register");
    login = g.TextField({0, 0, 100, 20}, login, 16);
    password = g.PasswordField({0, 40, 100, 20}, password, '*', 16);
  };
  Frame(draw);
  gui.FocusControl("Register");
  gui.Type("bob");
  Frame(draw);
  EXPECT_EQ(login, "bob");
  EXPECT_EQ(gui.focusedControl(), "Register");
  // The point (10, 45) falls in the password field, which covers y from 40 to 60.
  gui.PressAt({10, 45});
  Frame(draw);
  EXPECT_EQ(gui.focusedControl(), "");
  EXPECT_TRUE(gui.typing());
}

// At 5 pixels a letter, a width of 50 holds ten letters, so 21 letters need three lines: 3 × 12 =
// 36. A line feed starts a new line, giving 24. Ten Cyrillic letters just fill one line, while
// counting their 20 bytes would give two. Without wrapping the width no longer matters and one
// line of 12 remains.
TEST_F(GuiTest, TheEstimatedHeightGrowsWithWrappedLines) {
  engine::GUIStyle style;
  style.fontSize = 10;  // about 5 pixels a letter and 12 a line
  style.wordWrap = true;
  EXPECT_FLOAT_EQ(gui.CalcHeight(style, "abcde", 50), 12);
  EXPECT_FLOAT_EQ(gui.CalcHeight(style, "abcdefghijklmnopqrstu", 50), 36);
  EXPECT_FLOAT_EQ(gui.CalcHeight(style, "ab\ncd", 50), 24);
  EXPECT_FLOAT_EQ(gui.CalcHeight(style, "абвгдежзий", 50), 12) << "letters, not bytes";
  style.wordWrap = false;
  EXPECT_FLOAT_EQ(gui.CalcHeight(style, "abcdefghijklmnopqrstu", 50), 12);
}

// The engine's own frames: its input reaches the interface, and PressAt feeds it.
struct OkScreen : engine::Component {
  int presses = 0;
  void OnGUI() override {
    if (engine::Engine::Get().gui().Button(kOk, "OK")) ++presses;
  }
};

class GuiEngineTest : public EngineFixture {
 protected:
  // The order matters: the base creates the folder, then the component type is registered and
  // First.json is replaced, so that loading scene 0 can create the OkScreen it names.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::ComponentRegistry::Register<OkScreen>("OkScreen");
    WriteFile("scenes/First.json", R"({"objects": [{"name": "Screen", "components": [{"type": "OkScreen"}]}]})");
    MakeEngine();
    auto gui = std::make_unique<RecordingGui>();
    // The engine takes ownership of the recorder on the next line, so this pointer is valid only
    // as long as the engine keeps that interface.
    gui_ = gui.get();
    engine_->SetGui(std::move(gui));
    engine_->scenes().LoadScene(0);
    // Runs a frame between the request to load the scene and the search for its component.
    engine_->Frame(0.02f);
    screen_ = engine_->FindObjectOfType<OkScreen>();
    ASSERT_NE(screen_, nullptr);
  }
  RecordingGui* gui_ = nullptr;
  OkScreen* screen_ = nullptr;
};

// The recorder here was built without an input of its own, so PressAt has to work through the
// engine's. The first press goes by label and the second through the pointer, each adding exactly
// one.
TEST_F(GuiEngineTest, PressAndPressAtWorkThroughTheEnginesFrames) {
  engine_->Frame(0.02f);
  ASSERT_TRUE(gui_->HasButton("OK"));
  ASSERT_TRUE(gui_->Press("OK"));
  engine_->Frame(0.02f);
  EXPECT_EQ(screen_->presses, 1);
  ASSERT_TRUE(gui_->PressAt(kInside));
  engine_->Frame(0.02f);
  EXPECT_EQ(screen_->presses, 2);
  // The tap really moved the engine's pointer, so other readers of the input see the same
  // position.
  EXPECT_EQ(engine::Input::mousePosition(), kInside);
  engine_->Frame(0.02f);
  EXPECT_EQ(screen_->presses, 2);
}

}  // namespace

namespace {

// What the room asks of the interface: the pointer over what the interface drew is not the
// room's; the wheel and the keys go to one taker each.
TEST_F(GuiTest, ThePointerBelongsToTheInterfaceOverItsControlsBoxesAndCoveredAreas) {
  const Rect window{300, 300, 100, 100};
  Frame([&](engine::Gui& g) {
    g.Button(kOk, "OK");
    // Claims an area without drawing a control there; the point (350, 350) lies in it and counts
    // as the interface's.
    g.Cover(window);
  });
  EXPECT_TRUE(gui.PointerOver(kInside));
  EXPECT_TRUE(gui.PointerOver({350, 350}));
  EXPECT_FALSE(gui.PointerOver(kOutside));
  // Still the last frame's until the next whole frame drew something else.
  Frame([&](engine::Gui& g) { g.Label({0, 0, 50, 20}, "just text"); });
  EXPECT_FALSE(gui.PointerOver(kInside));
  EXPECT_FALSE(gui.PointerOver({10, 10})) << "a bare label does not take the pointer";
}

TEST_F(GuiTest, TheDrawnControlsAreListedWithTheirPlainLabels) {
  Frame([&](engine::Gui& g) {
    g.Label({0, 0, 50, 20}, "title");
    g.Button(kOk, "<b>Eat</b>");
    g.TextField({0, 200, 100, 30}, "Ann");
  });
  const auto& drawn = gui.drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].text, "Eat");
  EXPECT_EQ(drawn[1].rect, kOk);
  EXPECT_EQ(drawn[2].kind, GuiWidgetKind::TextField);
  EXPECT_TRUE(gui.HasButton("Eat")) << "the recorder keeps the text without its tags";
  ASSERT_TRUE(gui.Press("Eat"));
  bool pressed = false;
  // The button is drawn with its tags again, while the press asked for "Eat", so both labels must
  // be compared in their plain form.
  Frame([&](engine::Gui& g) { pressed = g.Button(kOk, "<b>Eat</b>"); });
  EXPECT_TRUE(pressed) << "a press by the shown label reaches a button with markup";
}

TEST_F(GuiTest, TheWheelGoesToTheFirstAreaUnderThePointerAndKeysToTheFirstTaker) {
  const Rect list{0, 0, 200, 200}, other{0, 0, 400, 400};
  input.MovePointer({50, 50});
  input.TurnWheel(-2);
  input.PressKey(engine::Key::Enter);
  float first = 0, second = 0, outside = 0;
  // `down` starts as true so that the false expected below must come from TakeKey, as that key was
  // never pressed.
  bool enterA = false, enterB = false, down = true;
  Frame([&](engine::Gui& g) {
    // The pointer at (50, 50) is outside this area, so asking first gives 0 and leaves the turn
    // for the next area. `list` and `other` both contain the pointer, and the earlier of them
    // takes the whole -2.
    outside = g.TakeWheel({300, 300, 10, 10});
    first = g.TakeWheel(list);
    second = g.TakeWheel(other);
    enterA = g.TakeKey(engine::Key::Enter);
    enterB = g.TakeKey(engine::Key::Enter);
    down = g.TakeKey(engine::Key::Down);
  });
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(first, -2);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(enterA);
  EXPECT_FALSE(enterB);
  EXPECT_FALSE(down);
  Frame([&](engine::Gui& g) { first = g.TakeWheel(list); });
  EXPECT_EQ(first, 0) << "the turn belonged to one frame";
}

// Measures like the estimate but counts how often it was asked.
struct CountingBackend : engine::NullGuiBackend {
  // Mutable because MeasureText is const in the interface it overrides but still has to count.
  mutable int measured = 0;
  // The style of the last text drawn, which shows the font size the button finally chose.
  mutable engine::GUIStyle drawn;
  glm::vec2 MeasureText(const engine::GUIStyle& style, std::string_view text, int size, float wrap) const override {
    ++measured;
    return GuiBackend::MeasureText(style, text, size, wrap);
  }
  void DrawText(const Rect&, std::string_view, const engine::GUIStyle& style, Color) override { drawn = style; }
};

TEST(GuiFit, ALabelTooLongForItsButtonIsDrawnSmallerAndTheFitIsKept) {
  auto owned = std::make_unique<CountingBackend>();
  // Ownership moves into the interface below; the plain pointer stays usable while `gui` lives.
  CountingBackend* backend = owned.get();
  engine::Gui gui(std::move(owned));
  engine::InputState input;
  engine::GUIStyle style{.fontSize = 20};
  auto frame = [&](std::string_view label) {
    input.BeginFrame();
    gui.BeginFrame(input);
    gui.Button({0, 0, 100, 32}, label, style);
    gui.EndFrame();
    input.EndFrame();
  };
  frame("WC");
  EXPECT_EQ(backend->drawn.fontSize, 20);
  // By the estimate of about half the font size per letter, 13 characters at size 20 need about
  // 130 pixels, more than the button's 100, so the font must shrink. "WC" needs about 20 and keeps
  // its size.
  frame("Kitchen table");
  EXPECT_LT(backend->drawn.fontSize, 20);
  EXPECT_FALSE(backend->drawn.wordWrap);
  // Taken after the label was fitted once. Drawing the same label in the same area and style must
  // reuse that fit, so the count may not rise.
  const int measured = backend->measured;
  frame("Kitchen table");
  EXPECT_EQ(backend->measured, measured) << "a steady frame measures nothing again";
}

}  // namespace
