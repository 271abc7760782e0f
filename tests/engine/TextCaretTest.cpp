// The caret of the focused text field, and text pasted from the clipboard.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Gui.h"
#include "engine/GuiBackend.h"
#include "engine/Input.h"

namespace {

using engine::Rect;

// Keeps the filled triangles (the caret is drawn with two) and uses the estimated font
// measures: each character is half as wide as the font is tall.
class TriangleBackend : public engine::NullGuiBackend {
 public:
  void DrawTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, engine::Color) override { triangles.push_back({a, b, c}); }
  struct Triangle {
    glm::vec2 a, b, c;
  };
  std::vector<Triangle> triangles;
};

constexpr Rect kField{100, 100, 200, 40};

class TextCaret : public ::testing::Test {
 protected:
  TextCaret() {
    auto b = std::make_unique<TriangleBackend>();
    backend = b.get();
    gui = std::make_unique<engine::Gui>(std::move(b));
    style.fontSize = 20;  // a character 10 pixels wide
    style.alignment = engine::TextAnchor::MiddleLeft;
  }
  // One frame of the field; returns its text.
  std::string Frame(const std::string& text, bool password = false) {
    backend->triangles.clear();
    input.BeginFrame();
    gui->BeginFrame(input);
    std::string out =
        password ? gui->PasswordField(kField, text, U'*', 16, style) : gui->TextField(kField, text, 16, style);
    gui->EndFrame();
    input.EndFrame();
    return out;
  }
  void Tap() {
    input.MovePointer({110, 110});
    input.PressPointer();
    input.ReleasePointer();
  }
  // The left edge of the caret, or -1 when none was drawn.
  float CaretX() const {
    if (backend->triangles.size() != 2) return -1;
    return backend->triangles[0].a.x;
  }

  engine::InputState input;
  TriangleBackend* backend;
  std::unique_ptr<engine::Gui> gui;
  engine::GUIStyle style;
};

TEST_F(TextCaret, StandsAfterTheTextOfTheFocusedFieldOnly) {
  Frame("Ann");
  EXPECT_EQ(CaretX(), -1) << "a field without the focus shows no caret";
  Tap();
  Frame("Ann");
  EXPECT_FLOAT_EQ(CaretX(), 130);
  input.TypeText("a");
  Frame("Ann");
  EXPECT_FLOAT_EQ(CaretX(), 140) << "the caret moves on with the typed text";
  input.TypeText("\b\b\b\b");
  Frame("Anna");
  EXPECT_FLOAT_EQ(CaretX(), 100) << "an empty field has its caret at the start";
  const auto& t = backend->triangles;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_GT(t[0].c.y, t[0].a.y) << "the caret has a height";
  EXPECT_GE(t[0].a.y, kField.y);
  EXPECT_LE(t[0].c.y, kField.y + kField.height);
}

TEST_F(TextCaret, CountsCharactersAndTheMaskOfAPassword) {
  Tap();
  Frame("мир");  // six bytes, three letters
  EXPECT_FLOAT_EQ(CaretX(), 130);
  Tap();
  Frame("secret", true);
  EXPECT_FLOAT_EQ(CaretX(), 160);
}

TEST_F(TextCaret, NeverLeavesAFullField) {
  Tap();
  Frame(std::string(16, 'W'));  // 160 pixels of a 200 wide field
  style.fontSize = 40;          // now 320 pixels
  Tap();
  Frame(std::string(16, 'W'));
  EXPECT_LE(CaretX(), kField.x + kField.width);
}

struct PasteCase {
  const char* name;
  std::string clipboard;
  std::string result;
};

class Paste : public TextCaret, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Paste, TypesTheClipboardWithoutItsControlCharacters) {
  Tap();
  Frame("Ann");
  input.Paste(GetParam().clipboard);
  EXPECT_EQ(Frame("Ann"), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, Paste,
                         ::testing::Values(PasteCase{"PlainText", "ie", "Annie"},
                                           PasteCase{"ABackspaceInsideErasesNothing", "x\by", "Annxy"},
                                           PasteCase{"LineBreaksAndTabsAreDropped", "Lee\r\n\tSmith\n", "AnnLeeSmith"},
                                           PasteCase{"CyrillicStaysWhole", "Мария", "AnnМария"},
                                           PasteCase{"ALongTextIsCutByTheField", "abcdefghijklmnopqrst",
                                                     "Annabcdefghijklm"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
