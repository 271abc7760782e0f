/*
 * Drives the menu manager inside a running test game: a case starts a room through the harness,
 * changes the manager's state or presses keys, buttons and the pointer, then steps frames and
 * reads back window texts, menu level and money. The manager is reached through one global
 * accessor, so the game has to be created first and kept alive while Gui() is used. Many effects
 * land only on later frames, so the number and length of the frames are part of what a case
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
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

std::unique_ptr<GameHarness> Room() { return GameHarness::Returning(); }

GUIManager* Gui() { return GUIManager::use(); }

struct SizeCase {
  std::string text;
  int buttons;
  int rows;
};

TEST(WindowSize, GrowsWithTheTextAndTheButtons) {
  auto h = Room();
  // Nothing at all and 61 letters both give four rows. Thirty letters followed by five line breaks
  // reach six with two buttons, so a short text can still need a tall window.
  const SizeCase cases[] = {{"", 1, 4},
                            {std::string(61, 'a'), 1, 4},
                            {std::string(50, 'a') + "\n" + std::string(49, 'b'), 3, 6},
                            {std::string(300, 'x'), 1, 6},
                            {std::string(30, 'x') + "\n\n\n\n\n", 2, 6}};
  for (const auto& c : cases) EXPECT_EQ(Gui()->GetWindowSizeFromText(c.text, c.buttons), c.rows) << c.text.size();
  // Letters, not bytes: thirty Cyrillic letters are one line's worth.
  EXPECT_EQ(Gui()->GetWindowSizeFromText(std::string(30 * 2, '\xD0'), 1), 4);
}

TEST(TextQueue, ALaterQueuedTextComesFirstAndEachWaitsForTheWindow) {
  auto h = Room();
  Gui()->SetText("A", "first");
  // "A" is still open, so neither callback runs yet. Each closed window releases one of them, the
  // last added first: "C", then "B".
  Gui()->SetTextInOrder([] { Gui()->SetText("B", "second"); });
  Gui()->SetTextInOrder([] { Gui()->SetText("C", "third"); });
  h->Frames(10);
  EXPECT_EQ(Gui()->helpText[0], "A");
  Gui()->ForceResetText();
  // Three frames make 0.06 s, short of the tenth of a second; the five after them bring it to 0.16
  // s.
  h->Frames(3, 0.02f);
  EXPECT_EQ(Gui()->helpText[0], "") << "the next text waits a tenth of a second";
  h->Frames(5, 0.02f);
  EXPECT_EQ(Gui()->helpText[0], "C");
  Gui()->ForceResetText();
  h->Frames(8, 0.02f);
  EXPECT_EQ(Gui()->helpText[0], "B");
}

TEST(TextQueue, WithNothingShownTheTextOpensAtOnce) {
  auto h = Room();
  // No frame is stepped before the check, so the callback has to run inside this call.
  Gui()->SetTextInOrder([] { Gui()->SetText("Now", "at once"); });
  EXPECT_EQ(Gui()->helpText[0], "Now");
}

TEST(BackAction, ClimbsOneStepAtATime) {
  auto h = Room();
  auto back = [&] {
    h->engine().input().PressBack();
    h->Frames(2);
  };
  // The plain room: the back key opens the menu.
  back();
  EXPECT_TRUE(Gui()->menu);
  // Second level: back to the top level, then closed.
  Gui()->submenu = 0;
  // A submenu of 0 is the first entry's list and -1 the top level, so this press only changes the
  // level.
  back();
  EXPECT_EQ(Gui()->submenu, -1);
  EXPECT_TRUE(Gui()->menu);
  // A text over the open menu: only the text closes.
  Gui()->SetText("Title", "Body");
  back();
  EXPECT_EQ(Gui()->helpText[0], "");
  EXPECT_TRUE(Gui()->menu);
  back();
  EXPECT_FALSE(Gui()->menu);
}

TEST(MainMenu, AGreyEntryStillSendsItsMessage) {
  auto h = Room();
  auto& entry = Gui()->menuButtons[1];
  entry.enabled = false;
  entry.message = "MoneyCheat";
  // With no text number the button carries the literal name, which Press looks for below.
  entry.nameNum = 0;
  entry.name = "Grey entry";
  entry.resetMenu = true;
  Gui()->OpenMenu();
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press("Grey entry"));
  h->Frames(2);
  // A returning room starts with 100, and the message adds 500.
  EXPECT_EQ(h->cont()->data.money, 600);
  EXPECT_FALSE(Gui()->menu);
  for (const auto& call : h->gui().calls()) EXPECT_NE(call.text, "Grey entry") << "the menu is closed";
}

TEST(MainMenu, EntriesOpenTheirSubmenus) {
  auto h = Room();
  Gui()->OpenMenu();
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(Gui()->menuButtons[0].nameNum)));
  h->Frames(30);
  EXPECT_EQ(Gui()->submenu, 0);
  EXPECT_TRUE(h->gui().HasButton(Localization::GetText(Gui()->menuButtons[0].submenu[0].nameNum)));
}

TEST(MainMenu, ALongMenuScrollsWithinItsRows) {
  auto h = Room();
  const float g = GUIManager::guiX;
  auto& entries = Gui()->menuButtons;
  auto fill = [&](int visible) {
    for (size_t i = 0; i < entries.size(); ++i) entries[i].hide = int(i) >= visible;
  };
  // Entries 0 to 7 stay visible and the rest are hidden; the ninth is what brings the scroller in.
  fill(8);
  Gui()->OpenMenu();
  h->Frames(30);
  EXPECT_EQ(Gui()->menuSc, nullptr) << "eight entries fit";
  EXPECT_FLOAT_EQ(Gui()->windowY.x, 2 * g + Gui()->GetWindowSize(8).y * 0.5f * g);
  fill(9);
  h->Frames(2);
  ASSERT_NE(Gui()->menuSc, nullptr);
  // The list follows the pointer's travel: a long drag down moves it one row on and stops.
  auto& input = h->engine().input();
  float x = float(engine::Screen::width() / 2);
  input.MovePointer({x, 5});
  input.PressPointer();
  h->Frames(2);
  input.MovePointer({x, float(engine::Screen::height()) - 5});
  h->Frames(2);
  EXPECT_FLOAT_EQ(Gui()->menuSc->value, 1);
  // The pointer is still held, so this is the same drag. Travel far beyond the screen stops at 0,
  // just as the way down stopped at 1.
  input.MovePointer({x, -2000});
  h->Frames(2);
  EXPECT_FLOAT_EQ(Gui()->menuSc->value, 0);
  input.ReleasePointer();
  h->Frames(1);
}

TEST(ClickGuard, AnAnswerUnderTheSameTapAsAMenuPressDoesNothing) {
  auto h = Room();
  Gui()->SetText("Pay?", "A test");
  Gui()->SetOption(std::vector<quillow::ChildEvent>{Gui()->CreateButton("Take 500", 0, "MoneyCheat", 0)});
  h->Frames(30);
  ASSERT_TRUE(h->gui().HasButton("Take 500"));
  Gui()->ButtonClick();  // a menu entry was pressed in this tap
  h->gui().Press("Take 500");
  h->Frames(1);
  EXPECT_EQ(h->cont()->data.money, 100);
  // A frame has passed since ButtonClick, so the same button now works and 100 becomes 600.
  h->gui().Press("Take 500");
  h->Frames(1);
  EXPECT_EQ(h->cont()->data.money, 600);
}

TEST(Dialogs, YesSendsItsMessageAndNoCloses) {
  auto h = Room();
  Gui()->Dialog("Sure?", "Really?", "MoneyCheat", 0);
  h->Frames(30);
  EXPECT_TRUE(Gui()->backButton);
  // Text 134 is the refusing answer and 133 the accepting one; only the second changes the money.
  ASSERT_TRUE(h->gui().Press(Localization::GetText(134)));
  h->Frames(2);
  EXPECT_EQ(Gui()->helpText[0], "");
  EXPECT_EQ(h->cont()->data.money, 100);
  Gui()->Dialog("Sure?", "Really?", "MoneyCheat", 0);
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(133)));
  h->Frames(2);
  EXPECT_EQ(h->cont()->data.money, 600);
}

TEST(Dialogs, AnErrorIsShownUnderItsTitle) {
  auto h = Room();
  Gui()->Error("The server did not answer");
  EXPECT_EQ(Gui()->helpText[0], Localization::GetText(65));
  EXPECT_EQ(Gui()->helpText[1], "The server did not answer");
}

TEST(Screen, TheCountersShowMoneyAndPills) {
  auto h = Room();
  h->Frames(2);
  EXPECT_TRUE(h->gui().HasText("100" + Localization::Space() + Localization::CurrencySymbol()));
  EXPECT_TRUE(h->gui().HasText("0"));
  EXPECT_TRUE(h->gui().HasButton(Localization::GetText(80)));
}

TEST(Screen, ANewGameOpensTheTutorial) {
  // Starts a new game instead of a returning one, since the tutorial is expected only there.
  GameHarness h;
  h.StartGame();
  h.Frames(40);
  EXPECT_EQ(Gui()->tutorialNum, 0);
  EXPECT_FALSE(Gui()->helpText[0].empty());
}

}  // namespace
