/*
 * Runs the game from saved JSON and checks how the character's three needs change: through
 * modifiers on their rates, frame by frame, over the time away before a start, and with the
 * difficulty level. Need 0 is fullness, need 2 is mood, and need 1 is the one that sleep restores;
 * a positive rate is a fall, a negative one a rise. The fixture starts with frames of zero length,
 * so its needs move only when a test passes frame time. The catch-up tests build their own saves
 * and read what the start left behind.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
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
using quillow::Player;

// A fixed moment for the start, so that the length of an absence depends only on the seconds a
// test asks for.
constexpr const char* kNow = "2026-06-15 12:00:00";

// The three needs differ from one another, so mixing up two of them cannot pass unnoticed.
json SavedGame() { return {{"states", {100000.0, 90000.0, 80000.0}}, {"money", 400}, {"l", 1}}; }

std::unique_ptr<GameHarness> StartFromSave(const json& save, double secondsAgo = 10) {
  return fixtures::StartFromSave(save, secondsAgo, kNow);
}

// A saved game in the room, with the frames running no time unless a test says so.
class Needs : public ::testing::Test {
 public:
  void SetUp() override { Start(SavedGame()); }

  // Returns nothing because ASSERT_NE leaves the function with a plain return, which a function
  // with a result does not allow.
  void Start(const json& save, double secondsAgo = 10) {
    h = StartFromSave(save, secondsAgo);
    // Two frames of no duration let the game settle without moving a need.
    h->Frames(2, 0.0f);
    c = h->cont();
    p = c->player;
    ASSERT_NE(p, nullptr);
    gui = GUIManager::use();
    // Drops the message on show, and the loop below empties the queue, so a test that reads a
    // message finds the one it caused itself.
    gui->ForceResetText();
    while (!gui->displayTextOrder.empty()) gui->displayTextOrder.pop();
  }

  // A snapshot by value, taken to compare with the rates after a modifier has come and gone.
  std::vector<float> Rates() const {
    std::vector<float> r;
    for (auto& s : p->states) r.push_back(s.coof);
    return r;
  }
  // A reference into the save data: tests read a need through it and also set one.
  double& Need(int i) { return (*c->data.states)[size_t(i)]; }
  void SetComputer(int model) { (*c->data.shop)[2].cUse = model; }
  // Makes sure the group has a first item, marks it, and selects it as the one in use. Both the
  // mark and the selection are set, since an aquarium that is put away has no effect.
  void OwnAquarium() {
    auto& group = (*c->data.shop)[4];
    if (group.items->empty()) group.items->emplace_back();
    (*group.items)[0].s = true;
    group.cUse = 0;
  }

  // Owns the game that the pointers below lead into; a new start replaces it, so Start fetches
  // them again.
  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
  Player* p = nullptr;
  GUIManager* gui = nullptr;
};

// ---------------------------------------------------------------------------------------
// Rate modifiers

struct ModifierCase {
  const char* what;
  // Null where the modifier needs no setting up.
  std::function<void(Needs&)> prepare;     // the room as the modifier finds it
  std::function<void(Player&, bool)> use;  // apply (true) or take back (false)
  // Multiplies the rate. A negative factor turns a fall into a gain: -2 on a mood falling at 0.8 a
  // second makes it rise by 1.6 a second.
  float f[3];                              // factor per need
};

class Modifiers : public Needs, public ::testing::WithParamInterface<std::tuple<ModifierCase, bool>> {};

// Repeated calls must not add up. With work on computer 0 the factor is 5; a second start that
// counted would give 25, and a second end would leave a fifth of the original rate.
TEST_P(Modifiers, EachMultipliesItsNeedsAndTakesBackExactlyWhatItApplied) {
  const auto& [m, negative] = GetParam();
  if (m.prepare) m.prepare(*this);
  // A need that rises when the modifier starts must come back to rising just as well.
  if (negative)
    for (auto& s : p->states) s.coof = -s.coof;
  // Taken after the preparation and the change of sign, so the products are worked out from the
  // rates the modifier actually meets.
  const std::vector<float> before = Rates();
  m.use(*p, true);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p->states[i].coof, before[i] * m.f[i]) << m.what << " need " << i;
  m.use(*p, true);  // a second start applies nothing more
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p->states[i].coof, before[i] * m.f[i]) << m.what << " need " << i;
  m.use(*p, false);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p->states[i].coof, before[i]) << m.what << " need " << i;
  m.use(*p, false);  // a second end takes nothing more back
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p->states[i].coof, before[i]) << m.what << " need " << i;
}

// Factors stand in the order of the needs. A better computer softens work, from 5 down to 1.25,
// and strengthens the gain in mood from games, from 8 to 64 times the rate, though need 1 falls
// twice as fast during play. Sleep restores need 1 twice as fast by night as by day.
const ModifierCase kModifiers[] = {
    {"work on computer 0", [](Needs& n) { n.SetComputer(0); }, [](Player& p, bool on) { p.WorkCoof(on); }, {5, 5, 5}},
    {"work on computer 2",
     [](Needs& n) { n.SetComputer(2); },
     [](Player& p, bool on) { p.WorkCoof(on); },
     {2.5f, 2.5f, 2.5f}},
    {"work on computer 3",
     [](Needs& n) { n.SetComputer(3); },
     [](Player& p, bool on) { p.WorkCoof(on); },
     {1.25f, 1.25f, 1.25f}},
    {"internet on computer 0",
     [](Needs& n) { n.SetComputer(0); },
     [](Player& p, bool on) { p.InternetCoof(on); },
     {1, 1, -2}},
    {"internet on computer 4",
     [](Needs& n) { n.SetComputer(4); },
     [](Player& p, bool on) { p.InternetCoof(on); },
     {1, 1, -32}},
    {"games on computer 0",
     [](Needs& n) { n.SetComputer(0); },
     [](Player& p, bool on) { p.GamesCoof(on); },
     {1, 2, -8}},
    {"games on computer 4",
     [](Needs& n) { n.SetComputer(4); },
     [](Player& p, bool on) { p.GamesCoof(on); },
     {1, 2, -64}},
    {"games on computer 3 do not run",
     [](Needs& n) { n.SetComputer(3); },
     [](Player& p, bool on) { p.GamesCoof(on); },
     {1, 1, 1}},
    {"sleep at night",
     [](Needs& n) { n.c->cTime = quillow::DayStat::Night; },
     [](Player& p, bool on) { p.SleepCoof(on); },
     {1, -5, 1}},
    {"sleep by day",
     [](Needs& n) { n.c->cTime = quillow::DayStat::Day; },
     [](Player& p, bool on) { p.SleepCoof(on); },
     {1, -2.5f, 1}},
    {"pillow of comfort 3", nullptr, [](Player& p, bool on) { p.PillowCoof(on, 3); }, {1, 1, -3}},
    {"pet play", nullptr, [](Player& p, bool on) { p.AnimalCoof(on); }, {1, 1, -32}},
    {"aquarium at work",
     [](Needs& n) { n.OwnAquarium(); },
     [](Player& p, bool on) { p.AquariumCoof(on ? 1 : 0); },
     {1, 1, 0.8f}},
    {"aquarium on the internet",
     [](Needs& n) { n.OwnAquarium(); },
     [](Player& p, bool on) { p.AquariumCoof(on ? 2 : 0); },
     {1, 1, 1.25f}},
    {"dead fish at work",
     [](Needs& n) {
       // The same aquarium as in the cases above, with its data filled in. The factor at work
       // turns from 0.8 into its inverse, 1.25, so mood falls faster instead of slower.
       n.OwnAquarium();
       n.c->data.aquaData = std::vector<double>{0.0, 50.0};
     },
     [](Player& p, bool on) { p.AquariumCoof(on ? 1 : 0); },
     {1, 1, 1.25f}},
    {"aquarium put away",
     [](Needs& n) {
       // Owned, but another entry is selected, so the rates stay as they were.
       n.OwnAquarium();
       (*n.c->data.shop)[4].cUse = 1;
     },
     [](Player& p, bool on) { p.AquariumCoof(on ? 1 : 0); },
     {1, 1, 1}},
    {"chair",
     [](Needs& n) {
       // Selecting 2 yields 0.5, the second coefficient, so the selection counts from one while
       // the list counts from zero.
       n.p->chairCoofs = {0.75f, 0.5f};
       (*n.c->data.shop)[8].cUse = 2;
     },
     [](Player& p, bool on) { p.ChairCoof(on); },
     {1, 0.5f, 1}},
    {"darkness", [](Needs& n) { n.p->Darkness(false); }, [](Player& p, bool on) { p.Darkness(on); }, {1, 1.25f, 1}},
};

INSTANTIATE_TEST_SUITE_P(Table, Modifiers, ::testing::Combine(::testing::ValuesIn(kModifiers), ::testing::Bool()),
                         [](const auto& tc) {
                           std::string name = std::get<0>(tc.param).what;
                           // GoogleTest accepts only letters, digits and underscores in such a
                           // name: "pet play" becomes "pet_play_rising". The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name + (std::get<1>(tc.param) ? "_rising" : "_falling");
                         });

TEST_F(Needs, ModifiersTakenBackInAnyOrderLeaveTheSceneRates) {
  // Taking the darkness off first makes the base rates independent of the light the start left
  // behind.
  p->Darkness(false);
  const std::vector<float> base = Rates();
  c->cTime = quillow::DayStat::Night;
  p->SleepCoof(true);
  p->PillowCoof(true, 2.5f);
  p->WorkCoof(true);
  // The night ends during the sleep: waking takes back what falling asleep applied.
  c->cTime = quillow::DayStat::Day;
  // Night applied -5. Dividing by the day's -2.5 instead would leave need 1 changing at twice its
  // base rate.
  p->SleepCoof(false);
  p->WorkCoof(false);
  // The comfort passed here differs from the 2.5 used at the start, so the end has to rely on what
  // was applied and not on its argument.
  p->PillowCoof(false, 0);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p->states[i].coof, base[i]) << i;
}

TEST_F(Needs, TrashToiletAndThirstFollowTheSignOfTheRateWhenReapplied) {
  const std::vector<float> base = Rates();
  c->data.t = 70;       // 1 + 7 * 0.2 = 2.4 on a falling mood, 0.4 on a rising one
  p->cTualetStage = 2;  // 1.5 falling, 1 / 1.5 rising
  p->cWaterStage = 1;   // 1.25 on fullness
  // The factors depend on whether a need falls or rises, so they are worked out again after each
  // change of trash, stage or activity.
  p->UpdateOtherCoof();
  EXPECT_FLOAT_EQ(p->states[2].coof, base[2] * 2.4f * 1.5f);
  EXPECT_FLOAT_EQ(p->states[0].coof, base[0] * 1.25f);
  // Browsing turns mood into a gain: the same trash and toilet now slow the gain.
  p->InternetCoof(true);
  p->UpdateOtherCoof();
  // With a base rate of 0.8, browsing gives -1.6, then trash and toilet reduce the gain to about
  // -0.43. On the falling mood above, the same two raise 0.8 to 2.88.
  EXPECT_FLOAT_EQ(p->states[2].coof, base[2] * -2 * 0.4f / 1.5f);
  // Cleaned up and relieved: only the internet is left, then nothing.
  c->data.t = 0;
  p->cTualetStage = 0;
  p->cWaterStage = 0;
  p->UpdateOtherCoof();
  EXPECT_FLOAT_EQ(p->states[2].coof, base[2] * -2);
  p->InternetCoof(false);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p->states[i].coof, base[i]) << i;
}

TEST_F(Needs, TheDarknessFollowsTheRoomsSleepDarknessOutsideTheSecondRoom) {
  p->Darkness(false);
  const float base = p->states[1].coof;
  c->sleepStat = true;
  p->CheckDarkness();
  EXPECT_TRUE(p->darkness);
  EXPECT_FLOAT_EQ(p->states[1].coof, base * 1.25f);
  // Rooms count from zero, so 1 is the second room. The sleep flag is still set, yet the darkness
  // ends there.
  c->cRoom = 1;
  p->CheckDarkness();
  EXPECT_FALSE(p->darkness);
  EXPECT_FLOAT_EQ(p->states[1].coof, base);
}

// ---------------------------------------------------------------------------------------
// The fall of the needs

TEST_F(Needs, ADoorEventMakesMoodFallEvenDuringPillowlessSleep) {
  p->cAction2 = 3;  // asleep without a pillow: mood's rate is still positive
  // A positive rate is a fall, so the mood that stays put below is held by the sleep and not by
  // the rate.
  ASSERT_GT(p->states[2].coof, 0);
  const double mood = Need(2);
  h->Frames(10, 0.1f);
  EXPECT_DOUBLE_EQ(Need(2), mood) << "mood rests while the character sleeps";
  c->data.doorEvent = 1;
  // While the event lasts, mood loses a flat 100 a second in place of its own rate. Ten frames of
  // 0.1 seconds make one second, hence the loss of 100 checked below.
  EXPECT_FLOAT_EQ(p->CalculateStates(2), 100);
  EXPECT_TRUE(p->CheckCalmless(2));
  h->Frames(10, 0.1f);
  EXPECT_NEAR(Need(2), mood - 100, 1e-3) << "the knock wins over the sleep";
}

TEST_F(Needs, EveryNeedFallsAtItsRateAndStopsAtTheLimit) {
  const std::vector<float> rates = Rates();
  const double before[3] = {Need(0), Need(1), Need(2)};
  const double lived = c->data.allTime;
  h->Frames(10, 0.1f);
  // The ten frames add up to one second, so the loss equals the rate itself.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Need(i), before[i] - rates[size_t(i)] * 1.0, 1e-3) << i;
  EXPECT_NEAR(c->data.allTime, lived + 1.0, 1e-4);
  // A rising need is capped at the level's limit.
  p->states[1].coof = -1e6f;
  // At this rate a single frame of 0.1 seconds would add 100000 to a need near 90000; what is
  // stored is exactly the limit.
  h->Frames(1, 0.1f);
  EXPECT_DOUBLE_EQ(Need(1), c->CurrentDiff().limit);
}

// The reason of death is the index of the need that ran out, and that need stays at zero instead
// of going below.
TEST_F(Needs, ANeedAtZeroKillsTheCharacter) {
  Need(2) = 0;
  h->Frames(1, 0.1f);
  EXPECT_TRUE(p->dead);
  EXPECT_EQ(c->deadReason, 2);
  EXPECT_DOUBLE_EQ(Need(2), 0);
}

// Without an argument Percent gives the rounded size of one percent; with one it gives the share
// of the limit. The share is divided by the exact 2.5 and not by the rounded 2, since 126 gives 50
// and not 63.
TEST_F(Needs, OnePercentOfALimitOf250IsTwo) {
  c->diffLevels[size_t(c->data.l)].limit = 250;
  EXPECT_DOUBLE_EQ(c->Percent(), 2) << "2.5 rounds to the even 2";
  EXPECT_EQ(c->Percent(0.0), 0);
  EXPECT_EQ(c->Percent(250.0), 100);
  EXPECT_EQ(c->Percent(126.0), 50);  // 50.4
  EXPECT_EQ(c->Percent(3.75), 2);    // 1.5 rounds to the even 2
}

TEST_F(Needs, PlayerLastTimeIsTheFirstNeedToRunOut) {
  const std::vector<float> r = Rates();
  double expected = 1e300;
  // A need lasts its value divided by its rate, and the smallest of the three times is the answer.
  for (int i = 0; i < 3; ++i) expected = std::min(expected, Need(i) / r[size_t(i)]);
  EXPECT_NEAR(c->PlayerLastTime(false), expected, 1e-6);
  // An empty need does not hide the others; a door event makes mood the first.
  Need(0) = 0;
  c->data.doorEvent = 1;
  // The door's flat rate replaces the mood's own: a mood near 80000 lasts about 800 seconds.
  EXPECT_NEAR(c->PlayerLastTime(false), Need(2) / 100, 1e-6);
  // Nothing falls at all: no time is given.
  c->data.doorEvent = 0;
  for (auto& s : p->states) s.coof = -1;
  // Zero here means that no end is in sight, not that the end is now.
  EXPECT_DOUBLE_EQ(c->PlayerLastTime(false), 0);
}

// ---------------------------------------------------------------------------------------
// The catch-up at start

TEST(NeedsCatchUp, AShortAbsenceLowersEveryNeedAndCountsAsLived) {
  json save = SavedGame();
  save["allTime"] = 500.0;
  auto h = StartFromSave(save, 1000);
  Cont* c = h->cont();
  Player* p = c->player;
  const double start[3] = {100000, 90000, 80000};
  // The rates are read after the start, so the check holds only while nothing in this absence
  // changes them. A rate of 0.8 takes 800 off in 1000 seconds.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR((*c->data.states)[size_t(i)], start[i] - p->CalculateStates(i) * 1000, 1e-3) << i;
  EXPECT_DOUBLE_EQ(c->data.allTime, 1500);
  EXPECT_FALSE(p->dead);
  EXPECT_TRUE(p->IsLoaded);
}

struct AbsenceCase {
  const char* what;
  // The saved activity to resume: 0 is none, 1 is work and 8 is learning.
  int action;
};

class LongAbsence : public ::testing::TestWithParam<AbsenceCase> {};

TEST_P(LongAbsence, CountsOnlyUpToTheFirstNeedsEnd) {
  // Three days, long enough for a need to run out in each case; the assertion on firstEnd below
  // makes sure of it.
  constexpr double kAway = 3 * 86400;
  json save = SavedGame();
  save["allTime"] = 500.0;
  save["action"] = GetParam().action;
  save["wl"] = {{"n", 0}, {"t", 0.0}};
  save["tTime"] = 10.0;
  auto h = StartFromSave(save, kAway);
  Cont* c = h->cont();
  Player* p = c->player;
  // The absence was counted at the rates of the resumed activity (work and learning on the
  // first computer: five times as fast; death ended it since), before the toilet and
  // thirst stages that the time away brought on.
  const float work = GetParam().action != 0 ? 5 : 1;
  EXPECT_EQ(p->cAction2, 0) << "death ends the activity";
  const double start[3] = {100000, 90000, 80000};
  // Divided out of the final rates below to get back those of the absence. A coefficient of zero
  // means no stage was applied, so 1 stands in and avoids dividing by zero.
  const float stage[3] = {p->cWaterCoof != 0 ? p->cWaterCoof : 1, 1, p->cTualetCoof != 0 ? p->cTualetCoof : 1};
  double firstEnd = 1e300;
  int first = -1;
  for (int i = 0; i < 3; ++i) {
    // A need of 80000 falling at 0.8 a second lasts 100000 seconds when idle and 20000 at five
    // times the rate.
    double t = start[i] / (p->CalculateStates(i) / stage[i] * work);
    if (t < firstEnd) {
      firstEnd = t;
      first = i;
    }
  }
  ASSERT_LT(firstEnd, kAway);
  const int lived = int(firstEnd);
  EXPECT_TRUE(p->dead);
  EXPECT_EQ(c->deadReason, first);
  EXPECT_DOUBLE_EQ((*c->data.states)[size_t(first)], 0);
  EXPECT_NEAR(c->data.allTime, 500 + lived, 1.0);
  // The clock's own span is shortened to the time lived as well, so what is counted from it stops
  // at the death.
  EXPECT_NEAR(h->clock()->diffInSeconds, lived, 1);
  EXPECT_NEAR(c->data.tTime, 10 + lived, 1.0);
  // The rest of the three days counts as time dead, so the two parts add up to the whole absence.
  EXPECT_NEAR(c->data.deadTime, kAway - lived, 1.0);
  if (GetParam().action == 8) {
    EXPECT_NEAR(c->data.wl->t, lived, 1.0) << "learning only while alive";
  }
  if (GetParam().action == 1) {
    // GetWorkEarning is used as seconds for one coin, so the coins are the time lived divided by
    // it. The result may be one coin off because of rounding.
    const int coins = int(std::nearbyint(lived / c->GetWorkEarning(0)));
    EXPECT_NEAR(c->data.money, 400 + coins, 1) << "coins only while alive";
  }
}

INSTANTIATE_TEST_SUITE_P(Activities, LongAbsence,
                         ::testing::Values(AbsenceCase{"Idle", 0}, AbsenceCase{"Working", 1},
                                           AbsenceCase{"Learning", 8}),
                         [](const auto& tc) { return std::string(tc.param.what); });

TEST(NeedsCatchUp, MoodEmptiedByAKnockAtTheDoorEndsAtTheKnocksRate) {
  json save = SavedGame();
  // Mood is set low so that it runs out well within the 1000 seconds, long before the other two
  // needs.
  save["states"] = {100000.0, 90000.0, 1000.0};
  save["doorEvent"] = 1;
  save["allTime"] = 500.0;
  auto h = StartFromSave(save, 1000);
  Cont* c = h->cont();
  ASSERT_TRUE(c->player->dead);
  EXPECT_EQ(c->deadReason, 2);
  // Mood fell at 100 a second: it lasted 10 of the 1000 seconds.
  EXPECT_NEAR(c->data.allTime, 510, 1.0);
  // The 1000 seconds away less the 10 lived.
  EXPECT_NEAR(c->data.deadTime, 990, 1.0);
}

struct IdleTrashCase {
  int trash;
  float moodRate;  // mood's rate once the start is over
  double mood;     // mood after the hour away
};

class IdleStart : public ::testing::TestWithParam<IdleTrashCase> {};

// Saved with nothing to do an hour before the start: from half a bin on, the trash makes
// the mood fall faster over the hour away, as it does on every frame.
TEST_P(IdleStart, TheTrashInTheRoomWeighsOnTheMoodOfTheTimeAway) {
  // The rate is checked as well as the mood, so a catch-up that ran at the bare rate and picked up
  // the trash only afterwards would fail on the mood.
  const IdleTrashCase c = GetParam();
  const json save = {{"states", {129600.0, 97200.0, 64800.0}}, {"l", 1}, {"action", 0}, {"t", c.trash}};
  auto h = fixtures::StartFromSave(save, 3600, "2027-01-01 12:00:00");
  Player* p = h->cont()->player;
  EXPECT_EQ(p->cAction2, 0);
  EXPECT_NEAR(p->states[2].coof, c.moodRate, 1e-5);
  EXPECT_NEAR((*h->cont()->data.states)[2], c.mood, 0.01);
}

// The mood is 64800 less 3600 seconds at the rate: 0.8 takes off 2880, 1.76 takes off 6336 and
// 2.24 takes off 8064. The factor grows by 0.2 for every ten of trash, so 60 gives 1 + 6 * 0.2 =
// 2.2.
INSTANTIATE_TEST_SUITE_P(Trash, IdleStart,
                         ::testing::Values(IdleTrashCase{40, 0.8f, 61920.0},    // below half a bin: the bare rate
                                           IdleTrashCase{60, 1.76f, 58464.0},   // 0.8 x 2.2
                                           IdleTrashCase{90, 2.24f, 56736.0}),  // 0.8 x 2.8
                         [](const auto& tc) { return "trash" + std::to_string(tc.param.trash); });

struct NoLifeCase {
  const char* what;
  std::vector<double> states;
  double secondsAgo;  // negative: the clock was set back
};

class NothingLived : public ::testing::TestWithParam<NoLifeCase> {};

// A start in which the character lived no time moves none of its timers, whichever way
// the span came out below zero.
TEST_P(NothingLived, NoTimerOfTheCharacterMoves) {
  const NoLifeCase c = GetParam();
  json save = SavedGame();
  save["states"] = c.states;
  save["action"] = 8;
  save["wl"] = {{"n", 0}, {"t", 100.0}};
  // The timers start well away from zero, so a negative span added by mistake would show: ten
  // minutes back would turn an allTime of 500 into -100.
  save["tTime"] = 5000.0;
  save["waterTime"] = 5000.0;
  save["speedTime"] = 1000.0;
  save["allTime"] = 500.0;
  auto h = StartFromSave(save, c.secondsAgo);
  const auto& d = h->cont()->data;
  EXPECT_FLOAT_EQ(d.tTime, 5000);
  EXPECT_FLOAT_EQ(d.waterTime, 5000);
  EXPECT_FLOAT_EQ(d.speedTime, 1000);
  EXPECT_FLOAT_EQ(d.wl->t, 100);
  EXPECT_DOUBLE_EQ(d.allTime, 500);
}

// Two cases get a negative span from the clock. In the third 600 seconds did pass, but a need of
// -5000 divided by its rate gives a negative time to live.
INSTANTIATE_TEST_SUITE_P(Starts, NothingLived,
                         ::testing::Values(NoLifeCase{"clockSetBackTenMinutes", {100000.0, 90000.0, 80000.0}, -600},
                                           NoLifeCase{"clockSetBackAnHour", {100000.0, 90000.0, 80000.0}, -3600},
                                           NoLifeCase{"aNeedBelowZeroInTheSave", {-5000.0, 90000.0, 80000.0}, 600}),
                         [](const auto& tc) { return std::string(tc.param.what); });

// ---------------------------------------------------------------------------------------
// Toilet and thirst

TEST_F(Needs, TheToiletStageChangesWithItsMessage) {
  // Thresholds grow by half for each level: 1, 1.5 and 2 times the base. This save is at level 1,
  // so the first stage begins at one and a half times the listed value.
  const float scale = 1 + 0.5f * float(c->data.l);
  c->data.tTime = c->tualetStages[0] * scale + 1;
  // The frame takes no time, so the stage comes from the timer as set and not from time passing.
  h->Frames(1, 0.0f);
  EXPECT_EQ(p->cTualetStage, 1);
  EXPECT_TRUE(h->Logged("TualetUpdateStat"));
  EXPECT_EQ(gui->helpText[0], Localization::GetText(501));
  EXPECT_NE(gui->helpText[1].find("25"), std::string::npos) << gui->helpText[1];
  // Back from the toilet: the stage drops without a message.
  gui->ForceResetText();
  c->data.tTime = 0;
  h->Frames(1, 0.0f);
  EXPECT_EQ(p->cTualetStage, 0);
  EXPECT_TRUE(gui->helpText[0].empty());
}

TEST_F(Needs, TheThirstStageOffersWater) {
  const float scale = 1 + 0.5f * float(c->data.l);
  const float fullness = p->states[0].coof;
  // Just past the second threshold gives stage 2: the stage tells how many thresholds have been
  // passed.
  c->data.waterTime = c->waterStages[1] * scale + 1;
  h->Frames(1, 0.0f);
  EXPECT_EQ(p->cWaterStage, 2);
  EXPECT_TRUE(h->Logged("WaterUpdateStat"));
  EXPECT_FLOAT_EQ(p->states[0].coof, fullness * 1.5f);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(1009));
  // The message gives the extra loss in percent: the factor of 1.5 is 50 more.
  EXPECT_NE(gui->helpText[1].find("50"), std::string::npos) << gui->helpText[1];
  // Stops the test on an empty list, since the next lines read its first entry.
  ASSERT_FALSE(gui->helpTextOption.empty());
  EXPECT_EQ(gui->helpTextOption[0].nameNum, 1006);
  EXPECT_EQ(gui->helpTextOption[0].message, "EventStart");
  EXPECT_EQ(gui->helpTextOption[0].messageNum, 36);
}

TEST_F(Needs, ToiletThresholdsGrowWithTheDifficulty) {
  const float t0 = c->tualetStages[0];
  // One and a half times the first threshold lies past it at level 0 but short of the doubled one
  // at level 2, so the same timer gives two different stages.
  c->data.tTime = t0 * 1.5f;
  c->data.l = 0;
  EXPECT_EQ(p->TualetStage(), 1);
  c->data.l = 2;  // thresholds twice as long
  EXPECT_EQ(p->TualetStage(), 0);
  c->data.tTime = t0 * 2 + 1;
  EXPECT_EQ(p->TualetStage(), 1);
}

// ---------------------------------------------------------------------------------------
// Difficulty

TEST(NeedsDifficulty, TheFirstChoiceFillsTheNeedsAndTheLevelStaysChangeableOnce) {
  GameHarness h;
  h.StartGame();
  Cont* c = h.cont();
  ASSERT_TRUE(c->firstLoaded);
  // On a first start the choice fills the needs with fixed shares of the level's limit: all of it,
  // three quarters and half. In a running game, as in the next test, the mood stays as it was.
  c->SetDiff(2);
  const double limit = c->diffLevels[2].limit;
  EXPECT_EQ(c->data.l, 2);
  EXPECT_DOUBLE_EQ((*c->data.states)[0], limit);
  EXPECT_DOUBLE_EQ((*c->data.states)[1], limit * 0.75);
  EXPECT_DOUBLE_EQ((*c->data.states)[2], limit * 0.5);
  for (double t : *c->data.aTimes) EXPECT_DOUBLE_EQ(t, limit);
  EXPECT_FALSE(c->data.cl);
  c->SetDiff(7);  // no such level
  EXPECT_EQ(c->data.l, 2);
}

TEST_F(Needs, ChangingTheLevelOfARunningGameLocksItAndTheMenuSaysSo) {
  const double mood = Need(2);
  c->SetDiff(0);
  EXPECT_EQ(c->data.l, 0);
  EXPECT_TRUE(c->data.cl);
  EXPECT_NEAR(Need(2), mood, 1e-3);
  c->OpenDiffMenu();
  // The first three answers are the levels, hidden once the choice is locked. The fourth stays, so
  // the menu still has an answer to give.
  auto& answers = gui->actionEvents[21].event.answer;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(answers[size_t(i)].hide) << i;
  EXPECT_FALSE(answers[3].hide);
  // Each level tells its name, its limit and its pay.
  EXPECT_EQ(answers[0].name.rfind(
                Localization::GetText(c->diffLevels[0].nameNum) + " (" + Localization::GetText(411) + ", ", 0),
            0u)
      << answers[0].name;
  EXPECT_NE(answers[1].name.find("/36 seconds)"), std::string::npos) << answers[1].name;
  // White has full green too, so green alone proves nothing; the red part tells the current level
  // from the others.
  EXPECT_EQ(answers[0].color.g, 1);
  EXPECT_EQ(answers[1].color.r, 1) << "the current level is green, the others white";
  EXPECT_EQ(answers[0].color.r, 0);
}

}  // namespace
