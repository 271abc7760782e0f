// The small goods as a player meets them: masks, toilet paper and the toilet, water, spice,
// coffee and the trash, each bought, used and felt in the needs.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/device/AdCont.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/room/Trash.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Localization;
using quillow::Player;
using quillow::Trash;

// The clock is pinned to this moment, so the time since the save is an exact number and results
// don't depend on the day the tests run.
constexpr const char* kConsumablesNow = "2026-06-15 12:00:00";
constexpr double kLimit = 172800;  // the easy level's need limit
// One percent is 1728, and tolerances are given in it: 2 * kPercent allows 3456 either way, which
// covers the natural fall of a need during the frames a test plays.
constexpr double kPercent = kLimit / 100;
// Places of the needs in both data.states and the player's states. The two arrays share one order,
// so a single index serves Need and Rate.
constexpr int kMood = 2, kFull = 0;
// The value of the player's cAction once the character is at the desk. The water test compares
// against it to prove that the walk took place before the drink.
constexpr int kConsumablesDesk = 2;

using quillow::T;
// Looks the manager up on each call instead of keeping a reference, since each test builds a game
// of its own. It dereferences the result, so a game must be running.
GUIManager& Gui() { return *GUIManager::use(); }

// A game saved a second before kConsumablesNow with these fields over needs at three quarters, run
// past the moment at start when poses are taken at once.
std::unique_ptr<GameHarness> ConsumablesStartFromSave(json save = json::object(), uint32_t seed = 1) {
  // The level is forced, because kLimit and all amounts derived from it hold for this level alone.
  // The fields below are filled in only when the caller left them out, so a test can start with
  // its own needs or money.
  save["l"] = 0;
  // Three quarters is 129600. That leaves exactly 25 percent, 43200, up to the limit, so the lift
  // from a mask fits in whole and isn't cut off at the top.
  if (!save.contains("states")) save["states"] = {0.75 * kLimit, 0.75 * kLimit, 0.75 * kLimit};
  if (!save.contains("money")) save["money"] = 1000;
  return fixtures::StartSettled(save, 1, kConsumablesNow, seed);
}

Player& ConsumablesP(GameHarness& h) { return *h.cont()->player; }
// The amount left in a need, read from the save data. It falls a little with each frame, so tests
// take it right before the action they measure.
double Need(GameHarness& h, int i) { return (*h.cont()->data.states)[size_t(i)]; }
// How fast a need falls, as the player currently has it. It is refreshed while frames run, so a
// test that writes a save field directly must play a frame or two before reading it.
float Rate(GameHarness& h, int i) { return ConsumablesP(h).states[size_t(i)].coof; }

// ---------------------------------------------------------------------------------------
// Masks

struct MaskCase {
  // One row per outcome of UseMask. count and time are the stock and the protection before the
  // call, countAfter the stock expected afterwards.
  const char* what;
  int count, countAfter;
  float time;
  bool used;  // a new mask went on
};

class UseMask : public ::testing::TestWithParam<MaskCase> {};

// Three outcomes share one body. A used mask costs one from the stock and restarts the timer, an
// empty stock stays silent, and a mask already on is refused without touching the stock.
TEST_P(UseMask, PutsOnAMaskOnlyWhenThereIsOneAndNoneIsOn) {
  const MaskCase c = GetParam();
  auto h = ConsumablesStartFromSave({{"mask", {{"c", c.count}, {"t", c.time}}}});
  const double mood = Need(*h, kMood);
  // Empties the help window first, so any text found later was put there by UseMask and not by the
  // start of the game.
  Gui().ForceResetText();
  h->cont()->UseMask();
  h->Frames(40, 1.0f / 60);
  const auto& mask = *h->cont()->data.mask;
  EXPECT_EQ(mask.c, c.countAfter);
  if (c.used) {
    // A new mask gives 86400. The 40 frames above take about 0.67 off, leaving 86399.33, so the
    // bound sits one below the full time.
    EXPECT_GT(mask.t, 86400 - 1);
    EXPECT_EQ(Gui().helpText[1], T(512));
    EXPECT_NEAR(Need(*h, kMood) - mood, 25 * kPercent, 2 * kPercent) << "a mask lifts the mood";
  } else if (c.count == 0) {
    EXPECT_EQ(Gui().helpText[0], "") << "no mask, no word: the offer sells them";
    EXPECT_FLOAT_EQ(mask.t, 0);
  } else {
    // Refused with the protection still left.
    EXPECT_EQ(Gui().helpText[1].rfind(T(511) + "\n" + T(17) + " ", 0), 0u) << Gui().helpText[1];
    // Only the first three characters of the timer are compared. The text was made when the mask
    // was refused, and mask.t has run on for 40 frames since, so the later digits may differ.
    EXPECT_NE(Gui().helpText[1].find(Localization::use()->TextTimer(mask.t, true, true).substr(0, 3)),
              std::string::npos);
    // The need keeps falling while the frames play, so the difference is normally slightly
    // negative. Anything from 1 upwards would mean the refused mask had still given its lift.
    EXPECT_LT(Need(*h, kMood) - mood, 1) << "nothing lifts the mood";
  }
}

