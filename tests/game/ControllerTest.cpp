/*
 * Plays the game through a harness and checks how the controller reads a save, catches up on the
 * time away, freezes, pauses, ticks its timers and writes the save back. A test starts a new game,
 * or builds JSON and has ControllerStartFromSave date it some seconds before one constant moment.
 * State then moves as frames are run by hand, and is read from the live data or parsed back from
 * the text stored under "pl". Order matters: a quit in the first half second saves nothing, so
 * tests that expect a save on quitting let the game run on first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;

// The month counts as well as the time: the freeze test below expects June, 6, to be remembered in
// the save.
constexpr const char* kControllerNow = "2026-06-15 12:00:00";

// Starts a game whose save was written `secondsAgo` before kControllerNow.
std::unique_ptr<GameHarness> ControllerStartFromSave(const json& save, double secondsAgo) {
  return fixtures::StartFromSave(save, secondsAgo, kControllerNow);
}

// Money and nootrop differ from a new game's 50 and 1, so a test can tell that the save was really
// read. Tests add the fields they are about.
json SavedStates() { return {{"states", {100000.0, 90000.0, 80000.0}}, {"money", 400}, {"nootrop", 2}}; }

TEST(ControllerStart, ANewGameHasItsStartingValuesAndNoCatchUp) {
  GameHarness h;
  h.StartGame();
  ASSERT_EQ(h.activeScene(), "Main");
  quillow::Cont* c = h.cont();
  EXPECT_TRUE(c->loaded);
  // True when the game began without a readable save; later tests use it to tell a new game from a
  // restored one.
  EXPECT_TRUE(c->firstLoaded);
  EXPECT_EQ(c->data.money, 50);
  EXPECT_EQ(c->data.nootrop, 1);
  EXPECT_EQ(c->data.name, "Quillow");
  EXPECT_EQ(h.clock()->diffInSeconds, 0);
  // Items that are always owned, and arrays fitted to the content.
  for (int group : {3, 6, 7}) EXPECT_TRUE((*(*c->data.shop)[size_t(group)].items)[0].s) << group;
  EXPECT_EQ(c->data.shop->size(), c->pc->item.size());
  EXPECT_EQ(c->data.lampStat->size(), 2u);
  EXPECT_EQ(c->data.aTimes->size(), c->animals.size());
}

TEST(ControllerStart, ASavedGameIsReadAndItsGroupNamesComeFromTheScene) {
  json save = SavedStates();
  // A stale group: its name differs from the scene's, and it has an item in use although its item
  // list is empty.
  save["shop"] = {{{"name", "old name"}, {"cUse", 2}, {"items", json::array()}}};
  auto h = ControllerStartFromSave(save, 10);
  quillow::Cont* c = h->cont();
  EXPECT_FALSE(c->firstLoaded);
  EXPECT_EQ(c->data.money, 400);
  EXPECT_EQ((*c->data.shop)[0].name, "Pillows");
  EXPECT_EQ((*c->data.shop)[0].cUse, 0) << "a pillow in use that is not owned is taken off";
  EXPECT_EQ(h->clock()->diffInSeconds, 10);
}

// All three are seconds. The expected value is orderLeft minus away, cut to whole seconds and held
// between 0 and 600: 2400 - 1500 = 900 gives 600, 500.9 - 100 = 400.9 gives 400, and 1200 - 1500
// gives 0.
struct FoodCase {
  double orderLeft;
  double away;
  double expected;
};

class FoodOrderCatchUp : public ::testing::TestWithParam<FoodCase> {};

TEST_P(FoodOrderCatchUp, TheOrderLosesTheTimeAwayAndWaitsAtMostTenMinutes) {
  json save = SavedStates();
  save["eat"] = {{"s", false}, {"o", true}, {"t", GetParam().orderLeft}};
  auto h = ControllerStartFromSave(save, GetParam().away);
  // The exact comparison works as long as no counted time passes between the catch-up and this
  // read.
  EXPECT_DOUBLE_EQ(h->cont()->data.eat->t, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoodOrderCatchUp,
                         ::testing::Values(FoodCase{1200, 1500, 0},      // 20 minutes left, 25 away
                                           FoodCase{2400, 1500, 600},    // 40 minutes left: capped at 10
                                           FoodCase{700.7, 60, 600},     // whole seconds, then capped
                                           FoodCase{500.9, 100, 400}));  // whole seconds of what is left

TEST(ControllerCatchUp, TimersOfTheSaveLoseTheTimeAway) {
  json save = SavedStates();
  save["mask"] = {{"c", 1}, {"t", 500.0}};
  save["brokenInternet"] = 1000.0;
  save["lastEventTime"] = 5.0;
  save["action"] = 3;
  // The timers are indexed from zero but cUse counts from one, so cUse 1 below adds the 200
  // seconds to entry 0: 10 + 200 = 210.
  save["pillowTimer"] = {10.0, 0.0, 0.0, 0.0};
  save["shop"] = {{{"name", "Pillows"},
                   {"cUse", 1},
                   {"items", {{{"s", true}, {"o", false}, {"t", 0.0}}, {{"s", false}, {"o", true}, {"t", 99999.0}}}}}};
  auto h = ControllerStartFromSave(save, 200);
  const auto& d = h->cont()->data;
  // The mask simply loses the time away, 500 - 200 = 300. The internet outage ends up at 300 too,
  // although 1000 - 200 would be 800, so more than the time away comes off it.
  EXPECT_FLOAT_EQ(d.mask->t, 300);
  EXPECT_FLOAT_EQ(d.brokenInternet, 300);
  EXPECT_FLOAT_EQ(d.lastEventTime, 205);
  EXPECT_DOUBLE_EQ((*d.pillowTimer)[0], 210) << "the character slept on the pillow all the while";
  EXPECT_DOUBLE_EQ((*(*d.shop)[0].items)[1].t, 3600) << "an order waits at most its category's lead time";
}

TEST(ControllerCatchUp, ALoanThatFellDueWhileAwayIsSettledOnTheFirstFrame) {
  json save = SavedStates();
  save["loan"] = {{"num", 1}, {"t", 100.0}};
  // Were the loan not settled, 200 seconds away would bring this to 205, so the 0 expected below
  // shows the reset.
  save["lastEventTime"] = 5.0;
  // The day's tasks are there already: no task is drawn before the loan's outcome.
  save["tasks"] = json::array({{{"num", 1}}, {{"num", 2}}, {{"num", 3}}});
  auto h = ControllerStartFromSave(save, 200);
  const auto& d = h->cont()->data;
  // 100 - 200 is below zero; the timer stops at 0.
  EXPECT_FLOAT_EQ(d.loan->t, 0);
  EXPECT_TRUE(h->cont()->loanEnd);
  EXPECT_FLOAT_EQ(d.lastEventTime, 0) << "settling the loan counts as an event";
}

TEST(ControllerCatchUp, ThreeWeeksAwayCountNothingAndCostHalfTheMoney) {
  json save = SavedStates();
  save["eat"] = {{"s", false}, {"o", true}, {"t", 300.0}};
  save["lastEventTime"] = 5.0;
  // Past two weeks the clock reports no time away at all, so the food order and the event timer
  // keep their saved values.
  auto h = ControllerStartFromSave(save, 21 * 86400);
  EXPECT_TRUE(h->clock()->twoWeeksReset);
  EXPECT_EQ(h->clock()->diffInSeconds, 0);
  EXPECT_DOUBLE_EQ(h->cont()->data.eat->t, 300);
  EXPECT_FLOAT_EQ(h->cont()->data.lastEventTime, 5);
  // Half of 400 is not taken at the start but counted off frame by frame, so the total has to be
  // read after enough frames.
  h->Frames(100);
  EXPECT_EQ(h->cont()->data.money, 200) << "taken in counted steps over the frames";
}

// One way to set the money counter going, from a saved 1000: three weeks away or a clock set back
// two hours halves it to 500, and an income of 300 makes it 1300.
struct CountedMoneyCase {
  const char* what;
  double secondsAgo;  // negative: the clock was set back
  int income;         // money given by hand once the game runs
  int money;          // what is left once the counting ends
};

class CountedMoney : public ::testing::TestWithParam<CountedMoneyCase> {};

// Money counted up or down is in the stored save as soon as the counter stops, so that a
// crash right after it cannot undo it.
TEST_P(CountedMoney, IsSavedWhenTheCountingEnds) {
  const CountedMoneyCase k = GetParam();
  json save = SavedStates();
  save["money"] = 1000;
  auto h = ControllerStartFromSave(save, k.secondsAgo);
  quillow::Cont* c = h->cont();
  // A purchase at a negative price pays the player: Purchase(-300) adds 300. The other cases skip
  // this, as their counting comes from the start itself.
  if (k.income != 0) ASSERT_TRUE(c->Purchase(-k.income));
  // Both conditions are needed, the right total and nothing left to count. The limit of 600 frames
  // turns a counter that never finishes into a failed assertion instead of an endless loop.
  for (int frame = 0; frame < 600 && (c->data.money != k.money || c->cPurchase != 0); ++frame) h->Frames(1);
  ASSERT_EQ(c->data.money, k.money);
  ASSERT_EQ(c->cPurchase, 0);
  h->Frames(1);  // the counter looks once more at the end of the frame and stops
  // A save without the key yields -1, which fails the comparison rather than throwing.
  EXPECT_EQ(json::parse(h->Setting("pl")).value("money", -1), k.money);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountedMoney,
                         ::testing::Values(CountedMoneyCase{"threeWeeksAway", 21 * 86400, 0, 500},
                                           CountedMoneyCase{"clockSetBackTwoHours", -7200, 0, 500},
                                           CountedMoneyCase{"anIncome", 10, 300, 1300}),
                         [](const auto& tc) { return std::string(tc.param.what); });

TEST(ControllerFreeze, APendingFreezeCountsNoTimeAndASecondOneWaitsForNextMonth) {
  json save = SavedStates();
  save["fr"] = true;
  save["eat"] = {{"s", false}, {"o", true}, {"t", 300.0}};
  auto h = ControllerStartFromSave(save, 5 * 86400);
  ASSERT_EQ(h->activeScene(), "FreezeScene");
  ASSERT_TRUE(h->gui().Press("Continue"));
  // Frames of zero length let the scene change go through without any time passing, so the order
  // below can still be exactly 300.
  h->Frames(3, 0.0f);
  ASSERT_EQ(h->activeScene(), "Main");
  quillow::Cont* c = h->cont();
  EXPECT_FALSE(c->data.fr);
  EXPECT_EQ(c->data.frM, 6);
  EXPECT_EQ(h->clock()->diffInSeconds, 0);
  EXPECT_DOUBLE_EQ(c->data.eat->t, 300);
  EXPECT_NE(h->Setting("pl").find("\"fr\":false"), std::string::npos) << "the start saved the thawed game";
  EXPECT_FALSE(c->IsFreezeAvailable());
  h->Frames(60);
  c->Freeze();
  h->Frames(5);
  EXPECT_EQ(h->activeScene(), "Main") << "refused: the game was frozen this month";
}

TEST(ControllerFreeze, FreezingSavesAndShowsTheFreezeSceneUntilTheButton) {
  GameHarness h;
  h.StartGame();
  h.Frames(60);
  h.cont()->Freeze();
  h.Frames(3);
  EXPECT_EQ(h.activeScene(), "FreezeScene");
  EXPECT_NE(h.Setting("pl").find("\"fr\":true"), std::string::npos);
  h.Restart(3 * 86400);
  EXPECT_EQ(h.activeScene(), "FreezeScene") << "a frozen game opens on the freeze screen";
  ASSERT_TRUE(h.gui().Press("Continue"));
  h.Frames(4);
  ASSERT_EQ(h.activeScene(), "Main");
  h.Frames(1);
  // The three days spent frozen are not counted as time away.
  EXPECT_EQ(h.clock()->diffInSeconds, 0);
  EXPECT_FALSE(h.cont()->data.fr);
}

TEST(ControllerPause, ShortPausesGoOnAndLongOnesRestartTheGame) {
  GameHarness h;
  h.StartGame();
  h.Frames(120);
  // The limit lies somewhere between the 20 seconds here, which play on, and the 31 below, which
  // restart the game.
  h.AwayFor(20);
  h.Frames(3);
  EXPECT_EQ(h.activeScene(), "Main");
  EXPECT_EQ(h.CountLogged("the game restarts"), 0);
  h.AwayFor(31);
  h.Frames(1);
  EXPECT_EQ(h.activeScene(), "Loading") << "the game goes back through the first scene";
  h.Frames(5);  // the loading scene waits for the worn content on the way
  EXPECT_EQ(h.activeScene(), "Main");
  EXPECT_EQ(h.CountLogged("the game restarts"), 1);
}

TEST(ControllerSave, SeveralExitTriggersInOneFrameSaveOnce) {
  GameHarness h;
  h.StartGame();
  h.Frames(60);
  // Taken as a baseline, because the start may already have committed settings.
  int before = h.engine().settings().commits();
  h.Quit();  // quit, then the scene unloads and the controller is disabled: one save
  EXPECT_EQ(h.engine().settings().commits(), before + 1);
}

TEST(ControllerSave, APauseSavesAndAQuitInTheSameFrameSavesAgain) {
  GameHarness h;
  h.StartGame();
  h.Frames(60);
  int before = h.engine().settings().commits();
  h.Pause();
  h.Quit();
  // The pause's save does not stand in for the quit's, whereas the triggers within a single quit
  // share one.
  EXPECT_EQ(h.engine().settings().commits(), before + 2);
}

TEST(ControllerSave, NothingIsSavedInTheFirstHalfSecond) {
  GameHarness h;
  h.StartGame();
  int before = h.engine().settings().commits();
  h.Quit();
  EXPECT_EQ(h.engine().settings().commits(), before);
}

TEST(ControllerSave, TheSaveIsWholeNumbersWithTheDateAndSurvivesARestart) {
  GameHarness h;
  h.StartGame();
  // Ten seconds of play leave fractions in the needs, so the whole numbers found below come from
  // rounding on save.
  h.Run(10.0);
  h.Restart(60);
  json saved = json::parse(h.Setting("pl"));
  for (auto& s : saved["states"]) EXPECT_EQ(s.get<double>(), std::nearbyint(s.get<double>()));
  EXPECT_EQ(saved["money"], 50);
  // Indexing a non-const json inserts null for a missing key, so comparing with nullptr shows that
  // the save has no version.
  EXPECT_EQ(saved["version"], nullptr) << "the version lives beside the save, not in it";
  EXPECT_EQ(h.Setting("version"), QUILLOW_VERSION);
  EXPECT_EQ(h.clock()->diffInSeconds, 60);
  EXPECT_FALSE(h.cont()->firstLoaded);
}

TEST(ControllerSave, AnUnreadableSaveIsKeptApartBeforeANewGameOverwritesIt) {
  GameHarness h;
  h.Store("pl", "money: 400, states: broken");
  h.StartGame();
  EXPECT_TRUE(h.cont()->firstLoaded);
  EXPECT_EQ(h.Setting("pl.unreadable.undated"), "money: 400, states: broken");
  EXPECT_TRUE(h.Logged("pl.unreadable.undated"));
  // Running past the first half second lets the restart store the new game over the broken text;
  // the copy has to outlast that.
  h.Frames(60);
  h.Restart();
  EXPECT_EQ(h.Setting("pl.unreadable.undated"), "money: 400, states: broken");
  EXPECT_TRUE(quillow::Cont::CheckJson(h.Setting("pl")));
}

TEST(ControllerSave, KeysOfOtherVersionsSurviveASave) {
  json save = SavedStates();
  // One unknown key at the top level and one inside a known object: saving has to merge at both
  // depths, not rebuild the objects from the known fields.
  save["futureThing"] = {{"level", 3}};
  save["mask"] = {{"c", 1}, {"t", 0.0}, {"colour", "blue"}};
  auto h = ControllerStartFromSave(save, 1);
  h->Frames(60);
  h->cont()->Save();
  json saved = json::parse(h->Setting("pl"));
  EXPECT_EQ(saved["futureThing"]["level"], 3);
  EXPECT_EQ(saved["mask"]["colour"], "blue");
  EXPECT_EQ(saved["mask"]["c"], 1);
}

// The text uses the long keys stat, order and timer where other saves here have s, o and t.
TEST(ControllerSave, LegacyKeysAndTheOldCatFlagAreRead) {
  std::string text =
      R"({"states":[1000.0,1000.0,1000.0],"eat":{"stat":true,"order":false,"timer":0.0},"money":7,"cat":true})";
  GameHarness h;
  h.Store("pl", text);
  h.StartGame();
  const auto& d = h.cont()->data;
  EXPECT_TRUE(d.eat->s);
  EXPECT_TRUE((*d.a)[0].s);
  EXPECT_EQ((*d.a)[0].name, "Cat");
  EXPECT_FALSE((*(*d.a)[0].skins)[0]) << "the looks were fitted before the old flag made the cat owned";
  EXPECT_TRUE(h.Logged("Cat Restored"));
}

TEST(ControllerTick, TimersMoveTowardsZeroAndStopThere) {
  json save = SavedStates();
  save["speedTime"] = 1.0;
  save["mask"] = {{"c", 1}, {"t", 0.5}};
  save["eat"] = {{"s", false}, {"o", true}, {"t", 2.0}};
  auto h = ControllerStartFromSave(save, 0);
  // After 1.5 seconds the first two timers would stand at -0.5 and -1.0 but must read exactly 0,
  // while the order keeps 2.0 - 1.5 = 0.5. The tolerance on tTime is just over one frame of 0.1.
  h->Run(1.5, 0.1f);
  const auto& d = h->cont()->data;
  EXPECT_FLOAT_EQ(d.speedTime, 0);
  EXPECT_FLOAT_EQ(d.mask->t, 0);
  EXPECT_NEAR(d.eat->t, 0.5, 1e-4);
  EXPECT_NEAR(d.tTime, 1.5, 0.11);
}

TEST(ControllerTick, SleepingOnAPillowMakesItMoreComfortable) {
  json save = SavedStates();
  save["pillowTimer"] = {0.0, 0.0, 0.0, 0.0};
  save["shop"] = {{{"name", "Pillows"}, {"cUse", 2}, {"items", {{{"s", false}}, {{"s", true}}}}}};
  auto h = ControllerStartFromSave(save, 0);
  // Action 3 is sleeping. With cUse 2 the time goes to entry 1 and entry 0 stays untouched.
  h->cont()->player->cAction2 = 3;
  h->Run(2.0, 0.1f);
  EXPECT_NEAR((*h->cont()->data.pillowTimer)[1], 2.0, 0.11);
  EXPECT_DOUBLE_EQ((*h->cont()->data.pillowTimer)[0], 0);
}

TEST(ControllerOperations, CheatsKillAndTheClockShift) {
  GameHarness h;
  h.StartGame();
  h.Frames(60);
  engine::GameObject* cont = engine::GameObject::Find("Cont");
  cont->SendMessage("MoneyCheat");
  cont->SendMessage("NootropCheat");
  EXPECT_EQ(h.cont()->data.money, 550);
  EXPECT_EQ(h.cont()->data.nootrop, 2);
  cont->SendMessage("PlusTimeCheat", 600);
  h.Frames(6);
  ASSERT_EQ(h.activeScene(), "Main");
  EXPECT_NEAR(h.clock()->diffInSeconds, 600, 2) << "the next start counts the shifted time as away";
  EXPECT_EQ(h.cont()->data.money, 550);
  h.Frames(60);
  // Looked up again because the clock shift has taken the game through a new start, and the
  // earlier pointer may belong to the old scene.
  engine::GameObject::Find("Cont")->SendMessage("Kill");
  h.Frames(4);
  EXPECT_DOUBLE_EQ((*h.cont()->data.states)[0], 0);
}

TEST(ControllerLifecycle, TheGameStartsAndStopsManyTimesInOneProcess) {
  for (int i = 0; i < 15; ++i) {
    GameHarness h(GameOptions{.seed = uint32_t(i)});
    h.StartGame();
    h.Frames(40);
    ASSERT_TRUE(h.cont()->firstLoaded) << "run " << i << " saw an earlier run's save";
    ASSERT_EQ(h.cont()->data.money, 50);
  }
  // The last harness went out of scope with the loop, so both static pointers must have been
  // cleared by its teardown.
  EXPECT_EQ(quillow::Cont::use(), nullptr);
  EXPECT_EQ(quillow::TimeCont::use, nullptr);
}

TEST(ControllerLifecycle, ASecondGameOnTheSameDataFolderIsRefused) {
  GameHarness first;
  // The first game holds the folder for as long as it lives; the second is turned away in its
  // constructor, before any StartGame.
  EXPECT_THROW(GameHarness(GameOptions{.dataDir = first.dataDir()}), engine::FolderLockedError);
}

}  // namespace
