// Cities and weather over HTTP: found the way players type them, without any network.

#include <chrono>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/CityDirectory.h"
#include "server/src/TranslationCatalog.h"
#include "server/src/WeatherModel.h"

namespace qserver::test {
namespace {

// Puts questions to the city and weather endpoints over HTTP and checks status, body and key
// order. The fixture's tests share the server that SharedServerTest gives them and only read from
// it, so their order does not matter. CoordsOf parses without exceptions, which turns a body that
// is not JSON into a discarded value the caller has to test for. The current weather has no fixed
// answer, so it is compared with a model and a city list built in the test itself. The default
// city is read from the configuration at start, so its test builds servers of its own.
class QServerWeather : public SharedServerTest {
 protected:
  nlohmann::json CoordsOf(const std::string& typed) {
    return nlohmann::json::parse(Server().GetText("/weather/getCoordsFromCity.php", {{"city", typed}}), nullptr, false);
  }
};

TEST_F(QServerWeather, ACityIsFoundHoweverThePlayerTypesIt) {
  struct Case {
    std::string typed;
    std::string answered;
    double lat;
    double lon;
  };
  const std::vector<Case> cases = {
      {"Moscow", "Moscow", 55.75, 37.62},
      {"moscow", "Moscow", 55.75, 37.62},
      {"MOSCOW", "Moscow", 55.75, 37.62},
      {"Москва", "Москва", 55.75, 37.62},
      {"МОСКВА", "Москва", 55.75, 37.62},
      {"new york", "New York", 40.71, -74.01},
      {"sao paulo", "São Paulo", -23.55, -46.64},  // without the accent
      {"saint-petersburg", "Saint Petersburg", 59.94, 30.31},
      {"санкт петербург", "Санкт-Петербург", 59.94, 30.31},
      {"Петропавловск-Ка", "Петропавловск-Камчатский", 53.06, 158.63},  // cut by the 16-letter field
      {"petersburg", "Petersburg", 37.23, -77.40},                      // a whole name wins over a word of one
      {"janeiro", "Rio de Janeiro", -22.91, -43.18},                    // no such name: a later word of one
  };
  for (const auto& c : cases) {
    auto record = CoordsOf(c.typed);
    // Stops the test before the lookups below, since indexing a discarded value by key would throw
    // and hide which spelling failed.
    ASSERT_TRUE(record.is_object()) << c.typed;
    EXPECT_EQ(record["city"], c.answered) << c.typed;
    // For Moscow this takes latitudes from 55.70 to 55.80, close enough to tell Petersburg at
    // 37.23 from Saint Petersburg at 59.94.
    EXPECT_NEAR(record["lat"].get<double>(), c.lat, 0.05) << c.typed;
    EXPECT_NEAR(record["lon"].get<double>(), c.lon, 0.05) << c.typed;
    EXPECT_FALSE(record["country"].get<std::string>().empty()) << c.typed;
  }
}

TEST_F(QServerWeather, AnUnknownCityIsNotAnsweredWithACityRecord) {
  for (const std::string typed : {"Xqzzyville", "zz", "%%%"}) {
    auto result = Server().Get("/weather/getCoordsFromCity.php", {{"city", typed}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404) << typed;
    // Discarded means the body is no JSON at all; even a bare null or number would parse and fail
    // here.
    EXPECT_TRUE(nlohmann::json::parse(result->body, nullptr, false).is_discarded()) << result->body;
    auto weather = Server().Get("/weather/weather.php", {{"city", typed}});
    ASSERT_TRUE(weather);
    EXPECT_EQ(weather->status, 404) << typed;
  }
  // Without a city parameter the request itself is wrong, hence 400 and not the 404 of an unknown
  // name.
  auto missing = Server().GetRaw("/weather/weather.php");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 400);
}

TEST_F(QServerWeather, TheCallersCityIsTheConfiguredDefault) {
  EXPECT_EQ(Server().GetText("/weather/city.php"), "Moscow");
  // ordered_json keeps the keys as they were sent. Plain json sorts them, so city would come
  // before country and the comparison below would fail.
  auto record = nlohmann::ordered_json::parse(Server().GetText("/weather/cityWithCoords.php"));
  std::vector<std::string> keys;
  for (const auto& item : record.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"country", "city", "lat", "lon"}));
  EXPECT_EQ(record["city"], "Moscow");
  EXPECT_EQ(record["country"], "Russia");
  EXPECT_TRUE(record["lat"].is_number());
}

TEST_F(QServerWeather, TheWeatherIsTheModelsWeatherOfTheCurrentHour) {
  const auto model = WeatherModel::Load(DefaultWeathersFile());
  static const TranslationCatalog none;
  const CityDirectory cities(none);
  std::set<std::string> names;
  for (const auto& kind : model.Kinds()) names.insert(kind.name);
  // The first name goes to the server, the second to the local directory, whose result is used
  // unchecked, so it must be in the list.
  const std::vector<std::pair<std::string, std::string>> asked = {
      {"Moscow", "Moscow"}, {"Jakarta", "Jakarta"}, {"Reykjavik", "Reykjavik"}, {"Лондон", "London"}};
  for (const auto& [typed, name] : asked) {
    const auto before = std::chrono::system_clock::now();
    const std::string weather = Server().GetText("/weather/weather.php", {{"city", typed}});
    const std::string again = Server().GetText("/weather/weather.php", {{"city", typed}});
    const auto after = std::chrono::system_clock::now();
    EXPECT_TRUE(names.count(weather)) << typed << ": " << weather;
    // The same 19 that the weather table allows as the longest name.
    EXPECT_LE(weather.size(), 19u);
    // The hour may turn between the two questions; within one hour the answer stands.
    const City where = *cities.Find(name);
    // Questions asked across 13:59 and 14:00 may meet either hour's weather, so both are accepted.
    const std::set<std::string> current = {model.WeatherAt(where, before), model.WeatherAt(where, after)};
    EXPECT_TRUE(current.count(weather)) << typed << ": " << weather;
    EXPECT_TRUE(current.count(again)) << typed << ": " << again;
    if (current.size() == 1) EXPECT_EQ(again, weather) << typed;
  }
}

TEST(QServerDefaultCity, ACityThatIsNotInTheListStopsTheStart) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.defaultCity = "Atlantis-on-Sea";
  // The constructor itself has to throw. The second server then starts on the same database
  // setting, so a refused start must leave that usable.
  EXPECT_THROW(GameServer{config}, StartError);
  config.defaultCity = "berlin";
  TestServer server(config);
  EXPECT_EQ(server.GetText("/weather/city.php"), "Berlin");
}

}  // namespace
}  // namespace qserver::test