// The rows reach the three branches of the test in turn. The last has stock as well as time left,
// so only the running protection can be the cause of the refusal.
INSTANTIATE_TEST_SUITE_P(Cases, UseMask,
                         ::testing::Values(MaskCase{"none in stock", 0, 0, 0, false},
                                           MaskCase{"one in stock", 3, 2, 0, true},
                                           MaskCase{"one already on", 3, 3, 5000, false}));

TEST(Mask, RunsDownEveryFrameAndShowsOnTheFaceWhileOn) {
  auto h = ConsumablesStartFromSave({{"mask", {{"c", 3}, {"t", 0}}}});
  EXPECT_FALSE(ConsumablesP(*h).maskStat);
  h->cont()->UseMask();
  // maskStat follows the saved time during the frames and is not set by the call itself, hence the
  // two frames before it is read.
  h->Frames(2, 1.0f / 60);
  EXPECT_TRUE(ConsumablesP(*h).maskStat) << "the mask is on the face";
  const float t = h->cont()->data.mask->t;
  // Run takes seconds and a step, Frames a number of frames and a step. This plays ten seconds in
  // steps of 0.1, so the time must drop by about ten.
  h->Run(10, 0.1f);
  EXPECT_NEAR(h->cont()->data.mask->t, t - 10, 0.5);
  // Less than a single step of 0.1, so the very first frame would carry the time to -0.05 if it
  // were not held at zero.
  h->cont()->data.mask->t = 0.05f;
  h->Frames(10, 0.1f);
  EXPECT_FLOAT_EQ(h->cont()->data.mask->t, 0) << "never below zero";
  EXPECT_FALSE(ConsumablesP(*h).maskStat) << "and off the face when it has run out";
}

TEST(Mask, TheTimeAwayIsTakenOffAtStart) {
  struct Case {
    float t;
    double away;
    float after;
  };
  // The time away is subtracted first and the result held between 0 and a full day: 5000 - 2000
  // gives 3000, 5000 - 9000 gives 0 instead of -4000, and 200000 - 1000 is cut to 86400.
  for (const Case c : {Case{5000, 2000, 3000}, Case{5000, 9000, 0}, Case{200000, 1000, 86400}}) {
    SCOPED_TRACE(c.t);
    json save = {{"l", 0}, {"states", {kLimit, kLimit, kLimit}}, {"mask", {{"c", 1}, {"t", c.t}}}};
    // Goes to the fixture directly, because ConsumablesStartFromSave pins the time away to one
    // second. The tolerance of 2 below takes up the time that passes during the start.
    auto h = fixtures::StartFromSave(save, c.away, kConsumablesNow);
    EXPECT_NEAR(h->cont()->data.mask->t, c.after, 2);
  }
}

