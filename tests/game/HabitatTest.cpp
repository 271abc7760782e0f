// The aquarium and the plant as a player meets them: bought and delivered, their reserves
// draining while the game runs and while it is closed, fed, cleaned, watered and fertilised
// (and refused when it makes no sense), dying, revived for money, put away and placed again,
// and felt in the character's mood.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/living/Aquarium.h"
#include "game/living/Plant.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::Aquarium;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Localization;
using quillow::Plant;

// The moment each test game opens at. A save's age is counted back from it, so the time away does
// not depend on the real clock.
constexpr const char* kNow = "2026-06-15 12:00:00";
constexpr double kLimit = 172800;  // the easy level's full reserve
// One percent of a full reserve, 1728. Amounts the game counts in percent, such as a feeding of
// 50, are compared as multiples of it.
constexpr double kUnit = kLimit / 100;
// Loss per second. A full reserve of food lasts 172800 / 0.6667, about three days; clean water
// lasts six days and the plant's water four.
constexpr double kFoodRate = 0.6667, kCleanRate = 0.3333, kWaterRate = 0.5;  // data/content
// Positions in two different arrays: kFood and kClean index aquaData, kWater and kFertilizer index
// plantData. The values coincide, so passing one to the wrong accessor still compiles and reads
// another reserve.
constexpr int kFood = 0, kClean = 1, kWater = 0, kFertilizer = 1;
constexpr int kCheer = 1, kMood = 2;

using quillow::T;
GUIManager& Gui() { return *GUIManager::use(); }

// The shop's saved groups with the aquarium (group 4) and the plant (group 12) as given:
// owned or not, and standing (cUse 0) or put away (1).
struct Owned {
  // The defaults describe a player who owns neither. Owned{false, true, 0, 1} is a plant that was
  // bought and then put away.
  bool aquarium = false, plant = false;
  int aquariumUse = 0, plantUse = 0;
};

json ShopSave(Owned o) {
  json shop = json::array();
  // All thirteen groups are laid down first, so that positions 4 and 12 exist and the groups
  // between them are valid but empty.
  for (int g = 0; g < 13; ++g) shop.push_back({{"cUse", 0}, {"items", json::array()}});
  // The three brace levels around "s" make an array holding one object. With one level fewer the
  // items would be a bare object, and there would be no first item to read.
  shop[4] = {{"cUse", o.aquariumUse}, {"items", {{{"s", o.aquarium}}}}};
  shop[12] = {{"cUse", o.plantUse}, {"items", {{{"s", o.plant}}}}};
  return shop;
}

// A game saved `secondsAgo` before kNow, with full needs and money unless the save says.
std::unique_ptr<GameHarness> Start(json save, double secondsAgo = 1) {
  save["l"] = 0;
  // States and money are filled in only when absent, which lets a case start tired or poor. The
  // save is taken by value, so the caller's copy stays as it was.
  if (!save.contains("states")) save["states"] = {kLimit, kLimit, kLimit};
  if (!save.contains("money")) save["money"] = 5000;
  return fixtures::StartSettled(save, secondsAgo, kNow);
}

json WithBoth(std::vector<double> aqua, std::vector<double> plant, Owned o = {true, true}) {
  json save = {{"shop", ShopSave(o)}};
  // An empty vector leaves the key out of the save altogether instead of writing an empty reserve.
  // The order inside is food then cleanness, and water then fertiliser.
  if (!aqua.empty()) save["aquaData"] = aqua;
  if (!plant.empty()) save["plantData"] = plant;
  return save;
}

Cont& C(GameHarness& h) { return *h.cont(); }
Aquarium& Tank(GameHarness& h) { return *C(h).aquarium; }
Plant& Pot(GameHarness& h) { return *C(h).plant; }
double Aqua(GameHarness& h, int i) { return (*C(h).data.aquaData)[size_t(i)]; }
// Reads either of the plant's reserves, whatever the name suggests: the index decides between
// water and fertiliser.
double Water(GameHarness& h, int i) { return (*C(h).data.plantData)[size_t(i)]; }
double Need(GameHarness& h, int i) { return (*C(h).data.states)[size_t(i)]; }
// The object has to exist and be active together with its parents. A path that finds nothing
// counts as not shown.
bool Shown(const char* path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  return o && o->activeInHierarchy();
}
std::string Body() { return Gui().helpText[1]; }
std::string Title() { return Gui().helpText[0]; }
// Matches the message an answer sends, not its visible name, and skips hidden answers, so a
// translated label does not matter here.
bool Offers(const std::string& message) {
  for (const auto& o : Gui().helpTextOption)
    if (o.message == message && !o.hide) return true;
  return false;
}
// Closes whatever window the start or an earlier step left open, so that the next Title() or
// Body() shows the reply to the action under test.
void Quiet() { Gui().ForceResetText(); }

// ---------------------------------------------------------------------------------------
// Buying and delivery

struct BuyCase {
  // Also becomes the last part of the test's name, so it must be unique within its table and hold
  // only letters, digits and underscores.
  const char* what;
  int group;
  // The same call is made before the order and while it is on its way. What it answers depends on
  // the shop's state, not on the caller.
  std::function<void(Cont&)> buy;
  const char* shown;  // the picture standing in the room once delivered
  int nameText;       // the order window's name
};

class Delivery : public ::testing::TestWithParam<BuyCase> {};

