// The question how fast the needs fall: asked at the end of a new game's tutorial, opened
// from the main menu later, and left without choosing when the player changes their mind.
#include <string>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "game/controller/Cont.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::GUIManager;
using quillow::Localization;

GUIManager* Gui() { return GUIManager::use(); }
using quillow::T;

constexpr int kDifficultyEntry = 3026, kDifficultyTitle = 2610;

// The label of answer i of the question as the window shows it.
std::string Answer(size_t i) {
  // at() throws when the window has fewer answers than the test expects, which fails the test
  // instead of reading past the end.
  const auto& a = Gui()->helpTextOption.at(i);
  // Text number 0 means the label is the literal name; other numbers go through T(). The tests
  // hand this string to Press.
  return a.nameNum != 0 ? T(a.nameNum) : a.name;
}

// Void because an ASSERT returns from the function it stands in; a failure here leaves this
// helper, not the calling test.
void OpenQuestion(GameHarness& h) {
  Gui()->OpenMenu();
  h.Frames(30);
  ASSERT_TRUE(h.gui().Press(T(kDifficultyEntry)));
  h.Frames(30);
  ASSERT_EQ(Gui()->helpText[0], T(kDifficultyTitle));
}

enum class Leave { Close, BackKey, SameLevel, OtherLevel };

struct LeaveCase {
  const char* what;
  Leave leave;
  int level;    // afterwards
  bool locked;  // the one change is spent
};

TEST(DifficultyQuestion, InARunningGameOnlyARealChangeSpendsTheOneChange) {
  const LeaveCase cases[] = {{"the close answer", Leave::Close, 1, false},
                             {"the back key", Leave::BackKey, 1, false},
                             {"the level it has", Leave::SameLevel, 1, false},
                             {"another level", Leave::OtherLevel, 2, true}};
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game per case, so that a change spent in one case cannot reach the next.
    auto h = GameHarness::Returning();
    // The expected levels rest on this start: answer 1 repeats level 1, answer 2 moves to level 2.
    ASSERT_EQ(h->cont()->data.l, 1);
    OpenQuestion(*h);
    switch (c.leave) {
      case Leave::Close:
        ASSERT_TRUE(h->gui().Press(Answer(3)));
        break;
      case Leave::BackKey:
        h->engine().input().PressBack();
        break;
      case Leave::SameLevel:
        ASSERT_TRUE(h->gui().Press(Answer(1)));
        break;
      case Leave::OtherLevel:
        ASSERT_TRUE(h->gui().Press(Answer(2)));
        break;
    }
    h->Frames(30);
    EXPECT_EQ(Gui()->helpText[0], "");
    EXPECT_EQ(h->cont()->data.l, c.level);
    // Choosing level 1 again leaves the flag false; the move from 1 to 2 sets it.
    EXPECT_EQ(h->cont()->data.cl, c.locked);
  }
}

TEST(DifficultyQuestion, OnceChangedOnlyTheWayOutIsLeft) {
  auto h = GameHarness::Returning();
  h->cont()->data.cl = true;
  OpenQuestion(*h);
  const auto& answers = Gui()->helpTextOption;
  // Spent answers are hidden, not removed, so the close answer keeps index 3 and the indexing
  // below needs all four.
  ASSERT_EQ(answers.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(answers[i].hide) << i;
  EXPECT_FALSE(answers[3].hide);
  ASSERT_TRUE(h->gui().Press(Answer(3)));
  h->Frames(30);
  EXPECT_EQ(Gui()->helpText[0], "");
}

TEST(DifficultyQuestion, ANewGameIsAskedAtTheEndOfTheTutorialAndTheChoiceSetsUpTheNeeds) {
  GameHarness h;
  h.StartGame();
  h.Frames(40);
  // Pages count from 0, and the number becomes -1 once the last page is answered.
  ASSERT_EQ(Gui()->tutorialNum, 0);
  // Through the pages, each with its one answer.
  for (size_t page = 0; page < Gui()->tutorial.size(); ++page) {
    ASSERT_EQ(Gui()->helpText[0], T(Gui()->tutorial[page].nameNum)) << page;
    ASSERT_TRUE(h.gui().Press(Answer(0))) << page;
    h.Frames(30);
  }
  EXPECT_EQ(Gui()->tutorialNum, -1);
  ASSERT_EQ(Gui()->helpText[0], T(kDifficultyTitle));
  ASSERT_TRUE(h.gui().Press(Answer(0)));  // the easy level
  h.Frames(2);
  EXPECT_EQ(h.cont()->data.l, 0);
  EXPECT_FALSE(h.cont()->data.cl) << "the first choice of a new game is not the one change";
  // Read after the choice, so that it is the limit of the level now in force. The one percent
  // tolerance leaves room for what the needs lose in the frames.
  const double limit = h.cont()->CurrentDiff().limit;
  ASSERT_TRUE(h.cont()->data.states);
  const auto& states = *h.cont()->data.states;
  EXPECT_NEAR(states[0], limit, limit * 0.01);
  EXPECT_NEAR(states[2], limit * 0.5, limit * 0.01);
}

TEST(DifficultyQuestion, ARestartedTutorialOfAnOldGameDoesNotAskAgain) {
  auto h = GameHarness::Returning();
  h->cont()->RestartTutorial();
  h->Frames(30);
  // The guard stops after ten answers, so a tutorial that does not end fails the check below
  // instead of hanging.
  for (int guard = 0; guard < 10 && Gui()->tutorialNum != -1; ++guard) {
    ASSERT_TRUE(h->gui().Press(Answer(0)));
    h->Frames(30);
  }
  EXPECT_EQ(Gui()->tutorialNum, -1);
  EXPECT_EQ(Gui()->helpText[0], "");
}

}  // namespace
