// The main menu and the dialogs as a desktop player uses them: the wheel and the arrows
// scroll a long menu, the arrow keys pick an entry and Enter presses it or confirms.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::GUIManager;
using quillow::Localization;

GUIManager* MenuInputGui() { return GUIManager::use(); }

// The room with the main menu open, showing `visible` of its first-level entries.
std::unique_ptr<GameHarness> MenuOf(int visible) {
  auto h = GameHarness::Returning();
  auto& entries = MenuInputGui()->menuButtons;
  for (size_t i = 0; i < entries.size(); ++i) entries[i].hide = int(i) >= visible;
  MenuInputGui()->OpenMenu();
  h->Frames(30);
  return h;
}

TEST(MenuInput, TheWheelOverALongMenuMovesItARowANotchWithinItsRows) {
  auto h = MenuOf(10);  // two rows more than the window shows
  ASSERT_NE(MenuInputGui()->menuSc, nullptr);
  auto& in = h->engine().input();
  const float midX = float(engine::Screen::width() / 2), midY = float(engine::Screen::height() / 2);
  in.MovePointer({midX, midY});
  in.TurnWheel(-1);
  h->Frames(1);
  EXPECT_FLOAT_EQ(MenuInputGui()->menuSc->value, 1);
  in.TurnWheel(-5);
  h->Frames(1);
  EXPECT_FLOAT_EQ(MenuInputGui()->menuSc->value, 2) << "no further than the last row";
  in.TurnWheel(1);
  h->Frames(1);
  EXPECT_FLOAT_EQ(MenuInputGui()->menuSc->value, 1);
  // Beside the menu the wheel is not the menu's.
  in.MovePointer({5, midY});
  in.TurnWheel(1);
  h->Frames(1);
  EXPECT_FLOAT_EQ(MenuInputGui()->menuSc->value, 1);
}

TEST(MenuInput, TheArrowsOfALongMenuScrollIt) {
  auto h = MenuOf(10);
  ASSERT_NE(MenuInputGui()->menuSc, nullptr);
  EXPECT_FALSE(h->gui().Find("gui/arrow-up")) << "at the top only the arrow down shows";
  ASSERT_TRUE(h->gui().Press("gui/arrow-down"));
  h->Frames(2);
  EXPECT_FLOAT_EQ(MenuInputGui()->menuSc->value, 1);
  ASSERT_TRUE(h->gui().Press("gui/arrow-up"));
  h->Frames(2);
  EXPECT_FLOAT_EQ(MenuInputGui()->menuSc->value, 0);
}

TEST(MenuInput, ArrowKeysPickAnEntryAndEnterPressesIt) {
  auto h = MenuOf(3);
  auto& in = h->engine().input();
  in.PressKey(engine::Key::Down);
  h->Frames(1);
  in.PressKey(engine::Key::Down);
  h->Frames(1);
  in.PressKey(engine::Key::Up);
  h->Frames(1);
  in.PressKey(engine::Key::Up);
  h->Frames(1);
  in.PressKey(engine::Key::Up);
  h->Frames(1);
  ASSERT_EQ(MenuInputGui()->submenu, -1) << "picking presses nothing";
  in.PressKey(engine::Key::Enter);
  h->Frames(2);
  EXPECT_EQ(MenuInputGui()->submenu, 0) << "the first entry, where the keys stopped, opened its submenu";

  // A new menu starts with nothing picked: Enter alone presses nothing there.
  h->Frames(30);
  in.PressKey(engine::Key::Enter);
  h->Frames(2);
  EXPECT_EQ(MenuInputGui()->submenu, 0);
  EXPECT_EQ(MenuInputGui()->submenu2, -1);
  // Up with nothing picked picks the last entry.
  in.PressKey(engine::Key::Up);
  h->Frames(1);
  const auto& settings = MenuInputGui()->menuButtons[0].submenu;
  int last = -1;
  for (size_t i = 0; i < settings.size(); ++i)
    if (!settings[i].hide) last = int(i);
  ASSERT_GE(last, 0);
  const auto* picked = h->gui().Find(Localization::GetText(settings[size_t(last)].nameNum));
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->fontStyle, engine::FontStyle::Bold) << "the picked entry stands out";
}

TEST(MenuInput, EnterConfirmsADialog) {
  auto h = GameHarness::Returning();
  MenuInputGui()->Dialog("Sure?", "Really?", "MoneyCheat", 0);
  h->Frames(30);
  ASSERT_TRUE(h->gui().HasButton(Localization::GetText(133)));
  h->engine().input().PressKey(engine::Key::Enter);
  h->Frames(2);
  EXPECT_EQ(h->cont()->data.money, 600) << "the first answer, yes, was given";
}

}  // namespace