// Follows one purchase through its stages in order: offer, confirmation, order on its way,
// delivery. Each stage needs the state left by the one before, so the steps cannot be rearranged.
TEST_P(Delivery, IsOrderedFromItsOfferThenStandsInTheRoomFull) {
  const BuyCase b = GetParam();
  auto h = Start(WithBoth({}, {}, Owned{}));
  Cont& c = C(*h);
  EXPECT_FALSE(Shown(b.shown)) << "nothing stands in the room before it is bought";
  Quiet();
  b.buy(c);  // not bought: the buy question
  h->Frames(2);
  ASSERT_TRUE(Offers("ContinueBuy")) << Body();
  c.ContinueBuy();
  h->Frames(60);
  // Held by reference, so the checks after DeliverOrders see the same entry that the delivery
  // changed.
  auto& item = (*(*c.data.shop)[size_t(b.group)].items)[0];
  ASSERT_TRUE(item.o) << "ordered";
  // The save names no money, so Start gave 5000. Only the fact of payment is checked here, not the
  // price.
  EXPECT_LT(c.data.money, 5000) << "and paid";
  // Asked again while on its way: where the order is.
  Quiet();
  b.buy(c);
  h->Frames(2);
  EXPECT_EQ(Title(), T(106));
  EXPECT_NE(Body().find(T(b.nameText)), std::string::npos) << Body();
  EXPECT_FALSE(Shown(b.shown));
  // The courier brings it.
  item.t = 0;
  // The result is the number of orders brought; this is the only one placed.
  EXPECT_EQ(c.DeliverOrders(), 1);
  h->Frames(5);
  EXPECT_TRUE(item.s);
  EXPECT_TRUE(Shown(b.shown));
  const auto& data = b.group == 4 ? *c.data.aquaData : *c.data.plantData;
  ASSERT_FALSE(data.empty());
  // The tolerance is 172.8, a tenth of a percent of full, which leaves room for what drains in the
  // frames after the delivery.
  EXPECT_NEAR(data[0], kLimit, 10 * kUnit / 100) << "it comes full";
}

INSTANTIATE_TEST_SUITE_P(Cases, Delivery,
                         ::testing::Values(BuyCase{"aquarium", 4, [](Cont& c) { c.BuyAquarium(); },
                                                   "Room/Aquarium/Tank", 230},
                                           BuyCase{"plant", 12, [](Cont& c) { c.BuyPlant(); }, "Room/Plant/Pot", 598}),
                         [](const auto& info) { return std::string(info.param.what); });

// No frame runs between the call and the checks, so the refill from 10 to full happens inside
// BuyPlant itself, and the values can be compared exactly. The plain test can share the name
// Delivery because the parameterised ones run under the "Cases/" prefix.
TEST(Delivery, OrderingThePlantWatersItThroughAtOnce) {
  auto h = Start(WithBoth({}, {10, 0}, Owned{}));
  C(*h).BuyPlant();
  EXPECT_DOUBLE_EQ(Water(*h, kWater), kLimit);
  EXPECT_DOUBLE_EQ(Water(*h, kFertilizer), 0);
}

// ---------------------------------------------------------------------------------------
// Reserves over time

TEST(Reserves, DrainEveryFrameAtTheirRates) {
  auto h = Start(WithBoth({kLimit / 2, kLimit / 2}, {kLimit / 2, 0}));
  // Taken after the start, because the second away and the settling frames have already cost a
  // little.
  const double food = Aqua(*h, kFood), clean = Aqua(*h, kClean), water = Water(*h, kWater);
  // A hundred seconds in steps of 0.1. Food should lose about 66.7, cleanness 33.3 and water 50.
  h->Run(100, 0.1f);
  EXPECT_NEAR(food - Aqua(*h, kFood), 100 * kFoodRate, 0.5);
  EXPECT_NEAR(clean - Aqua(*h, kClean), 100 * kCleanRate, 0.5);
  EXPECT_NEAR(water - Water(*h, kWater), 100 * kWaterRate, 0.5);
  EXPECT_DOUBLE_EQ(Water(*h, kFertilizer), 0) << "no fertiliser, nothing counts down";
}

TEST(Reserves, TheFertiliserCountsDownWhileItLastsAndNeverKills) {
  auto h = Start(WithBoth({kLimit, kLimit}, {kLimit, 10}));
  // Read back instead of assuming 10, as some has run out during the start. Fertiliser goes down
  // by one a second, so three seconds take three.
  const double left = Water(*h, kFertilizer);
  h->Run(3, 0.1f);
  EXPECT_NEAR(Water(*h, kFertilizer), left - 3, 0.2);
  // Ten more seconds go well past the end, which checks both the stop at zero and that the rate
  // itself is switched off.
  h->Run(10, 0.1f);
  EXPECT_DOUBLE_EQ(Water(*h, kFertilizer), 0) << "never below zero";
  EXPECT_FALSE(Pot(*h).IsDead());
  EXPECT_FLOAT_EQ(Pot(*h).states[kFertilizer].coof, 0);
}

TEST(Reserves, PutAwayTheyStillDrainButDieUntold) {
  // Three of food last 4.5 seconds and two of water last four, so both run out within the ten
  // seconds below.
  auto h = Start(WithBoth({3, kLimit}, {2, 0}, Owned{true, true, 1, 1}));
  EXPECT_FALSE(Shown("Room/Aquarium/Tank"));
  EXPECT_FALSE(Shown("Room/Plant/Pot"));
  // Clears the start's own texts; a death message found later could then only come from the run.
  Quiet();
  h->Run(10, 0.1f);
  EXPECT_TRUE(Tank(*h).IsDead());
  EXPECT_TRUE(Pot(*h).IsDead());
  EXPECT_EQ(Body().find(T(484)), std::string::npos) << "no death message for what is put away";
  EXPECT_EQ(Body().find(T(617)), std::string::npos);
}