TEST(Mask, SoftensTheMoodLossOfAVisitorsAnswer) {
  // The same rude answer with and without a mask on.
  for (float maskTime : {0.0f, 5000.0f}) {
    SCOPED_TRACE(maskTime);
    auto h = ConsumablesStartFromSave({{"mask", {{"c", 1}, {"t", maskTime}}}});
    const double mood = Need(*h, kMood);
    quillow::ChildEvent rude;
    rude.minusMoodPercent = 20;
    rude.doorEffect = true;
    // The visitor's words are put up before the event starts, as the mask's remark T(513) is
    // looked for in the body of the window they occupy.
    Gui().SetText("A visitor", "Rude words");
    quillow::EventsCont::use()->ChildEventStart(rude);
    h->Frames(60, 1.0f / 60);
    const double lost = mood - Need(*h, kMood);
    // The loss is a share of the mood at that moment, not of the limit. From about 129600, a 20
    // percent answer costs about 25920 without a mask and 19440 with one.
    EXPECT_NEAR(lost, mood * (maskTime > 0 ? 0.15 : 0.20), 2 * kPercent);
    // Compares two truth values, so the remark has to be there with a mask on and has to be absent
    // without one.
    EXPECT_EQ(Gui().helpText[1].find(T(513)) != std::string::npos, maskTime > 0) << Gui().helpText[1];
  }
}

// ---------------------------------------------------------------------------------------
// Buying

struct BuyCase {
  // message is the name of the handler sent to the controller's object. stock reads the one count
  // that this purchase changes, which lets a single test body serve all three goods.
  const char* message;
  int price;
  int (*stock)(const Cont&);
  int units;
};

// The mask record can be absent from a save, and that counts as no masks. Paper and water are
// plain numbers and need no such check.
int Masks(const Cont& c) { return c.data.mask ? c.data.mask->c : 0; }
int Paper(const Cont& c) { return c.data.tp; }
int Water(const Cont& c) { return c.data.waterCount; }

class Buying : public ::testing::TestWithParam<BuyCase> {};

