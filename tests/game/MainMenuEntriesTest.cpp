// What the entries of the main menu do when a player presses them: statistics, the question
// before the game is erased, the language list, the about window and the pills window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::GUIManager;
using quillow::Localization;

// Asks for the current manager on each call, so that no test keeps a pointer across the scene
// restart that a reset or a language change brings.
GUIManager* MainMenuEntriesGui() { return GUIManager::use(); }
using quillow::T;

// Text numbers for T(). Buttons are found by their label, so going through the numbers keeps the
// tests free of the wording.
constexpr int kSettings = 3024, kStatistics = 3025, kResetGame = 3018, kLanguage = 3002, kAbout = 3009, kPills = 3032;

// Opens the main menu and presses the entries in turn, waiting for each window to open.
void PressMenu(GameHarness& h, const std::vector<std::string>& labels) {
  MainMenuEntriesGui()->menuYSize = 20;  // the settings list fits without scrolling
  MainMenuEntriesGui()->OpenMenu();
  h.Frames(30);
  for (const std::string& label : labels) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the label is
    // printed to show where the path through the menu stopped. The order of the labels counts, as
    // each button exists only once the window before it is open.
    ASSERT_TRUE(h.gui().Press(label)) << label;
    h.Frames(30);
  }
}

TEST(MainMenuEntries, StatisticsShowsTheStatisticsWindow) {
  auto h = GameHarness::Returning();
  PressMenu(*h, {T(kStatistics)});
  // helpText[0] is the title of the open window and helpText[1] its body; an empty title means
  // that no window is open.
  EXPECT_EQ(MainMenuEntriesGui()->helpText[0], T(90));
  EXPECT_NE(MainMenuEntriesGui()->helpText[1].find(T(100)), std::string::npos) << MainMenuEntriesGui()->helpText[1];
  EXPECT_FALSE(MainMenuEntriesGui()->menu);
}

TEST(MainMenuEntries, ResettingAsksFirstAndNoKeepsTheGame) {
  auto h = GameHarness::Returning();
  PressMenu(*h, {T(kSettings), T(kResetGame)});
  EXPECT_EQ(MainMenuEntriesGui()->helpText[0], T(kResetGame));
  EXPECT_EQ(MainMenuEntriesGui()->helpText[1], T(3121));
  // Text 134 is the "no" answer and 133, in the next test, the "yes".
  ASSERT_TRUE(h->gui().Press(T(134)));
  h->Frames(30);
  EXPECT_EQ(MainMenuEntriesGui()->helpText[0], "");
  EXPECT_EQ(h->cont()->data.money, 100);
  EXPECT_FALSE(h->Setting("pl").empty());
}

TEST(MainMenuEntries, ResettingWithYesStartsANewGame) {
  auto h = GameHarness::Returning();
  // 700 differs from both the 100 of the returning save and the 50 of a new game, so the 50 below
  // can come only from a real reset.
  h->cont()->data.money = 700;
  PressMenu(*h, {T(kSettings), T(kResetGame)});
  ASSERT_TRUE(h->gui().Press(T(133)));
  h->Frames(60);
  ASSERT_EQ(h->activeScene(), "Main");
  EXPECT_EQ(h->cont()->data.money, 50) << "a new game's money";
  EXPECT_EQ(MainMenuEntriesGui()->tutorialNum, 0) << "a new game begins with the tutorial";
}

TEST(MainMenuEntries, TheLanguageListOffersEveryLanguageAndSwitchesTheGameToIt) {
  auto h = GameHarness::Returning();
  // Copied before the switch, because T() answers in the language current at the time of the call.
  const std::string englishStatistics = T(kStatistics);
  PressMenu(*h, {T(kSettings), T(kLanguage)});
  EXPECT_TRUE(h->gui().HasButton("English"));
  ASSERT_TRUE(h->gui().HasButton("Russian"));
  ASSERT_TRUE(h->gui().Press("Russian"));
  h->Frames(60);
  EXPECT_EQ(h->Setting("lang"), "Russian");
  ASSERT_EQ(h->activeScene(), "Main");
  EXPECT_NE(T(kStatistics), englishStatistics);
  EXPECT_EQ(h->cont()->data.money, 100) << "the game goes on in the other language";
}

