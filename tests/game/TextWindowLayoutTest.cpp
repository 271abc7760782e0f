// The text window's layout: its text keeps above its answers, and its answers sit inside it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using quillow::ChildEvent;
using quillow::GUIManager;

GUIManager* Gui() { return GUIManager::use(); }

TEST(TextWindowLayout, ALongTextKeepsAboveTheAnswersThatAreCentredInTheWindow) {
  auto h = harness::GameHarness::Returning();
  // The half width is cut to a whole pixel: 801 gives 400, not 400.5. The tolerance of one pixel
  // in the centring check covers this.
  const float g = GUIManager::guiX, mid = float(engine::Screen::width() / 2);
  std::string body;
  // The sentence has 33 characters, so the body is 1320 characters long.
  for (int i = 0; i < 40; ++i) body += "Every word of this help goes on. ";
  for (int answers : {1, 2, 3, 4}) {
    SCOPED_TRACE(answers);
    // The window of the previous pass is closed first, so that its answers can't be found instead
    // of the new ones.
    Gui()->ForceResetText();
    h->Frames(10);
    Gui()->SetText("Help", body);
    std::vector<ChildEvent> options;
    for (int i = 0; i < answers; ++i)
      options.push_back(Gui()->CreateButton("A" + std::to_string(i), 0, "ResetText", 0));
    Gui()->SetOption(options);
    h->Frames(40);
    const auto* text = h->gui().Find(body);
    ASSERT_NE(text, nullptr);
    // The limits start far outside any screen, so the first button replaces all three.
    float left = 1e9f, right = -1e9f, top = 1e9f;
    for (int i = 0; i < answers; ++i) {
      const auto* b = h->gui().Find("A" + std::to_string(i));
      ASSERT_NE(b, nullptr);
      left = std::min(left, b->rect.x);
      right = std::max(right, b->rect.x + b->rect.width);
      top = std::min(top, b->rect.y);
    }
    EXPECT_LE(text->rect.y + text->rect.height, top) << "the text ends above the answers";
    // The answers may reach two `g` to either side of the middle, four in all.
    EXPECT_GE(left, mid - 2 * g);
    EXPECT_LE(right, mid + 2 * g) << "the answers stay inside the window";
    EXPECT_NEAR((left + right) / 2, mid, 1.0f) << "and are centred in it";
  }
}

}  // namespace
