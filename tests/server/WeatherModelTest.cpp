// The offline weather model: deterministic, and naming only the weathers of the table.

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "server/src/CityDirectory.h"
#include "server/src/ServerConfig.h"
#include "server/src/TimeZoneCache.h"
#include "server/src/TranslationCatalog.h"
#include "server/src/WeatherModel.h"

namespace qserver::test {
namespace {

using std::chrono::hours;
using Clock = std::chrono::system_clock;

// Tests the weather model directly, without a server, at fixed UTC moments, so that the results do
// not depend on the day of the run. Cities come by name from one directory, built on the first
// call and kept for later ones; the catalog stands before it because its constructor needs it.
// YearOf turns a year of answers into counts per weather, which the tests compare between
// climates. The last test feeds malformed tables to the parser and checks the reason given.
const CityDirectory& Directory() {
  static const TranslationCatalog none;
  static const CityDirectory cities(none);
  return cities;
}

City CityNamed(const std::string& name) {
  auto found = Directory().Find(name);
  // A name missing from the list ends the test with that name in the message, instead of reading
  // an empty optional.
  if (!found) throw std::runtime_error("no city " + name);
  return *found;
}

// Hour by hour through a year from 2025-01-01 00:00 UTC.
std::map<std::string, int> YearOf(const WeatherModel& model, const City& where) {
  std::map<std::string, int> seen;
  const auto start = Clock::from_time_t(1735689600);
  // Every third hour gives 8760 / 3 = 2920 samples. The counts are samples, not days, and a
  // weather that never came has no key.
  for (int h = 0; h < 365 * 24; h += 3) ++seen[model.WeatherAt(where, start + hours(h))];
  return seen;
}

TEST(QServerWeatherModel, TimeZonesAreReadOnceAndGiveTheCitysLocalHour) {
  GTimeZone* berlin = TimeZoneNamed("Europe/Berlin");
  ASSERT_NE(berlin, nullptr);
  // Compares pointers: the second call must hand back the very same object, not an equal one.
  EXPECT_EQ(TimeZoneNamed("Europe/Berlin"), berlin);
  EXPECT_EQ(TimeZoneNamed("Nowhere/Atlantis"), nullptr);
  EXPECT_EQ(TimeZoneOffsetHours(5), TimeZoneOffsetHours(5));

  const auto model = WeatherModel::Load(DefaultWeathersFile());
  const City where = CityNamed("Berlin");
  // Noon UTC is 13:00 in Berlin's winter and 14:00 in its summer.
  EXPECT_DOUBLE_EQ(model.ConditionsAt(where, Clock::from_time_t(1736942400)).hour, 13.0);
  EXPECT_DOUBLE_EQ(model.ConditionsAt(where, Clock::from_time_t(1752580800)).hour, 14.0);
  City unzoned = where;
  // 13.4 / 15 is about 0.9, so one whole hour. The sun's time knows no summer time, which is why
  // July noon gives 13 here and 14 above.
  unzoned.timezone = "Nowhere/Atlantis";  // the sun's time at 13.4 degrees east: UTC+1
  EXPECT_DOUBLE_EQ(model.ConditionsAt(unzoned, Clock::from_time_t(1752580800)).hour, 13.0);
}

TEST(QServerWeatherModel, NamesOnlyTheTablesWeathersAndRepeatsItselfWithinAnHour) {
  const auto model = WeatherModel::Load(DefaultWeathersFile());
  std::set<std::string> names;
  for (const auto& kind : model.Kinds()) names.insert(kind.name);
  const City moscow = CityNamed("Moscow");
  const auto at = Clock::from_time_t(1735734600);  // 12:30 UTC
  for (const auto& [name, count] : YearOf(model, moscow)) EXPECT_TRUE(names.count(name)) << name;
  // 12:30 and 12:59 lie in the same hour; one minute more would reach 13:00, where the weather may
  // change.
  EXPECT_EQ(model.WeatherAt(moscow, at), model.WeatherAt(moscow, at + std::chrono::minutes(29)));
}

TEST(QServerWeatherModel, FollowsTheSeasonAndTheLatitude) {
  const auto model = WeatherModel::Load(DefaultWeathersFile());
  const auto moscow = YearOf(model, CityNamed("Moscow"));
  const auto jakarta = YearOf(model, CityNamed("Jakarta"));
  // at() throws for a missing key, so count() is asked first and a year without snow counts as 0.
  EXPECT_GT(moscow.count("Snow") ? moscow.at("Snow") : 0, 20);
  EXPECT_EQ(jakarta.count("Snow"), 0u);
  EXPECT_GT(jakarta.count("Thunderstorm") ? jakarta.at("Thunderstorm") : 0, 20);
  // Every weather of the table turns up somewhere in the year.
  for (const auto& kind : model.Kinds()) {
    // Only these two cities are searched, so a weather added to the table must occur in Moscow or
    // Jakarta to pass.
    EXPECT_TRUE(moscow.count(kind.name) || jakarta.count(kind.name)) << kind.name;
  }
  // Two cities at the same latitude still have weathers of their own.
  const City london = CityNamed("London");
  const City calgary = CityNamed("Calgary");
  int differ = 0;
  // 720 hours in steps of 6 make 120 moments, of which at least 11 must differ.
  for (int h = 0; h < 24 * 30; h += 6) {
    const auto t = Clock::from_time_t(1735689600) + hours(h);
    differ += model.WeatherAt(london, t) != model.WeatherAt(calgary, t);
  }
  EXPECT_GT(differ, 10);
}

TEST(QServerWeatherModel, ABrokenTableIsRefusedWithAReason) {
  // Each text is paired with a fragment of the expected message, so the wording around it may
  // change. The name that is too long has 23 characters, and the range [5, 1] has its lowest above
  // its highest.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"[]", "not a JSON object"},
      {R"({"weathers": []})", "list of weathers"},
      {R"({"weathers": [{"name": "Rain", "when": {"wetness": [0, 1]}}, {"name": "Clear"}]})", "unknown condition"},
      {R"({"weathers": [{"name": "Clear", "when": {"hour": [5, 1]}}]})", "[lowest, highest]"},
      {R"({"weathers": [{"name": "Rain", "when": {"hour": [1, 5]}}]})", "must have no conditions"},
      {R"({"weathers": [{"name": "A name that is too long"}]})", "1 to 19 characters"},
      {R"({"weathers": [{"name": "Clear"}, {"name": "Clear"}]})", "twice"},
  };
  for (const auto& [text, reason] : broken) {
    try {
      WeatherModel::FromJson(text);
      // Records the failure without leaving the loop, so the remaining tables are still tried.
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace qserver::test