// Each purchase is tried one coin short and with seven coins to spare. The odd remainder shows
// that the price was taken exactly once: 257 less 250 leaves 7.
TEST_P(Buying, PaysOnceAndStocksUpOrRefusesWithoutMoney) {
  const BuyCase c = GetParam();
  for (int money : {c.price - 1, c.price + 7}) {
    SCOPED_TRACE(money);
    // Every stock starts above zero, so the check proves that the units are added to it. Two rolls
    // become seven, where a plain overwrite would leave five.
    auto h = ConsumablesStartFromSave({{"money", money}, {"tp", 2}, {"waterCount", 1}, {"mask", {{"c", 1}, {"t", 0}}}});
    const int before = c.stock(*h->cont());
    h->cont()->gameObject()->SendMessage(c.message);
    h->Frames(120, 1.0f / 60);
    if (money < c.price) {
      EXPECT_EQ(Gui().helpText[0], T(2500)) << "the not-enough-money window";
      EXPECT_EQ(c.stock(*h->cont()), before);
      EXPECT_EQ(h->cont()->data.money, money);
    } else {
      EXPECT_EQ(c.stock(*h->cont()), before + c.units);
      EXPECT_EQ(h->cont()->data.money, 7);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Goods, Buying,
                         ::testing::Values(BuyCase{"Buy5Mask", 250, Masks, 5},
                                           BuyCase{"Buy5TualetPaper", 250, Paper, 5},
                                           BuyCase{"BuyWater", 40, Water, 1}));

// Opens the offers for masks, paper and water in one game. The stocks are 3, 2 and 4, all
// different, so an offer that shows the count of another article fails.
TEST(Buying, TheOffersNameTheirPriceUnitsAndStock) {
  struct Case {
    int event;
    std::string units, price, use;
  };
  auto h = ConsumablesStartFromSave({{"tp", 2}, {"waterCount", 4}, {"mask", {{"c", 3}, {"t", 0}}}});
  const std::string five = "(5 " + T(509) + ")";
  for (const Case& c : {Case{24, five, "(250 " + T(234) + ")", T(82) + " (" + T(184) + " 3)"},
                        Case{25, five, "(250 " + T(234) + ")", T(82) + " (" + T(184) + " 2)"},
                        Case{36, "", "(40 " + T(234) + ")", T(82) + " (" + T(184) + " 4)"}}) {
    SCOPED_TRACE(c.event);
    h->cont()->EventStart(c.event);
    h->Frames(30, 1.0f / 60);
    const auto labels = h->gui().ButtonLabels();
    // True when some label starts with start and also contains part. An empty part leaves only the
    // test of the beginning, which is how the water offer, sold without a units text, passes the
    // units checks.
    auto has = [&](const std::string& start, const std::string& part) {
      for (const auto& l : labels)
        if (l.rfind(start, 0) == 0 && l.find(part) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(has(T(129), c.price)) << testing::PrintToString(labels);
    EXPECT_TRUE(has(T(129), c.units)) << testing::PrintToString(labels);
    EXPECT_TRUE(has(T(188), c.units)) << testing::PrintToString(labels);
    // The buy answer reads as one phrase, one space between its words.
    const std::string buy = T(129) + " " + (c.units.empty() ? "" : c.units + " ") + c.price;
    EXPECT_NE(std::find(labels.begin(), labels.end(), buy), labels.end()) << testing::PrintToString(labels);
    EXPECT_TRUE(has(c.use, "")) << testing::PrintToString(labels);
    // Closes this offer before the next opens, since all three share the game and its buttons
    // would otherwise still be among the labels.
    Gui().ForceResetText();
  }
}

TEST(Buying, AWaterBottleOffersTheWaterWindowAgain) {
  auto h = ConsumablesStartFromSave({{"waterCount", 0}});
  h->cont()->BuyWater();
  h->Frames(30, 1.0f / 60);
  EXPECT_EQ(Gui().helpText[1], T(1008));
  // The button must exist for the rest to mean anything, so a failed press ends the test here.
  ASSERT_TRUE(h->gui().Press(T(83)));
  h->Frames(30, 1.0f / 60);
  EXPECT_EQ(Gui().helpText[0], T(2760));
}

// ---------------------------------------------------------------------------------------
// The toilet

TEST(Toilet, NothingToDoWithoutTheNeed) {
  auto h = ConsumablesStartFromSave({{"tTime", 10.0}, {"tp", 2}});
  h->cont()->ConfirmUseTualet();
  // Eight seconds is longer than a whole visit, which ToiletVisit sees finished after seven. Had
  // one begun, it would be over by now and the missing roll would give it away.
  h->Run(8, 0.1f);
  EXPECT_FALSE(h->cont()->useTualet);
  EXPECT_EQ(h->cont()->data.tp, 2);
}

TEST(Toilet, WithoutPaperItAsksFirst) {
  // The need is high enough this time, so the empty paper shelf is the only thing that stands
  // between the question and the visit.
  auto h = ConsumablesStartFromSave({{"tTime", 20000.0}, {"tp", 0}});
  h->cont()->ConfirmUseTualet();
  h->Frames(30, 1.0f / 60);
  EXPECT_EQ(Gui().helpText[0], T(522));
  EXPECT_EQ(Gui().helpText[1], T(524));
  ASSERT_TRUE(h->gui().Press(T(133)));  // yes: the paper offer
  h->Frames(30, 1.0f / 60);
  EXPECT_EQ(Gui().helpText[0], T(2650));
  EXPECT_FALSE(h->cont()->useTualet);
}

struct VisitCase {
  int paper;
  int paperAfter;
  bool moodHalved;
};

class ToiletVisit : public ::testing::TestWithParam<VisitCase> {};

// Starts calm, raises the need by hand, then makes the visit. Stage, mood rate and paper are
// checked on both sides, so a visit that clears the timer but leaves the faster fall behind is
// caught.
TEST_P(ToiletVisit, ClearsTheNeedAndTheFasterFall) {
  const VisitCase c = GetParam();
  auto h = ConsumablesStartFromSave({{"tTime", 10.0}, {"tp", c.paper}});
  // Taken while tTime is still low. It is the base for the factor of 1.5 and for the return to
  // normal after the visit.
  const float normalMood = Rate(*h, kMood);
  h->cont()->data.tTime = 25000;  // past the second threshold
  h->Frames(2, 1.0f / 60);
  ASSERT_EQ(ConsumablesP(*h).cTualetStage, 2);
  EXPECT_FLOAT_EQ(Rate(*h, kMood), normalMood * 1.5f) << "mood falls faster while the toilet waits";
  Gui().ForceResetText();
  const double mood = Need(*h, kMood);
  // Enters the visit directly, past the question ConfirmUseTualet asks when paper is out. That is
  // how the case with no paper gets in at all.
  h->cont()->useTualetF();
  h->cont()->useTualetF();  // a second press while in there changes nothing
  h->Frames(1, 1.0f / 60);
  EXPECT_TRUE(h->cont()->useTualet);
  h->Run(7, 0.1f);
  EXPECT_FALSE(h->cont()->useTualet);
  // The timer goes back to zero during the visit and counts up again for what is left of the seven
  // seconds, so it is small but not exactly zero.
  EXPECT_LT(h->cont()->data.tTime, 10);
  EXPECT_EQ(ConsumablesP(*h).cTualetStage, 0);
  EXPECT_FLOAT_EQ(Rate(*h, kMood), normalMood) << "the normal rate again";
  EXPECT_EQ(h->cont()->data.tp, c.paperAfter);
  h->Frames(60, 1.0f / 60);
  const double left = Need(*h, kMood) / mood;
  if (c.moodHalved) {
    EXPECT_NEAR(left, 0.5, 0.02);
    EXPECT_EQ(Gui().helpText[1], T(525));
  } else {
    EXPECT_NEAR(left, 1, 0.02);
  }
}

// The middle row is the edge: the last roll still counts as paper, so the stock drops to 0 and the
// mood is kept. Only a visit that began with none halves it.
INSTANTIATE_TEST_SUITE_P(Paper, ToiletVisit,
                         ::testing::Values(VisitCase{0, 0, true}, VisitCase{1, 0, false}, VisitCase{3, 2, false}));

// ---------------------------------------------------------------------------------------
// Water

TEST(Water, TwoQuickDrinksAreOneAndClearTheThirst) {
  auto h = ConsumablesStartFromSave({{"waterTime", 10.0}, {"tTime", 10.0}, {"waterCount", 2}});
  const float normalFullness = Rate(*h, kFull);
  h->cont()->data.waterTime = 12000;  // past the first threshold
  h->Frames(2, 1.0f / 60);
  ASSERT_EQ(ConsumablesP(*h).cWaterStage, 1);
  EXPECT_FLOAT_EQ(Rate(*h, kFull), normalFullness * 1.25f);
  // Both messages arrive without a frame between them, while the first drink is still on its way.
  // Only one bottle may go, taking the count from 2 to 1.
  h->cont()->gameObject()->SendMessage("UseWater");
  h->cont()->gameObject()->SendMessage("UseWater");
  h->Run(10, 0.05f);
  EXPECT_EQ(ConsumablesP(*h).cAction, kConsumablesDesk) << "the character drinks at the desk";
  EXPECT_EQ(h->cont()->data.waterCount, 1);
  EXPECT_LT(h->cont()->data.waterTime, 10);
  EXPECT_EQ(ConsumablesP(*h).cWaterStage, 0);
  EXPECT_FLOAT_EQ(Rate(*h, kFull), normalFullness) << "the normal rate again";
  // The toilet timer began at 10 and only about ten seconds were played, so nearly all of the 7200
  // has to come from the drink.
  EXPECT_GT(h->cont()->data.tTime, 7200) << "a drink brings the toilet closer";
  EXPECT_FALSE(h->cont()->useWater);
  h->cont()->gameObject()->SendMessage("UseWater");  // and a later drink goes through
  h->Run(5, 0.05f);
  EXPECT_EQ(h->cont()->data.waterCount, 0);
}

TEST(Water, OnlyInTheFlat) {
  auto h = ConsumablesStartFromSave({{"waterCount", 2}});
  h->cont()->cRoom = 1;
  h->cont()->gameObject()->SendMessage("UseWater");
  h->Run(3, 0.05f);
  EXPECT_EQ(Gui().helpText[1], T(1011));
  EXPECT_EQ(h->cont()->data.waterCount, 2);
  EXPECT_FALSE(h->cont()->useWater);
}

TEST(Water, ADrinkThatNeverReachesTheDeskGivesUp) {
  auto h = ConsumablesStartFromSave({{"waterCount", 2}});
  h->cont()->gameObject()->SendMessage("UseWater");
  // Two frames let the walk to the desk begin, so the next order interrupts a drink under way and
  // not one still waiting to start.
  h->Frames(2, 1.0f / 60);
  ConsumablesP(*h).Go({-5.0f, 0.97f, 0.0f}, nullptr);  // the player sends the character elsewhere
  // Long enough for the drink to be given up. The bottle is only paid for at the desk, so the
  // count stays at 2, and the flag must clear or it would hold back later drinks.
  h->Run(30, 0.1f);
  EXPECT_FALSE(h->cont()->useWater);
  EXPECT_EQ(h->cont()->data.waterCount, 2);
}

// ---------------------------------------------------------------------------------------
// Spice

TEST(Spice, IsTooHotAndSpoilsTheMood) {
  // A food order is already under way in this save. The spice borrows none of its fields, which
  // the last two checks confirm.
  auto h = ConsumablesStartFromSave({{"spice", true}, {"cEat", 2}, {"eat", {{"s", true}, {"o", false}, {"t", 0}}}});
  const double mood = Need(*h, kMood);
  h->cont()->gameObject()->SendMessage("UseSpice");
  h->Run(7, 0.05f);
  EXPECT_FALSE(h->cont()->data.spice);
  EXPECT_EQ(Gui().helpText[0], T(70));
  // A brace left in the text would mean that a placeholder was shown to the player without its
  // value filled in.
  EXPECT_EQ(Gui().helpText[1].find('{'), std::string::npos) << Gui().helpText[1];
  EXPECT_EQ((*h->cont()->data.events)[6], 6);
  EXPECT_NEAR(Need(*h, kMood) / mood, 0.5, 0.03);
  EXPECT_EQ(h->cont()->data.cEat, 2) << "the food order is as it was";
  EXPECT_TRUE(h->cont()->data.eat->s);
}

// ---------------------------------------------------------------------------------------
// Coffee, the pill and adverts

TEST(Coffee, WithoutASpeedUpOffersTheAdvertsCardForTheHour) {
  auto h = ConsumablesStartFromSave({{"speedTime", 0.0}});
  h->cont()->EventStart(3);
  h->Frames(30, 1.0f / 60);
  ASSERT_TRUE(h->gui().Press(T(188)));
  h->Frames(30, 1.0f / 60);
  EXPECT_TRUE(h->gui().HasText(T(4461))) << "the card of thanks stands in for the advert";
  // copyAd records what the watched card will pay for: 1 for the speed-up here, 9 for the money
  // offered in the next test.
  EXPECT_EQ(quillow::AdCont::use()->copyAd, 1);
  EXPECT_FLOAT_EQ(h->cont()->data.speedTime, 0) << "nothing before the card is watched";
}

TEST(Coffee, WhileASpeedUpRunsTellsTheTimeLeftAndOffersMoney) {
  auto h = ConsumablesStartFromSave({{"speedTime", 3600.0}});
  h->cont()->Coffee();
  h->Frames(30, 1.0f / 60);
  EXPECT_EQ(Gui().helpText[0], T(177));
  EXPECT_EQ(Gui().helpText[1].rfind(T(186), 0), 0u);
  EXPECT_NE(Gui().helpText[1].find(T(227)), std::string::npos);
  const std::string money = T(188) + " 25" + Localization::CurrencySymbol();
  ASSERT_TRUE(h->gui().Press(money)) << money;
  h->Frames(5, 1.0f / 60);
  EXPECT_EQ(quillow::AdCont::use()->copyAd, 9);
}

TEST(Pill, SkippingADayOfTheOrderShowsTheOrderWindowAgain) {
  auto h = ConsumablesStartFromSave({{"nootrop", 2}});
  Cont& c = *h->cont();
  auto& items = *(*c.data.shop)[1].items;
  items[0].o = true;
  items[0].t = 200000;
  h->Frames(2, 1.0f / 60);
  c.COrderInfo();
  h->Frames(30, 1.0f / 60);
  // Keeps the text of the window with the full wait, so the check at the end can tell a redrawn
  // window from the old one left standing.
  const std::string before = Gui().helpText[1];
  c.NootropSkipDay();
  h->Frames(30, 1.0f / 60);
  EXPECT_EQ(c.data.nootrop, 1);
  // One pill takes a day off the order: 200000 - 86400 is 113600. The tolerance covers the second
  // or so of frames played.
  EXPECT_NEAR(items[0].t, 200000 - 86400, 5);
  EXPECT_EQ(Gui().helpText[0], T(84)) << "the order window is back";
  EXPECT_NE(Gui().helpText[1], before) << "with a day less to wait";
}

// ---------------------------------------------------------------------------------------
// Trash

TEST(Trash, NeverAboveAFullCanNorBelowEmptyAndDrawsFromMinusFiveToFour) {
  std::set<int> drawn;
  // The seeds are given, so the draws repeat from run to run. Three games of 60 rounds make 180
  // draws, plenty to see each of the ten values.
  for (uint32_t seed : {1u, 2u, 3u}) {
    auto h = ConsumablesStartFromSave({{"t", 0}}, seed);
    Cont& c = *h->cont();
    for (int i = 0; i < 60; ++i) {
      // Sixty is far from both ends, so the change seen is the bare draw and no limit can hide
      // part of it.
      c.data.t = 60;
      c.TrashPlus(0);
      drawn.insert(c.data.t - 60);
      // Even the lowest draw overshoots here: 148 + 10 - 5 is 153, so the result must be cut to
      // 150 in every round.
      c.data.t = 148;
      c.TrashPlus(10);
      EXPECT_EQ(c.data.t, 150);
      c.data.t = 0;
      c.TrashPlus(0);
      EXPECT_GE(c.data.t, 0);
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}));
}

TEST(Trash, TheCanShowsTrashWhileThereIsSome) {
  auto h = ConsumablesStartFromSave({{"t", 0}});
  engine::GameObject* inside = engine::GameObject::FindByPath("Room/TrashCan/Inside");
  ASSERT_NE(inside, nullptr);
  EXPECT_FALSE(inside->activeSelf());
  // The draw can take off at most five, so at least 15 is in the can and the object inside has to
  // show whatever the seed.
  h->cont()->TrashPlus(20);
  EXPECT_TRUE(inside->activeSelf());
  // Its information button tells how full it is.
  engine::GameObject::FindByPath("Room/TrashCan")->SendMessage("TrashInfo");
  EXPECT_EQ(Gui().helpText[0], T(377));
  // Only the opening of the text is compared with its template, because further on the template
  // holds a placeholder that the window replaces with the amount.
  EXPECT_EQ(Gui().helpText[1].rfind(T(379).substr(0, 8), 0), 0u) << Gui().helpText[1];
  EXPECT_NE(Gui().helpText[1].find(std::to_string(h->cont()->data.t)), std::string::npos) << Gui().helpText[1];
  EXPECT_EQ(Gui().helpText[1].find('{'), std::string::npos) << Gui().helpText[1];
}

TEST(Trash, DroppingWithoutTheBagSaysWhy) {
  // The same message has two reasons to fail: trash still in the can gets text 384, an empty can
  // gets 386. In both cases the amount stays as it was.
  for (auto [t, text] : {std::pair{30, 384}, std::pair{0, 386}}) {
    auto h = ConsumablesStartFromSave({{"t", t}});
    h->cont()->gameObject()->SendMessage("DropTrash");
    h->Frames(5, 1.0f / 60);
    EXPECT_EQ(Gui().helpText[0], T(382));
    EXPECT_EQ(Gui().helpText[1], T(text));
    EXPECT_EQ(h->cont()->data.t, t);
  }
}

TEST(Trash, TheBagGoesDownTheChuteAndTheMessStopsSpoilingTheMood) {
  auto h = ConsumablesStartFromSave({{"t", 80}});
  const float spoilt = Rate(*h, kMood);
  engine::GameObject* can = engine::GameObject::FindByPath("Room/TrashCan");
  engine::GameObject* bag = engine::GameObject::FindByPath("Room/TrashBag");
  auto* chute = engine::GameObject::FindByPath("Yard/Chute")->GetComponent<quillow::ClickObject>();
  Trash* trash = can->GetComponent<Trash>();
  EXPECT_FALSE(chute->actions[0].enabled);
  // The can is emptied into the bag first and the throw comes second. DropTrash without this step
  // only explains itself, as the test above shows.
  can->SendMessage("GetTrash");
  h->Frames(60, 1.0f / 60);
  EXPECT_TRUE(trash->BagOut());
  EXPECT_TRUE(bag->activeSelf());
  EXPECT_FALSE(engine::GameObject::FindByPath("Room/TrashCan/Inside")->activeSelf());
  EXPECT_NE(can->tag, "Click") << "the empty can takes no taps while the bag is out";
  EXPECT_TRUE(chute->actions[0].enabled) << "the chute offers to throw it";
  h->cont()->gameObject()->SendMessage("DropTrash");
  h->Frames(60, 1.0f / 60);
  EXPECT_EQ(h->cont()->data.t, 0);
  EXPECT_FALSE(trash->BagOut());
  EXPECT_FALSE(bag->activeSelf());
  EXPECT_EQ(can->tag, "Click");
  EXPECT_FALSE(chute->actions[0].enabled);
  EXPECT_LT(Rate(*h, kMood), spoilt) << "mood falls at the plain rate again";
}

TEST(Trash, TheCansBarGoesFromGreenThroughYellowToOrange) {
  struct Case {
    float v, red, green;
  };
  // Red climbs to full by 50 while green stays at 1, then green comes down to a half at 100. At 25
  // red is half way, 0.5.
  for (const Case c : {Case{0, 0, 1}, Case{25, 0.5f, 1}, Case{50, 1, 1}, Case{100, 1, 0.5f}}) {
    const engine::Color colour = Trash::BarColour(c.v);
    EXPECT_FLOAT_EQ(colour.r, c.red) << c.v;
    EXPECT_FLOAT_EQ(colour.g, c.green) << c.v;
    EXPECT_FLOAT_EQ(colour.b, 0) << c.v;
  }
}

// ---------------------------------------------------------------------------------------
// The room things of the small goods

TEST(GoodsInTheRoom, EveryEntryOfTheirMenusReachesSomething) {
  for (const char* path : {"Room/TualetDoor", "Room/Supplies", "Room/TrashCan", "Yard/Chute"}) {
    // Some trash and a pressing toilet need, so that the entries of the can and of the toilet door
    // have something to act on.
    auto h = ConsumablesStartFromSave({{"t", 30}, {"tTime", 25000.0}});
    auto* co = engine::GameObject::FindByPath(path)->GetComponent<quillow::ClickObject>();
    ASSERT_NE(co, nullptr) << path;
    ASSERT_FALSE(co->actions.empty()) << path;
    for (size_t i = 0; i < co->actions.size(); ++i) {
      SCOPED_TRACE(std::string(path) + " entry " + std::to_string(i));
      Gui().ForceResetText();
      // The log is kept for the whole game. Remembering its length limits the search for missing
      // receivers to what this entry wrote.
      const size_t before = h->logs().size();
      co->Action(co->actions[i], int(i));
      h->Frames(5, 1.0f / 60);
      for (size_t k = before; k < h->logs().size(); ++k)
        EXPECT_EQ(h->logs()[k].message.find("has no receiver"), std::string::npos) << h->logs()[k].message;
      // An entry may answer in three ways: a window with a title, a visit that begins, or the bag
      // taken out of the can.
      const bool answered = !Gui().helpText[0].empty() || h->cont()->useTualet ||
                            engine::GameObject::FindByPath("Room/TrashCan")->GetComponent<Trash>()->BagOut();
      EXPECT_TRUE(answered) << "something shows that the entry was chosen";
    }
  }
}

}  // namespace
