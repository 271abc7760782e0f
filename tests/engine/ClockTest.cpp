// The wall clock in the machine's own time zone: these tests set the zone themselves, since
// the zone is what they are about.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"

namespace {

using engine::Clock;

class ClockInZone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_)
      ::setenv("TZ", saved_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  void Zone(const char* name) {
    ::setenv("TZ", name, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

struct ZoneCase {
  const char* name;
  const char* zone;
  const char* local;
  int offsetSeconds;  // the zone's offset on that day
};

class ChosenLocalTimes : public ClockInZone, public ::testing::WithParamInterface<ZoneCase> {};

// Whatever the season of the real day, a chosen time shows as itself: a summer time chosen
// in winter is not an hour off.
TEST_P(ChosenLocalTimes, ShowAsThemselvesInTheZoneOfThatDay) {
  const ZoneCase& c = GetParam();
  Zone(c.zone);
  const engine::DateTime local = *engine::ParseDateTime(c.local);

  Clock manual;
  manual.SetManual(local);
  EXPECT_EQ(engine::FormatDateTime(manual.LocalNow()), c.local);
  EXPECT_EQ(manual.UtcOffsetSeconds(), c.offsetSeconds);

  Clock running;
  running.StartAt(local);
  EXPECT_LT(std::abs(engine::SecondsBetween(local, running.LocalNow())), 5.0)
      << engine::FormatDateTime(running.LocalNow());
  EXPECT_EQ(running.UtcOffsetSeconds(), c.offsetSeconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenLocalTimes,
                         ::testing::Values(ZoneCase{"berlinWinter", "Europe/Berlin", "2026-01-15 12:00:00", 3600},
                                           ZoneCase{"berlinSummer", "Europe/Berlin", "2026-07-15 12:00:00", 7200},
                                           ZoneCase{"adakWinter", "America/Adak", "2026-01-15 12:00:00", -36000},
                                           ZoneCase{"adakSummer", "America/Adak", "2026-07-15 12:00:00", -32400},
                                           ZoneCase{"kiritimati", "Pacific/Kiritimati", "2026-06-15 12:00:00", 50400},
                                           ZoneCase{"kathmandu", "Asia/Kathmandu", "2026-06-15 12:00:00", 20700},
                                           // Just after the spring change in Berlin (02:00 became 03:00 on 29 March).
                                           ZoneCase{"berlinAfterTheChange", "Europe/Berlin", "2026-03-29 03:30:00",
                                                    7200}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A fixed offset is the zone, whatever the machine's.
TEST_F(ClockInZone, AFixedOffsetIgnoresTheMachinesZone) {
  Zone("America/Adak");
  Clock clock;
  clock.SetUtcOffset(3 * 3600);
  clock.SetManual(*engine::ParseDateTime("2026-07-15 12:00:00"));
  EXPECT_EQ(clock.UtcOffsetSeconds(), 10800);
  EXPECT_EQ(engine::FormatDateTime(clock.UtcNow()), "2026-07-15 09:00:00");
}

}  // namespace
