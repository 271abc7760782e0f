/*
 * Checks the game clock in three respects: the text it saves the date as, how it advances with
 * frames, and how it measures the time since the last save. The tests fix the local time, and
 * where it matters the zone, through the game options. What an earlier session left behind is
 * stored before the game starts, because the absence is worked out from it at the start. The
 * result is then read from the clock, and for long absences or a clock set back also from the log
 * and the player's money.
 */
#include <gtest/gtest.h>

#include "SaveFixtures.h"
#include "game/controller/Cont.h"
#include "game/life/TimeCont.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;

TEST(GameClock, TheSavedDateIsSixNumbersWithTheZone) {
  {
    GameHarness h(GameOptions{.now = "2026-03-05 07:08:09", .utcOffsetHours = 3});
    h.StartGame();
    // The second field is the day of the year: 31 + 28 + 5 = 64 for 5 March. The zone is saved
    // with its sign turned, so three hours east becomes -3 and five hours west, below, becomes 5.
    EXPECT_EQ(h.clock()->DateText(), "2026;64;7;8;9;-3");
  }
  GameHarness west(GameOptions{.now = "2026-12-31 23:59:59", .utcOffsetHours = -5});
  west.StartGame();
  EXPECT_EQ(west.clock()->DateText(), "2026;365;23;59;59;5");
}

TEST(GameClock, ItRunsOneSecondPerSecondAndDropsTheExcess) {
  GameHarness h(GameOptions{.now = "2026-03-05 07:08:09"});
  h.StartGame();
  auto start = h.clock()->time;
  // Ticks fall on frames 4, 8 and 12, which makes 3 seconds; the last three frames add up to only
  // 0.9. Carrying the excess over would give 4 seconds out of the 4.5 that passed.
  h.Frames(15, 0.3f);  // a tick every fourth frame: 1.2 s each, the excess dropped
  EXPECT_EQ(engine::SecondsBetween(start, h.clock()->time), 3.0);
}

// The absence is counted, but the character died during it: the player's catch-up then
// replaces it by the time the character lived.
constexpr int kDiedAway = -99999999;

struct AwayCase {
  const char* name;
  double secondsAway;  // negative: the clock was set back
  int expectedDiff;
  bool twoWeeks;
  bool penalty;
};

class Absence : public ::testing::TestWithParam<AwayCase> {};

TEST_P(Absence, IsMeasuredWithItsEdges) {
  const AwayCase& c = GetParam();
  GameHarness h(GameOptions{.now = "2026-06-15 12:00:00"});
  // The sign is turned, so a negative absence puts the save after the present: -3600 gives 13:00.
  engine::DateTime savedAt = engine::AddSeconds(*engine::ParseDateTime("2026-06-15 12:00:00"), -c.secondsAway);
  h.Store("pl", R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  h.Store("date", fixtures::DateValue(engine::FormatDateTime(savedAt), 3));
  h.StartGame();
  // The time lived isn't fixed by the case, so it is only checked to be below the full two weeks.
  if (c.expectedDiff == kDiedAway)
    EXPECT_LT(h.clock()->diffInSeconds, 1209600) << "only the time it lived counts";
  else
    EXPECT_EQ(h.clock()->diffInSeconds, c.expectedDiff);
  EXPECT_EQ(h.clock()->twoWeeksReset, c.twoWeeks);
  h.Frames(80);
  EXPECT_EQ(h.Logged("Time Error: "), c.penalty);
  EXPECT_EQ(h.cont()->data.money, c.penalty || c.twoWeeks ? 50 : 100) << "two weeks to the second cost nothing";
}

// Two weeks are 14 * 86400 = 1209600 seconds and still count as an absence; one second more resets
// it to 0. An hour back is kept as -3600, and one second more brings the penalty.
INSTANTIATE_TEST_SUITE_P(Cases, Absence,
                         ::testing::Values(AwayCase{"exactlyTwoWeeks", 1209600, kDiedAway, false, false},
                                           AwayCase{"twoWeeksAndASecond", 1209601, 0, true, false},
                                           AwayCase{"anHourBack", -3600, -3600, false, false},
                                           AwayCase{"anHourAndASecondBack", -3601, 0, false, true},
                                           AwayCase{"aMinute", 60, 60, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GameClock, TheZoneOfTheSaveIsTakenIntoAccount) {
  // Saved at 12:00 three hours east of UTC; now it is 10:00 one hour east: 0 s later.
  GameHarness h(GameOptions{.now = "2026-06-15 10:00:00", .utcOffsetHours = 1});
  // Day 166 is 15 June, and both moments are 09:00 UTC.
  h.Store("date", "2026;166;12;0;0;-3");
  h.StartGame();
  EXPECT_EQ(h.clock()->diffInSeconds, 0);
}

TEST(GameClock, ASavedZoneOfZeroAppliesNoCorrection) {
  GameHarness h(GameOptions{.now = "2026-06-15 12:00:00", .utcOffsetHours = 3});
  // The saved 11:00 is taken as local time, an hour ago. Read as UTC it would lie two hours ahead
  // of the present.
  h.Store("date", "2026;166;11;0;0;0");
  h.StartGame();
  EXPECT_EQ(h.clock()->diffInSeconds, 3600);
}

TEST(GameClock, ABrokenDateFieldCountsAsZero) {
  GameHarness h(GameOptions{.now = "2026-06-15 12:00:00"});
  h.Store("date", "2026;166;x;0;0;-3");
  h.StartGame();
  // The unreadable hour becomes 0, so the save counts as made at midnight.
  EXPECT_EQ(h.clock()->diffInSeconds, 12 * 3600);
  EXPECT_TRUE(h.Logged("is not a number"));
}

}  // namespace
