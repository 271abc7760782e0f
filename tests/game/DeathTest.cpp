/*
 * Checks what happens when a need runs out: the death text, the event that keeps coming back, the
 * ways to revive, and the statistics window. A test starts from a small save, brings about the
 * death by the save or through DieInPlay, and calls the controller's revival methods. A successful
 * revival reloads the scene, so FinishRestart has to run before results are read, and the
 * controller is fetched anew afterwards. Texts are compared through their localization numbers.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Localization;

// A fixed clock keeps the time away, and with it the needs left at the start, the same on each
// run.
constexpr const char* kDeathNow = "2026-06-15 12:00:00";

// The needs are high enough to survive the default ten seconds away, and the 400 money makes half
// of it a plain 200.
json SavedGame() { return {{"states", {100000.0, 90000.0, 80000.0}}, {"money", 400}, {"l", 1}, {"allTime", 7200.0}}; }

std::unique_ptr<GameHarness> StartFromSave(const json& save, double secondsAgo = 10) {
  return fixtures::StartFromSave(save, secondsAgo, kDeathNow);
}

// Reads the text of event 8, whether or not a window is showing it.
std::string DeathText() { return GUIManager::use()->actionEvents[8].event.text; }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Kills the character in play, after the first half second of the scene.
void DieInPlay(GameHarness& h, int need) {
  // Ten frames of 0.1 s make one second, safely past the half second in which a revival is not
  // accepted.
  h.Frames(10, 0.1f);
  (*h.cont()->data.states)[size_t(need)] = 0;
  // The need is only set to zero above; this frame is what notices it and kills the character.
  h.Frames(1, 0.1f);
  ASSERT_TRUE(h.cont()->player->dead);
}

// Lets the revival restart run through the loading scene back into the room.
void FinishRestart(GameHarness& h) {
  // Frames of zero length let the scenes change without game time draining the needs. The limit of
  // 20 makes a restart that never comes fail instead of hanging.
  for (int i = 0; i < 20 && h.activeScene() == "Main"; ++i) h.Frames(1, 0.0f);
  ASSERT_NE(h.activeScene(), "Main") << "the revival restarts the game";
  // Being back in "Main" is not enough: the controller has to exist, which is tested before it is
  // used, and both it and the player must have finished loading.
  for (int i = 0; i < 20 && !(h.activeScene() == "Main" && h.cont() && h.cont()->loaded && h.cont()->player->IsLoaded);
       ++i)
    h.Frames(1, 0.0f);
  ASSERT_EQ(h.activeScene(), "Main");
}

TEST(Death, FoundAtStartTheTextTellsHowLongItLivedHowLongItIsDeadAndWhy) {
  json save = SavedGame();
  // Two days away are 172800 s, so after the second need has run out well over the 86400 s checked
  // below remain as time dead.
  save["states"] = {100000.0, 1200.0, 80000.0};  // cheerfulness runs out first
  auto h = StartFromSave(save, 2 * 86400);
  Cont* c = h->cont();
  ASSERT_TRUE(c->player->dead);
  EXPECT_EQ(c->deadReason, 1);
  const std::string text = DeathText();
  // rfind from position 0 can match only at the start, so this means "begins with".
  EXPECT_EQ(text.rfind(Localization::GetText(102) + " ", 0), 0u) << text;
  EXPECT_TRUE(Has(text, Localization::GetText(193))) << text;
  // The reason is named by text 14 plus the index of the need: 0 gives 14, 1 gives 15 and 2 gives
  // 16.
  EXPECT_TRUE(Has(text, Localization::GetText(265) + ": " + Localization::GetText(15))) << text;
  EXPECT_GT(c->data.deadTime, 86400);
  EXPECT_EQ(GUIManager::use()->helpText[0], Localization::GetText(2480)) << "the death event is shown";
  EXPECT_FALSE(c->data.autoMode);
}

TEST(Death, InPlayTheTextHasNoDeadTime) {
  auto h = StartFromSave(SavedGame());
  DieInPlay(*h, 0);
  const std::string text = DeathText();
  EXPECT_FALSE(Has(text, Localization::GetText(193))) << text;
  EXPECT_TRUE(Has(text, Localization::GetText(265) + ": " + Localization::GetText(14))) << text;
  EXPECT_EQ(h->cont()->player->cAction, 4) << "the death pose";
  // Answers of the revival event are set up with the death.
  auto& answers = GUIManager::use()->actionEvents[9].event.answer;
  // Message and number match the call Revil(1), the paid revival used further down.
  EXPECT_EQ(answers[1].message, "Revil");
  EXPECT_EQ(answers[1].messageNum, 1);
  EXPECT_EQ(answers[1].color.g, 1);
  EXPECT_TRUE(Has(answers[2].name, Localization::GetText(498)));
}

TEST(Death, TheDeathEventComesBackWhenClosed) {
  auto h = StartFromSave(SavedGame());
  DieInPlay(*h, 2);
  GUIManager* gui = GUIManager::use();
  // Closes the window; as the character is still dead, a single frame must bring the event back.
  gui->ForceResetText();
  h->Frames(1, 0.1f);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(2480));
}

TEST(Death, FreeRevivalsAreCountedAndCostNoMoney) {
  json save = SavedGame();
  save["revives"] = 2;
  auto h = StartFromSave(save);
  // Two rounds use up the two free revivals, leaving 1 and then 0.
  for (int left : {1, 0}) {
    DieInPlay(*h, 0);
    const int money = h->cont()->data.money;
    h->cont()->Revil(0);
    FinishRestart(*h);
    // The restart replaces the controller, so an older pointer must not be used here.
    Cont* c = h->cont();
    EXPECT_FALSE(c->player->dead);
    EXPECT_EQ(c->data.revives, left);
    EXPECT_EQ(c->data.r, 0);
    // It is 1 after both rounds, not 2 after the second.
    EXPECT_EQ(c->Revivals, 1);
    EXPECT_EQ(c->data.money, money) << "a free revival";
    // The needs come back at the difficulty's limit; the margin of 10 allows for a little drain
    // since then.
    for (double s : *c->data.states) EXPECT_NEAR(s, c->CurrentDiff().limit, 10);
    GUIManager* gui = GUIManager::use();
    EXPECT_EQ(gui->helpText[0], Localization::GetText(206));
    EXPECT_TRUE(Has(gui->helpText[1], Localization::GetText(209))) << gui->helpText[1];
  }
  // No free revival left: the ways to revive are offered, and the paid one takes half.
  DieInPlay(*h, 0);
  // With no free revival left this call only opens the choice and starts no restart, so `r` stays
  // 0.
  h->cont()->Revil(0);
  EXPECT_EQ(GUIManager::use()->helpText[0], Localization::GetText(2490));
  EXPECT_EQ(h->cont()->data.r, 0);
  const int money = h->cont()->data.money;
  h->cont()->Revil(1);
  FinishRestart(*h);
  h->Frames(60, 0.1f);  // the spending is counted down
  // Integer division rounds the price down, so an odd sum leaves the player the larger half: of
  // 401, 200 would be taken and 201 kept.
  EXPECT_EQ(h->cont()->data.money, money - money / 2);
  EXPECT_FALSE(Has(GUIManager::use()->helpText[1], Localization::GetText(209)));
}

TEST(Death, AnAnswerInTheFirstHalfSecondDoesNotRestart) {
  json save = SavedGame();
  save["states"] = {0.0, 90000.0, 80000.0};
  save["revives"] = 1;
  auto h = StartFromSave(save);
  ASSERT_TRUE(h->cont()->player->dead);
  // Called with no frames run first, unlike after DieInPlay. Although a free revival is there, the
  // choice is shown instead of a restart.
  h->cont()->Revil(0);
  EXPECT_EQ(h->cont()->data.r, 0);
  EXPECT_EQ(GUIManager::use()->helpText[0], Localization::GetText(2490));
}

TEST(Death, RevivalWithTwoPillsIsRefused) {
  json save = SavedGame();
  save["nootrop"] = 2;
  auto h = StartFromSave(save);
  DieInPlay(*h, 1);
  // Three pills are needed. A refusal must change nothing: the two pills stay, no restart is asked
  // for and the character stays dead.
  h->cont()->RevilWithNootrop();
  Cont* c = h->cont();
  EXPECT_EQ(GUIManager::use()->helpText[0], Localization::GetText(2440));
  EXPECT_EQ(c->data.nootrop, 2);
  EXPECT_EQ(c->data.r, 0);
  EXPECT_TRUE(c->player->dead);
}

TEST(Death, RevivalWithThreePillsTakesThemAndHalfTheMoney) {
  json save = SavedGame();
  save["nootrop"] = 3;
  auto h = StartFromSave(save);
  DieInPlay(*h, 1);
  h->cont()->RevilWithNootrop();
  FinishRestart(*h);
  // Six seconds of play, because the 200 spent is counted down over time and not taken at once.
  h->Frames(60, 0.1f);
  Cont* c = h->cont();
  EXPECT_FALSE(c->player->dead);
  EXPECT_EQ(c->data.nootrop, 0);
  EXPECT_EQ(c->data.money, 200);
}

TEST(Death, KilledActionNamesTheNeedInLowerCase) {
  auto h = StartFromSave(SavedGame());
  h->cont()->KilledAction(2);
  const std::string body = GUIManager::use()->helpText[1];
  EXPECT_TRUE(Has(body, Cont::ToLower(Localization::GetText(16)))) << body;
  EXPECT_EQ(Cont::ToLower("Mood"), "mood");
  // In UTF-8 the capital here is D0 A1 and its small letter D1 81, so both bytes change, while in
  // the next check D0 91 becomes D0 B1 and the first byte stays. The two cover both halves of the
  // alphabet.
  EXPECT_EQ(Cont::ToLower("\xD0\xA1\xD1\x8B\xD1\x82\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C"),  // Сытость
            "\xD1\x81\xD1\x8B\xD1\x82\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C");
  EXPECT_EQ(Cont::ToLower("\xD0\x91\xD0\xBE"), "\xD0\xB1\xD0\xBE");  // Бо -> бо
  EXPECT_EQ(Cont::ToLower(""), "");
}

// ---------------------------------------------------------------------------------------
// Statistics

struct HeightCase {
  const char* what;
  // Merged over the saved game key by key, so a key given here replaces the whole value of the
  // same name.
  json extra;
  int revivals;
  int height;
};

class StatHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(StatHeight, GrowsWithEveryLineShown) {
  json save = SavedGame();
  save.update(GetParam().extra);
  auto h = StartFromSave(save);
  h->cont()->Revivals = GetParam().revivals;
  EXPECT_EQ(h->cont()->StatHeight(), GetParam().height);
}

// Only the first two of the four are set. Their times lie on either side of the 43200 s limit for
// red: 5000 is below it and 90000 above.
json TwoFedPets() {
  return {{"a", {{{"s", true}}, {{"s", true}}, {{"s", false}}, {{"s", false}}}},
          {"aTimes", {5000.0, 90000.0, 0.0, 0.0}}};
}

// The height is not one step per entry: two fed pets together raise it from 3 to 4, and a revival
// on top makes 5. A pet whose time is 0 adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatHeight,
    ::testing::Values(HeightCase{"Nothing", json::object(), 0, 3}, HeightCase{"TwoFedPets", TwoFedPets(), 0, 4},
                      HeightCase{"TwoFedPetsAndARevival", TwoFedPets(), 1, 5},
                      HeightCase{"AStarvedPet", {{"a", {{{"s", true}}}}, {"aTimes", {0.0, 0.0, 0.0, 0.0}}}, 0, 3}),
    [](const auto& tc) { return std::string(tc.param.what); });

TEST(Statistics, APetShortOfFoodIsRedAndOnePlayedWithShowsHalfItsTime) {
  json save = SavedGame();
  save.update(TwoFedPets());
  auto h = StartFromSave(save);
  Cont* c = h->cont();
  std::string text = c->StatText();
  // The colour tag opens before the line break, so the break belongs inside the expected text.
  EXPECT_TRUE(Has(text, "<color=red>" + Cont::nl + Localization::GetText(495))) << text;
  EXPECT_FALSE(Has(text, "<color=red>" + Cont::nl + Localization::GetText(496))) << text;
  EXPECT_EQ(text.rfind(Localization::GetText(99) + " " + c->data.name + Cont::nl, 0), 0u);
  // The dog being played with eats twice as fast: 25 hours left show as 12.5, not red.
  c->player->animal = 2;
  // 90000 s halved is 45000 s, still above the 43200 s limit, so the line stays uncoloured.
  text = c->StatText();
  EXPECT_TRUE(Has(text, c->OtherStat(true, (*c->data.aTimes)[1], Localization::GetText(496), true, true))) << text;
  EXPECT_FALSE(Has(text, "<color=red>" + Cont::nl + Localization::GetText(496))) << text;
  // The limit is exclusive: exactly twelve hours is no longer red.
  EXPECT_EQ(Cont::RedStat("x", 43199), "<color=red>x</color>");
  EXPECT_EQ(Cont::RedStat("x", 43200), "x");
  EXPECT_EQ(c->OtherStat(false, 5000, "n", false, true), "");
  EXPECT_EQ(c->OtherStat(true, 0, "n", false, true), "");
}

TEST(Statistics, TheWindowShowsTheTextWithItsTitleAndHeight) {
  auto h = StartFromSave(SavedGame());
  Cont* c = h->cont();
  c->Revivals = 2;
  c->Stat();
  GUIManager* gui = GUIManager::use();
  EXPECT_EQ(gui->helpText[0], Localization::GetText(90));
  EXPECT_TRUE(Has(gui->helpText[1], Localization::GetText(713) + ": 2"));
  // Without pets even two revivals leave the window at its smallest size of 3.
  EXPECT_EQ(gui->windowSize, 3);
}

}  // namespace