// The game closed for a while: the reserves lose what that time costs, in one step.
struct AwayCase {
  const char* what;
  double away;
  // Zero in both means the absence must cost nothing, not that the loss goes unchecked.
  double lostFood, lostWater;  // the expected loss at start
};

class TimeAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(TimeAway, CostsTheReservesWhatThatTimeCosts) {
  const AwayCase a = GetParam();
  // Real time, unlike the game's fixed clock. The absence has to be charged in one step: a day
  // played through in frames of 0.1 s would be 864,000 frames, and the limit below is there to
  // catch that.
  const auto started = std::chrono::steady_clock::now();
  auto h = Start(WithBoth({kLimit, kLimit}, {kLimit, 0}), a.away);
  const auto took = std::chrono::steady_clock::now() - started;
  // The 40 frames after the start drain a little too.
  EXPECT_NEAR(kLimit - Aqua(*h, kFood), a.lostFood, 2);
  EXPECT_NEAR(kLimit - Water(*h, kWater), a.lostWater, 2);
  EXPECT_FALSE(Tank(*h).IsDead());
  EXPECT_LT(took, std::chrono::seconds(20));
}

// A day costs 86400 x 0.6667, about 57,600 of food, and 43,200 of water. Two thirds of the food
// and three quarters of the water remain, so nothing dies in any of these cases.
INSTANTIATE_TEST_SUITE_P(Cases, TimeAway,
                         ::testing::Values(AwayCase{"aSecond", 1, 1 * kFoodRate, 1 * kWaterRate},
                                           AwayCase{"anHour", 3600, 3600 * kFoodRate, 3600 * kWaterRate},
                                           AwayCase{"aDay", 86400, 86400 * kFoodRate, 86400 * kWaterRate},
                                           // Over two weeks away the game starts over and nothing is lost.
                                           AwayCase{"fourteenDays", 14 * 86400 + 60, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(TimeAway, FourteenDaysAwayCostNoMoreThanASecond) {
  auto shortStart = Start(WithBoth({kLimit, kLimit}, {kLimit, 100}), 1);
  const double food = Aqua(*shortStart, kFood), water = Water(*shortStart, kWater);
  const double fertilizer = Water(*shortStart, kFertilizer);
  // The figures are copied out and the first game is destroyed before the second starts, since the
  // menu manager and the scene lookup are global.
  shortStart.reset();
  // One second beyond two weeks is already enough for the fresh start. The tolerances allow one
  // and a half seconds of drain between the two games.
  auto longStart = Start(WithBoth({kLimit, kLimit}, {kLimit, 100}), 14 * 86400 + 1);
  // The short start lost its one second; the long one lost nothing at all.
  EXPECT_NEAR(Aqua(*longStart, kFood), food, 1.5 * kFoodRate);
  EXPECT_NEAR(Water(*longStart, kWater), water, 1.5 * kWaterRate);
  EXPECT_NEAR(Water(*longStart, kFertilizer), fertilizer, 1.0);
}

struct StartDeathCase {
  const char* what;
  std::vector<double> aqua;
  // Seconds between the save and the start. Together with the reserves it decides whether the
  // death falls inside the absence or before it.
  double away;
  bool told;  // the death message shows
};

class DeadAtStart : public ::testing::TestWithParam<StartDeathCase> {};

TEST_P(DeadAtStart, FishDeadWhileAwayAreToldOnlyWhenTheyDiedAway) {
  const StartDeathCase d = GetParam();
  // A second game with healthy fish and the same absence gives the mood to compare with, so what
  // the mood loses by itself over that time is not mistaken for grief.
  auto alive = Start(WithBoth({kLimit, kLimit}, {}, Owned{true, false}), d.away);
  const double mood = Need(*alive, kMood);
  alive.reset();
  auto h = Start(WithBoth(d.aqua, {}, Owned{true, false}), d.away);
  h->Frames(80);  // the mood falls a percent a frame
  EXPECT_TRUE(Tank(*h).IsDead());
  // The loss for the absence can exceed what was left, as 3600 seconds cost 2400 of a reserve of
  // 1000, and must still stop at zero.
  for (double v : *C(*h).data.aquaData) EXPECT_GE(v, 0);
  const bool told = Body().find(T(484)) != std::string::npos;
  EXPECT_EQ(told, d.told) << Body();
  if (d.told) {
    EXPECT_TRUE(Offers("AquaRestoreConfirm"));
    EXPECT_TRUE(Offers("AquaRemoveYes"));
    EXPECT_NEAR(Need(*h, kMood), mood / 2, 2 * kUnit) << "half the mood is lost";
  } else {
    EXPECT_NEAR(Need(*h, kMood), mood, 2 * kUnit);
  }
}

// Food of 1000 is gone after 1500 seconds, within the hour. Cleanness of 1000 lasts 3000 seconds,
// within the two hours. The last case is saved with no food, so its death is old news: no message
// and no loss of mood.
INSTANTIATE_TEST_SUITE_P(Cases, DeadAtStart,
                         ::testing::Values(StartDeathCase{"foodRanOutAway", {1000, kLimit}, 3600, true},
                                           StartDeathCase{"waterGrewFoulAway", {kLimit, 1000}, 3600 * 2, true},
                                           StartDeathCase{"deadWhenSaved", {0, kLimit}, 60, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(DeadAtStart, APlantDriedOutAwayIsToldAndCostsAQuarterOfTheMood) {
  auto alive = Start(WithBoth({}, {kLimit, 0}, Owned{false, true}), 3600);
  const double mood = Need(*alive, kMood);
  alive.reset();
  // Water of 1000 at 0.5 a second is gone after 2000 of the 3600 seconds.
  auto h = Start(WithBoth({}, {1000, 0}, Owned{false, true}), 3600);
  h->Frames(60);
  EXPECT_TRUE(Pot(*h).IsDead());
  EXPECT_DOUBLE_EQ(Water(*h, kWater), 0);
  EXPECT_NE(Body().find(T(617)), std::string::npos) << Body();
  EXPECT_TRUE(Offers("PlantRestoreConfirm"));
  EXPECT_NEAR(Need(*h, kMood), mood * 0.75, 2 * kUnit);
}

TEST(SavedState, AFeedingStillUnderWayIsSavedWholeOnQuit) {
  // Starting at a quarter leaves room for the whole feeding: 25 + 50 = 75 units, so the upper
  // limit cannot hide a missing or doubled part.
  auto h = Start(WithBoth({kLimit / 4, kLimit}, {}, Owned{true, false}));
  const double food = Aqua(*h, kFood);
  C(*h).BuyFishFeed();
  h->Frames(10);  // a few units of the fifty are in
  // Most of the feeding is still to come at this point. If only the reserve reached so far were
  // saved, the rest of the paid food would be lost on loading.
  h->Restart(0);
  h->Frames(5);
  EXPECT_NEAR(Aqua(*h, kFood) - food, 50 * kUnit, kUnit);
  EXPECT_GT(C(*h).data.aquaTime, 7000) << "and the fish may not be fed again yet";
}

// ---------------------------------------------------------------------------------------
// Caring for the aquarium

struct FeedCase {
  const char* what;
  double clean;
  // Seconds until the fish may be fed again; 0 means at once. A feeding sets it to 7200, two
  // hours.
  float aquaTime;
  int money;
  bool fed;
  int text;  // the text the answer shows (0: the shortage of money)
};

class FeedTheFish : public ::testing::TestWithParam<FeedCase> {};

// A feeding gives 50 units of food, takes 25 of cleanness, starts the two-hour wait and costs 100.
// A refusal must leave both food and money alone.
TEST_P(FeedTheFish, FeedsOnlyHungryFishInCleanEnoughWater) {
  const FeedCase f = GetParam();
  json save = WithBoth({kLimit / 2, f.clean}, {}, Owned{true, false});
  save["aquaTime"] = f.aquaTime;
  save["money"] = f.money;
  auto h = Start(save);
  Cont& c = C(*h);
  const double food = Aqua(*h, kFood), clean = Aqua(*h, kClean);
  Quiet();
  c.BuyFishFeed();
  // The food arrives over several frames, so the reserves are read only once there has been time
  // for all fifty units.
  h->Frames(80);
  if (f.fed) {
    EXPECT_NEAR(Aqua(*h, kFood) - food, 50 * kUnit, kUnit);
    EXPECT_NEAR(clean - Aqua(*h, kClean), 25 * kUnit, kUnit);
    EXPECT_GT(c.data.aquaTime, 7200 - 5);
    EXPECT_EQ(c.data.money, f.money - 100);
  } else {
    EXPECT_NEAR(Aqua(*h, kFood), food, kUnit / 10);
    EXPECT_EQ(c.data.money, f.money);
  }
  // Searching from position 0 and finding it there means the window begins with this text; more
  // may follow, such as the remaining time.
  if (f.text != 0) EXPECT_EQ(Body().rfind(T(f.text), 0), 0u) << Body();
}

// The limit is tried from both sides. At 24 units the fish are refused food; at 26 they are fed,
// and the 25 a feeding takes still leave one unit of clean water.
INSTANTIATE_TEST_SUITE_P(Cases, FeedTheFish,
                         ::testing::Values(FeedCase{"hungryInCleanWater", kLimit, 0, 1000, true, 470},
                                           FeedCase{"fedWithinTwoHours", kLimit, 3600, 1000, false, 471},
                                           FeedCase{"waterAtAQuarter", 24 * kUnit, 0, 1000, false, 529},
                                           FeedCase{"waterJustAboveAQuarter", 26 * kUnit, 0, 1000, true, 470},
                                           FeedCase{"noMoney", kLimit, 0, 50, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(FeedTheFish, TheOfferNamesItsPriceAndTheAdvertIsRefusedLikeTheFood) {
  json save = WithBoth({kLimit / 2, kLimit}, {}, Owned{true, false});
  // The wait is not over, yet the offer must still open. Only the feeding itself, here through the
  // advert, is turned down.
  save["aquaTime"] = 100;
  auto h = Start(save);
  Cont& c = C(*h);
  c.FishFeed();
  h->Frames(2);
  EXPECT_EQ(Title(), T(2630));
  // Guards the indexing below: the priced answer is the second one.
  ASSERT_GT(Gui().helpTextOption.size(), 1u);
  EXPECT_NE(Gui().helpTextOption[1].name.find("100"), std::string::npos) << Gui().helpTextOption[1].name;
  Quiet();
  c.AdFishFeed();
  EXPECT_EQ(Body().rfind(T(471), 0), 0u) << "fed already: no advert either";
  EXPECT_NE(Body().find(T(393)), std::string::npos) << "and the time until the next feeding";
}

struct CleanCase {
  const char* what;
  std::vector<double> aqua;
  // Cheerfulness in the save. A cleaning takes 25 units of it.
  double cheer;
  int text;        // the refusal, or 0 when the question is asked
  bool cleaned;    // after answering yes
  int yesRefusal;  // the refusal of the yes, 0 none
};

class CleanTheWater : public ::testing::TestWithParam<CleanCase> {};

// The question can be refused at once, or asked and then refused after the yes. The table tells
// these apart through text and yesRefusal, and a case with a text ends before any answer is given.
TEST_P(CleanTheWater, AsksThenCleansAtTheCostOfCheerfulness) {
  const CleanCase k = GetParam();
  json save = WithBoth(k.aqua, {}, Owned{true, false});
  save["states"] = {kLimit, k.cheer, kLimit};
  auto h = Start(save);
  Cont& c = C(*h);
  h->Frames(5);
  Quiet();
  c.AquaClearConfirm();
  if (k.text != 0) {
    EXPECT_EQ(Body(), T(k.text));
    return;
  }
  EXPECT_TRUE(Offers("AquaClearYes"));
  const double cheer = Need(*h, kCheer), clean = Aqua(*h, kClean);
  // Sent by name to the controller's object, as the window's answer carries only a message name.
  c.gameObject()->SendMessage("AquaClearYes");
  h->Frames(120);
  if (k.cleaned) {
    EXPECT_NEAR(Aqua(*h, kClean), kLimit, kUnit);
    EXPECT_NEAR(cheer - Need(*h, kCheer), 25 * kUnit, 2 * kUnit);
  } else {
    EXPECT_NEAR(Aqua(*h, kClean), clean, kUnit);
    EXPECT_NEAR(Need(*h, kCheer), cheer, kUnit);
    // Only the first eight bytes are compared, because the shown text has the need's name filled
    // in and this one is formatted without arguments. The name is looked for separately.
    EXPECT_EQ(Body().rfind(quillow::FormatText(T(k.yesRefusal), {}).substr(0, 8), 0), 0u) << Body();
    EXPECT_NE(Body().find(Cont::ToLower(T(15))), std::string::npos) << "names the cheerfulness";
  }
}

// The tired case starts with no more than the 25 units a cleaning costs, and that is not enough.
// Water at 90 units counts as clean already. With dead fish the answer is about the fish, although
// the water is dirty.
INSTANTIATE_TEST_SUITE_P(Cases, CleanTheWater,
                         ::testing::Values(CleanCase{"dirtyWater", {kLimit, 40 * kUnit}, kLimit, 0, true, 0},
                                           CleanCase{"tooTired", {kLimit, 40 * kUnit}, 25 * kUnit, 0, false, 479},
                                           CleanCase{"alreadyClean", {kLimit, 90 * kUnit}, kLimit, 478, false, 0},
                                           CleanCase{"deadFish", {0, 40 * kUnit}, kLimit, 484, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CleanTheWater, NoAquariumNoCleaning) {
  auto h = Start(WithBoth({}, {}, Owned{}));
  Quiet();
  C(*h).AquaClearConfirm();
  // The same text as for dead fish: having no aquarium and having no living fish are answered
  // alike.
  EXPECT_EQ(Body(), T(484));
}

// ---------------------------------------------------------------------------------------
// Caring for the plant

struct WaterCase {
  const char* what;
  // The plant's water at the save. The second away and the settling frames take a little off
  // before the watering is tried.
  double water;
  bool watered;
};

class WaterThePlant : public ::testing::TestWithParam<WaterCase> {};

// Watering fills the reserve to the top from any allowed level. Above half it is refused with a
// text, and the water stays where it was apart from its normal drain.
TEST_P(WaterThePlant, WatersOnlyAPlantAtHalfOrLess) {
  const WaterCase w = GetParam();
  auto h = Start(WithBoth({}, {w.water, 0}, Owned{false, true}));
  Quiet();
  C(*h).WaterPlant();
  h->Frames(120);
  if (w.watered) {
    EXPECT_NEAR(Water(*h, kWater), kLimit, kUnit);
  } else {
    EXPECT_EQ(Title(), T(599));
    EXPECT_EQ(Body(), T(623));
    EXPECT_NEAR(Water(*h, kWater), w.water, kUnit);
  }
}

// The case at 50 units has dropped just under half by the time it is tried. The refused one starts
// at 52 to stay clear of the limit.
INSTANTIATE_TEST_SUITE_P(Cases, WaterThePlant,
                         ::testing::Values(WaterCase{"thirsty", 20 * kUnit, true},
                                           WaterCase{"atHalf", 50 * kUnit, true},
                                           WaterCase{"aboveHalf", 52 * kUnit, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Fertiliser, IsBoughtForADayAndRefusedWhileItLasts) {
  auto h = Start(WithBoth({}, {kLimit, 0}, Owned{false, true}));
  Cont& c = C(*h);
  c.BuyFertilizer();
  h->Frames(60);
  // Fertiliser goes down by one a second, so 86400 is one day. The tolerance covers the frames
  // stepped since the purchase.
  EXPECT_NEAR(Water(*h, kFertilizer), 86400, 2);
  EXPECT_EQ(c.data.money, 4900);
  EXPECT_EQ(Title(), T(621));
  EXPECT_EQ(Body().rfind(T(624) + "\n" + T(625), 0), 0u) << Body();
  Quiet();
  // Both ways of getting fertiliser are tried while the first portion lasts. The money staying at
  // 4900 shows that no second 100 was taken.
  c.BuyFertilizer();
  c.AdFertilizer();
  h->Frames(60);
  EXPECT_EQ(c.data.money, 4900) << "not bought twice";
  EXPECT_EQ(Body().rfind(T(627), 0), 0u) << Body();
}

TEST(Fertiliser, TheOfferKeepsItsClosingAnswer) {
  auto h = Start(WithBoth({}, {kLimit, 0}, Owned{false, true}));
  C(*h).PlantFertilizer();
  h->Frames(2);
  EXPECT_EQ(Title(), T(2680));
  // The size is asserted first because the third answer is read by position. That one only closes
  // the window.
  ASSERT_EQ(Gui().helpTextOption.size(), 3u);
  EXPECT_NE(Gui().helpTextOption[1].name.find("100"), std::string::npos);
  EXPECT_EQ(Gui().helpTextOption[2].message, "ResetText");
}

// ---------------------------------------------------------------------------------------
// Death and revival

struct ReviveCase {
  const char* what;
  bool aquarium;
  int money;
  // When false, the money must be untouched and the dead must stay dead.
  bool revived;
};

class Revival : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(Revival, ComesBackFullForItsPrice) {
  const ReviveCase r = GetParam();
  // Food of 5 lasts 7.5 seconds and water of 2 lasts four, so either dies within the ten seconds
  // run below. The tank's cleanness is full, which leaves hunger as the only cause.
  json save = r.aquarium ? WithBoth({5, kLimit}, {}, Owned{true, false}) : WithBoth({}, {2, 0}, Owned{false, true});
  save["money"] = r.money;
  auto h = Start(save);
  Cont& c = C(*h);
  h->Run(10, 0.1f);
  const bool dead = r.aquarium ? Tank(*h).IsDead() : Pot(*h).IsDead();
  ASSERT_TRUE(dead);
  EXPECT_NE(Body().find(T(r.aquarium ? 484 : 617)), std::string::npos) << Body();
  // Revival takes two steps: this message only opens the question, and the yes after it does the
  // paying.
  c.gameObject()->SendMessage(r.aquarium ? "AquaRestoreConfirm" : "PlantRestoreConfirm");
  ASSERT_TRUE(Offers(r.aquarium ? "AquaRestoreYes" : "PlantRestoreYes"));
  c.gameObject()->SendMessage(r.aquarium ? "AquaRestoreYes" : "PlantRestoreYes");
  h->Frames(120);
  const int price = r.aquarium ? 1000 : 990;
  if (r.revived) {
    EXPECT_EQ(c.data.money, r.money - price);
    EXPECT_FALSE(r.aquarium ? Tank(*h).IsDead() : Pot(*h).IsDead());
    EXPECT_NEAR(r.aquarium ? Aqua(*h, kFood) : Water(*h, kWater), kLimit, kUnit);
    EXPECT_EQ(Body(), T(r.aquarium ? 488 : 619));
  } else {
    EXPECT_EQ(c.data.money, r.money);
    EXPECT_TRUE(r.aquarium ? Tank(*h).IsDead() : Pot(*h).IsDead());
  }
}

// The poor cases are one short of the price, 999 against 1000 and 989 against 990, so paying what
// is there and going below zero would both show up.
INSTANTIATE_TEST_SUITE_P(Cases, Revival,
                         ::testing::Values(ReviveCase{"aquarium", true, 1500, true},
                                           ReviveCase{"aquariumWithoutMoney", true, 999, false},
                                           ReviveCase{"plant", false, 1500, true},
                                           ReviveCase{"plantWithoutMoney", false, 989, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Death, TheFishLookDeadAndTheirMenuOffersRevival) {
  auto h = Start(WithBoth({5, kLimit}, {}, Owned{true, false}));
  h->Run(10, 0.1f);
  auto* anim = Tank(*h).a;
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->playing(), "FishDead");
  auto* co = Tank(*h).obj->GetComponent<quillow::ClickObject>();
  ASSERT_NE(co, nullptr);
  // Entries are hidden or disabled but stay in the list, so these positions are the same for
  // living and dead fish.
  EXPECT_TRUE(co->actions[0].hide) << "no feeding of dead fish";
  EXPECT_FALSE(co->actions[1].hide) << "revival offered";
  EXPECT_FALSE(co->actions[2].actions[1].enabled) << "no cleaning";
}

TEST(Looks, TheFishBegWhenAReserveRunsLowAndNeverWhenAllAreAboveAQuarter) {
  for (double low : {25 * kUnit, 5 * kUnit}) {
    auto h = Start(WithBoth({kLimit, low}, {}, Owned{true, false}));
    int hungry = 0;
    for (int i = 0; i < 200; ++i) {
      // Looks at the animation every half second for 100 seconds, as begging need not be playing
      // at any given moment. Cleanness loses only about 33 in that time, a fiftieth of a unit, so
      // the level tested hardly moves.
      h->Frames(5, 0.1f);
      hungry += Tank(*h).a->playing() == "FishHungry";
    }
    // Tells the two levels of the loop apart without comparing floating-point numbers for
    // equality.
    if (low > 24 * kUnit)
      EXPECT_EQ(hungry, 0);
    else
      EXPECT_GT(hungry, 0);
  }
}

TEST(Looks, TheGlassDirtiesAndThePlantWithersWithTheirReserves) {
  auto h = Start(WithBoth({kLimit, kLimit / 2}, {kLimit / 10, 0}));
  h->Frames(2);
  auto* dirt = engine::GameObject::FindByPath("Room/Aquarium/Tank/Dirt")->GetComponent<engine::SpriteRenderer>();
  // The expected opacity of the dirt at half cleanness.
  EXPECT_NEAR(dirt->color.a, 0.375f, 0.01f);
  // The water is at a tenth, half of that fifth, so the living picture is half faded. The dead
  // picture is already at 0.9: the two overlap, and their opacities need not add up to one.
  EXPECT_NEAR(Pot(*h).spriteRenderer->color.a, 0.5f, 0.01f) << "the living plant fades below a fifth";
  EXPECT_NEAR(Pot(*h).spriteRendererDead->color.a, 0.9f, 0.01f);
}

// ---------------------------------------------------------------------------------------
// Put away and placed again

struct StoreCase {
  const char* what;
  int group;
  const char* shown;
  const char* confirm;
  // The message that stores the item; the first offer has to contain it.
  const char* yes;
  std::function<void(Cont&)> buy;
};

class PutAway : public ::testing::TestWithParam<StoreCase> {};

// For goods already owned the buy call has two outcomes: standing, it asks whether to store them;
// stored, it puts them back without a question or a new purchase. Only cUse changes, from 0 to 1
// and back, and the picture follows it.
TEST_P(PutAway, AsksThenStoresAndTheOfferPlacesItAgain) {
  const StoreCase s = GetParam();
  auto h = Start(WithBoth({kLimit, kLimit}, {kLimit, 0}));
  Cont& c = C(*h);
  ASSERT_TRUE(Shown(s.shown));
  s.buy(c);  // bought and standing: the offer asks to put it away
  EXPECT_TRUE(Offers(s.yes));
  c.gameObject()->SendMessage(s.yes);
  h->Frames(2);
  EXPECT_EQ((*c.data.shop)[size_t(s.group)].cUse, 1);
  EXPECT_FALSE(Shown(s.shown));
  s.buy(c);  // put away: placed again at once
  h->Frames(2);
  EXPECT_EQ((*c.data.shop)[size_t(s.group)].cUse, 0);
  EXPECT_TRUE(Shown(s.shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, PutAway,
                         ::testing::Values(StoreCase{"aquarium", 4, "Room/Aquarium/Tank", "AquaRemoveConfirm",
                                                     "AquaRemoveYes", [](Cont& c) { c.BuyAquarium(); }},
                                           StoreCase{"plant", 12, "Room/Plant/Pot", "PlantRemoveConfirm",
                                                     "PlantRemoveYes", [](Cont& c) { c.BuyPlant(); }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PutAway, TheOffersShowTheStoringAnswerOnlyOnceBought) {
  for (bool owned : {false, true}) {
    auto h = Start(WithBoth({kLimit, kLimit}, {kLimit, 0}, Owned{owned, owned}));
    Cont& c = C(*h);
    // Event 13 opens the aquarium's offer and 26 the plant's.
    c.EventStart(13);
    h->Frames(2);
    EXPECT_EQ(Offers("AquaRemoveConfirm"), owned);
    // Before the purchase the first answer names the price, 2500; afterwards it is a different
    // text without one.
    EXPECT_EQ(Gui().helpTextOption[0].name, owned ? T(399) : T(129) + " (2500 " + T(234) + ")");
    c.EventStart(26);
    h->Frames(2);
    EXPECT_EQ(Offers("PlantRemoveConfirm"), owned);
  }
}

// ---------------------------------------------------------------------------------------
// The needs

struct MoodLossCase {
  const char* what;
  Owned owned;
  std::vector<double> plant;
  // A living plant takes a quarter off the loss, 20 x 0.75 = 15, and a fertilised one half, 20 x
  // 0.5 = 10.
  int lost;  // units of a 20-unit loss that arrive
  // The percentage the game puts into its explanation; empty when nothing is softened and no
  // explanation is given.
  std::string note;
};

class PlantSoftensMoodLosses : public ::testing::TestWithParam<MoodLossCase> {};

TEST_P(PlantSoftensMoodLosses, ByAQuarterOrByHalfWhileFertilised) {
  const MoodLossCase m = GetParam();
  auto h = Start(WithBoth({}, m.plant, m.owned));
  h->Frames(2);
  const double mood = Need(*h, kMood);
  C(*h).player->PlusStates(kMood, -20);
  // The mood moves about a percent a frame, so forty frames are enough for the full twenty.
  h->Frames(40);
  EXPECT_NEAR(mood - Need(*h, kMood), m.lost * kUnit, kUnit / 2);
  EXPECT_EQ(C(*h).EffectPlantText(), m.note.empty() ? "" : "\n" + quillow::FormatText(T(626), {m.note}));
  // A gain is never softened.
  const double before = Need(*h, kMood);
  // The gain has to come after the loss, because the mood starts full. In the fertilised case the
  // ten units lost leave just enough room for these ten.
  C(*h).player->PlusStates(kMood, 10);
  h->Frames(20);
  EXPECT_NEAR(Need(*h, kMood) - before, 10 * kUnit, kUnit / 2);
}

// A dead plant and one put away must both count as no plant: the whole loss arrives and there is
// no explanation.
INSTANTIATE_TEST_SUITE_P(Cases, PlantSoftensMoodLosses,
                         ::testing::Values(MoodLossCase{"noPlant", Owned{}, {}, 20, ""},
                                           MoodLossCase{"livingPlant", Owned{false, true}, {kLimit, 0}, 15, "25"},
                                           MoodLossCase{
                                               "fertilisedPlant", Owned{false, true}, {kLimit, 5000}, 10, "50"},
                                           MoodLossCase{"deadPlant", Owned{false, true}, {0, 0}, 20, ""},
                                           MoodLossCase{"plantPutAway", Owned{false, true, 0, 1}, {kLimit, 0}, 20, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AquariumAtTheDesk, FoulWaterKillsTheFishAndTurnsTheirComfortIntoWorry) {
  for (bool foul : {false, true}) {
    auto h = Start(WithBoth({kLimit, foul ? 0.0 : kLimit}, {}, Owned{true, false}));
    auto& p = *C(*h).player;
    // Read before the aquarium has any effect; dividing by it below leaves only the aquarium's
    // factor.
    const float rate = p.states[kMood].coof;
    // One applies the effect and zero takes it back. Living fish slow the loss of mood to 0.8 of
    // its rate, dead ones speed it up to 1.25. The same factor must be undone, or the rate would
    // drift with every visit.
    p.AquariumCoof(1);
    EXPECT_NEAR(p.states[kMood].coof / rate, foul ? 1.25f : 0.8f, 1e-4);
    p.AquariumCoof(0);
    EXPECT_NEAR(p.states[kMood].coof, rate, 1e-5) << "taken back";
  }
}

// ---------------------------------------------------------------------------------------
// The menus

TEST(Menus, EveryEntryOfTheAquariumAndThePlantReachesItsReceiver) {
  struct Entry {
    std::string object;
    // Positions in the menu; a child of -1 marks a top-level entry.
    int top, child;
    std::string message;
  };
  // Holds copies of names and positions, not pointers, because the game they are read from is
  // destroyed at the end of the block below.
  std::vector<Entry> entries;
  {
    auto h = Start(WithBoth({kLimit, kLimit}, {kLimit, 0}));
    for (const char* path : {"Room/Aquarium/Tank", "Room/Window"}) {
      auto* co = engine::GameObject::FindByPath(path)->GetComponent<quillow::ClickObject>();
      for (size_t i = 0; i < co->actions.size(); ++i) {
        // Entries without a message have no receiver to look for. Hidden and disabled ones are
        // collected too, so revival is covered although everything is alive.
        if (!co->actions[i].message.empty()) entries.push_back({path, int(i), -1, co->actions[i].message});
        for (size_t j = 0; j < co->actions[i].actions.size(); ++j)
          if (!co->actions[i].actions[j].message.empty())
            entries.push_back({path, int(i), int(j), co->actions[i].actions[j].message});
      }
    }
  }
  // The aquarium's feeding, revival, storing and cleaning; the plant's water, fertiliser, revival.
  ASSERT_GE(entries.size(), 7u);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.object + " " + e.message);
    // A new game for each entry keeps one action from spoiling the next. The water is dirty and
    // the plant thirsty enough that cleaning and watering have something to do.
    auto h = Start(WithBoth({kLimit, 50 * kUnit}, {20 * kUnit, 0}));
    auto* co = engine::GameObject::FindByPath(e.object)->GetComponent<quillow::ClickObject>();
    // Only lines logged after this point belong to the action; those from the start are left out.
    const size_t before = h->logs().size();
    if (e.child < 0)
      co->Action(co->actions[size_t(e.top)], e.top);
    else
      co->Action(co->actions[size_t(e.top)].actions[size_t(e.child)], e.child);
    h->Frames(3);
    for (size_t i = before; i < h->logs().size(); ++i) {
      EXPECT_EQ(h->logs()[i].message.find("has no receiver"), std::string::npos) << h->logs()[i].message;
      EXPECT_EQ(h->logs()[i].message.find("Nothing in the game answers"), std::string::npos);
    }
  }
}

TEST(Menus, TheWindowOffersThePlantUntilItStandsThenItsCare) {
  for (bool owned : {false, true}) {
    auto h = Start(WithBoth({}, {20 * kUnit, 0}, Owned{false, owned}));
    auto* co = engine::GameObject::FindByPath("Room/Window")->GetComponent<quillow::ClickObject>();
    const quillow::MainActions* entry = nullptr;
    // Found by its text number, as the window's menu may hold other entries and the position says
    // nothing about the plant.
    for (const auto& a : co->actions)
      if (a.nameNum == 4610) entry = &a;
    ASSERT_NE(entry, nullptr);
    // Without a plant the entry leads to the offer, event 26. Once the plant stands, the message
    // and the event are gone and the entry opens its list of care actions instead.
    EXPECT_EQ(entry->message, owned ? "" : "PlantPrice");
    EXPECT_EQ(entry->eventsNum, owned ? 0 : 26);
    EXPECT_EQ(entry->nextSelect, owned ? 1 : 0);
    if (owned) {
      EXPECT_TRUE(entry->actions[0].enabled) << "a thirsty plant may be watered";
      EXPECT_TRUE(entry->actions[2].hide) << "no revival for a living plant";
    }
  }
}

}  // namespace