TEST(MainMenuEntries, TheAboutWindowTellsTheVersion) {
  auto h = GameHarness::Returning();
  PressMenu(*h, {T(kSettings), T(kAbout)});
  ASSERT_FALSE(MainMenuEntriesGui()->helpText[0].empty());
  const std::string& body = MainMenuEntriesGui()->helpText[1];
  // The version must follow its label directly, with the spacing of the current language.
  EXPECT_NE(body.find(T(628) + Localization::Space() + engine::Application::version()), std::string::npos) << body;
  EXPECT_NE(body.find(T(629)), std::string::npos) << body;
  EXPECT_EQ(body.find("{"), std::string::npos) << body;
}

// One stock of pills and what the window should show and do with it; body is a text number.
struct PillsCase {
  int pills;
  int body;        // the window's text
  int pillsAfter;  // after pressing the use answer
  bool speedUp;    // the speed-up runs afterwards
};

TEST(MainMenuEntries, ThePillsWindowOffersAPillAndTakesOne) {
  // With two pills, using one leaves 1 and starts the speed-up. With none the button is still
  // there, showing 0, but pressing it changes neither the stock nor the speed-up and brings a
  // different answer.
  const PillsCase cases[] = {{2, 2441, 1, true}, {0, 3153, 0, false}};
  for (const PillsCase& c : cases) {
    SCOPED_TRACE(c.pills);
    auto h = GameHarness::Returning();
    h->cont()->data.nootrop = c.pills;
    PressMenu(*h, {T(kPills)});
    EXPECT_EQ(MainMenuEntriesGui()->helpText[0], T(2440));
    EXPECT_EQ(MainMenuEntriesGui()->helpText[1], T(c.body));
    // The label carries the count, so finding the button also checks the number shown to the
    // player.
    const std::string use = T(82) + " (" + T(184) + Localization::Space() + std::to_string(c.pills) + ")";
    ASSERT_TRUE(h->gui().Press(use)) << use;
    h->Frames(3);
    EXPECT_EQ(h->cont()->data.nootrop, c.pillsAfter);
    EXPECT_EQ(h->cont()->data.speedTime > 0, c.speedUp);
    // rfind with position 0 tests only the start of the text, so a result of 0 means that the body
    // begins with the expected answer; more may follow it.
    EXPECT_EQ(MainMenuEntriesGui()->helpText[1].rfind(T(c.speedUp ? 178 : 185), 0), 0u)
        << MainMenuEntriesGui()->helpText[1];
  }
}

TEST(MainMenuEntries, TheDeadCannotTakeAPill) {
  auto h = GameHarness::Returning();
  // Pills are in stock, so a missing button can only be due to the character being dead.
  h->cont()->data.nootrop = 2;
  h->cont()->player->dead = true;
  // Opens the pills window directly instead of through the menu; the title check below confirms
  // that it is the same window, so the search for the button is not made on an empty screen.
  h->cont()->EventStart(4);
  h->Frames(30);
  EXPECT_EQ(MainMenuEntriesGui()->helpText[0], T(2440));
  // Compares only the beginning up to the bracket, so the button is caught whatever count it
  // shows.
  for (const auto& label : h->gui().ButtonLabels()) EXPECT_EQ(label.rfind(T(82) + " (", 0), std::string::npos) << label;
}

// Every entry of the menu is in the game now; what is left, the leaderboard's page (an entry of
// the developers' links), says so and closes like any text.
TEST(MainMenuEntries, WhatTheGameDoesNotHaveYetSaysSo) {
  auto h = GameHarness::Returning();
  h->cont()->OpenSite(7);
  h->Frames(30);
  EXPECT_EQ(MainMenuEntriesGui()->helpText[0], T(65));
  EXPECT_EQ(MainMenuEntriesGui()->helpText[1], T(GUIManager::kNotInTheGameYet));
  EXPECT_TRUE(h->gui().HasText(T(GUIManager::kNotInTheGameYet)));
  // The closing button's label is taken from the manager's default option; at() throws if that
  // list is empty.
  ASSERT_TRUE(h->gui().Press(Localization::GetText(MainMenuEntriesGui()->defaultOption.at(0).nameNum)));
  h->Frames(30);
  EXPECT_EQ(MainMenuEntriesGui()->helpText[0], "") << "the word closes like any text";
}

}  // namespace
