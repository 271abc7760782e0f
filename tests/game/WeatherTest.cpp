// The weather of the player's city in the room's window and the city itself, against a
// stand-in for the game server on 127.0.0.1: the weather asked for at most once a clock hour
// and kept, how each weather dresses the window, the clouds' drift, the lightning, the city
// found by the server, typed by the player and looked up by the loading scene.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/LoopbackHttpServer.h"
#include "engine/RenderSettings.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/online/EnvironmentVariables.h"
#include "game/online/Weather.h"
#include "game/room/Thunderstorm.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::CurrentWeather;
using quillow::DayStat;
using quillow::GUIManager;
using quillow::Localization;
using quillow::Weather;

// Serves both as a stored setting and as a server answer, so tests can compare the two as plain
// text.
std::string City(const std::string& name, float lat = 52.5f) {
  return json{{"country", "Somewhere"}, {"city", name}, {"lat", lat}, {"lon", 13.4}}.dump();
}

// Uses the game's own serialisation, so an untouched setting can be compared character by
// character.
std::string Kept(const std::string& name, int hour) { return CurrentWeather{name, hour}.ToJson(); }

// The game server's weather and city endpoints with answers the test sets, recording every
// request that arrives.
class FakeWeatherServer {
 public:
  // Takes the place of the game's server address until it is destroyed, so it has to be created
  // before the game that should talk to it.
  FakeWeatherServer() {
    // One handler serves every path. It runs on a thread of the HTTP server, so the answers and
    // the record of requests are touched only under the mutex.
    http_.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Only the city parameter is recorded, already decoded, so tests compare readable names. The
      // request is noted before the answer is looked up, which means that paths without an answer
      // are recorded too.
      asked_.push_back(req.path + (req.has_param("city") ? "?city=" + req.get_param_value("city") : ""));
      auto it = answers_.find(req.path);
      if (it == answers_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.first;
      res.set_content(it->second.second, "text/plain");
    });
    if (!http_.Start()) throw std::runtime_error("no loopback port");
    saved_ = quillow::EnvironmentVariables::ServerUrl();
    quillow::EnvironmentVariables::SetServerUrl(http_.Url());
  }
  // The server stops first, because its handler uses the members that are about to be destroyed.
  ~FakeWeatherServer() {
    http_.Stop();
    quillow::EnvironmentVariables::SetServerUrl(saved_);
  }

  // May be called while the game runs; the new answer holds for the requests that come after it.
  void Answer(const std::string& path, const std::string& body, int status = 200) {
    std::lock_guard lock(mutex_);
    answers_[path] = {status, body};
  }
  // Returns a copy, so the caller can go through it without holding the lock while requests still
  // arrive.
  std::vector<std::string> Asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  int CountAsked(const std::string& path) {
    int n = 0;
    // Compares the beginning of the entry only, so "/weather/weather.php?city=Oslo" counts for
    // "/weather/weather.php".
    for (auto& a : Asked()) n += a.rfind(path, 0) == 0;
    return n;
  }

 private:
  LoopbackHttpServer<> http_;
  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::vector<std::string> asked_;
  std::string saved_;
};

// A returning player's room at local time `now` with these settings stored first.
std::unique_ptr<GameHarness> RoomAt(const std::string& now, const std::map<std::string, std::string>& settings) {
  auto h = std::make_unique<GameHarness>(GameOptions{.now = now});
  for (auto& [key, value] : settings) h->Store(key, value);
  // Stored after the settings of the test, so a "pl" among those would be overwritten.
  h->Store("pl", json{{"money", 100}, {"states", {1000.0, 1000.0, 1000.0}}}.dump());
  h->StartGame();
  return h;
}

// Frames until `done` holds; requests travel on loopback in real time.
template <class Done>
bool Until(GameHarness& h, Done done) {
  // The limit of ten seconds is real time; a condition that never holds gives false.
  return FramesUntil(h.engine(), done, std::chrono::seconds(10));
}

// Frames long enough for any request the game sent to come back.
void Settle(GameHarness& h) {
  // Used where nothing may happen, so there is no condition to wait for. The 300 ms are real time.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < end) {
    // Frames of length zero let answers be handled without moving game time on, so drifting clouds
    // and timers stay where they are.
    h.Frames(1, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Gives null both for a missing object and for one without a sprite.
engine::SpriteRenderer* Sprite(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

bool Shown(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  return o && o->activeSelf();
}

engine::Light* LightAt(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  return o ? o->GetComponentInChildren<engine::Light>() : nullptr;
}

// Points into the live menu rather than to a copy, so the colour read through it is the present
// one.
quillow::PlayerAction* WeatherEntry() {
  for (auto& entry : GUIManager::use()->menuButtons[0].submenu)
    if (entry.message == "SelectCity") return &entry;
  return nullptr;
}

// The menu entry is green once a weather is shown and light red while there is none or it is
// unknown.
const engine::Color kGreen{0, 1, 0, 1}, kLightRed{1, 0.38f, 0.38f, 1};

// ---------------------------------------------------------------------------------------
// At most once a clock hour

struct FreshnessCase {
  const char* name;
  const char* now;
  std::string kept;  // the stored weather
  bool asks;
};

// Printed by name, so that a case is called the same whenever the tests are listed.
void PrintTo(const FreshnessCase& c, std::ostream* os) { *os << c.name; }

class WeatherFreshness : public ::testing::TestWithParam<FreshnessCase> {};

TEST_P(WeatherFreshness, IsAskedForOnlyWhenTheKeptOneIsOfAnotherHour) {
  const FreshnessCase& c = GetParam();
  FakeWeatherServer server;
  server.Answer("/weather/weather.php", "Rain");
  auto h = RoomAt(c.now, {{"city", "Testville"}, {"cityCoords", City("Testville")}, {"weather", c.kept}});
  // Some cases expect no request at all, so the test waits a fixed time instead of for an arrival.
  Settle(*h);
  EXPECT_EQ(server.CountAsked("/weather/weather.php"), c.asks ? 1 : 0);
  // In "2026-06-15 14:59:00" the two characters from position 11 are "14".
  const int hour = std::stoi(std::string(c.now).substr(11, 2));
  if (c.asks) {
    EXPECT_EQ(h->cont()->cWeather.name, "Rain");
    // Name and hour are replaced together, so the new weather counts as fresh for the rest of this
    // hour.
    EXPECT_EQ(json::parse(h->Setting("weather")), json({{"name", "Rain"}, {"hour", hour}}));
    EXPECT_TRUE(h->Logged("Loaded weather: Rain"));
  } else {
    EXPECT_EQ(h->Setting("weather"), c.kept);
  }
}

// One minute decides between the first two cases: at 14:59 a weather kept at 14 is used, at 15:00
// it is asked for again. In the others nothing usable is kept, so a matching hour doesn't help.
INSTANTIATE_TEST_SUITE_P(Cases, WeatherFreshness,
                         ::testing::Values(FreshnessCase{"sameHourLate", "2026-06-15 14:59:00", Kept("Clouds", 14),
                                                         false},
                                           FreshnessCase{"nextHour", "2026-06-15 15:00:00", Kept("Clouds", 14), true},
                                           // The same hour of another day is as fresh: only the hour is kept.
                                           FreshnessCase{"nothingKept", "2026-06-15 14:00:00", "", true},
                                           FreshnessCase{"keptWithoutName", "2026-06-15 14:00:00", Kept("", 14), true},
                                           FreshnessCase{"keptNotJson", "2026-06-15 14:00:00", "{\"name\":", true}),
                         [](const auto& info) { return info.param.name; });

TEST(WeatherLoad, AFailedOrWordyAnswerLeavesTheKeptWeatherShown) {
  // The first answer has a good name but a bad status; the last two have a good status but a text
  // that is refused. The twenty letters show that this doesn't depend on the word "Error".
  for (auto [status, body] : std::vector<std::pair<int, std::string>>{
           {500, "Rain"}, {404, ""}, {200, "Error: too many requests"}, {200, std::string(20, 'x')}}) {
    FakeWeatherServer server;
    server.Answer("/weather/weather.php", body, status);
    // The weather was kept at 9, so at 12 it is out of date and a request is certain.
    auto h = RoomAt("2026-06-15 12:00:00",
                    {{"city", "Testville"}, {"cityCoords", City("Testville")}, {"weather", Kept("Snow", 9)}});
    Settle(*h);
    // Exactly one request also means that a failure isn't followed at once by another try.
    EXPECT_EQ(server.CountAsked("/weather/weather.php"), 1) << body;
    EXPECT_EQ(h->cont()->cWeather.name, "Snow") << body;
    EXPECT_EQ(h->Setting("weather"), Kept("Snow", 9)) << body;
    EXPECT_TRUE(Shown("Weather/Snow")) << body;
  }
}

TEST(WeatherLoad, TheTypedCityTravelsWhole) {
  FakeWeatherServer server;
  server.Answer("/weather/weather.php", "Clear");
  // Unencoded, the & would begin a new parameter and cut the name down to "Saint-Étienne ". The
  // same name in the coordinates avoids a city lookup.
  auto h =
      RoomAt("2026-06-15 12:00:00", {{"city", "Saint-Étienne & Co?"}, {"cityCoords", City("Saint-Étienne & Co?")}});
  Settle(*h);
  // The whole list is compared, so any further request would fail the test as well.
  EXPECT_EQ(server.Asked(), std::vector<std::string>{"/weather/weather.php?city=Saint-Étienne & Co?"});
}

TEST(WeatherLoad, WithoutACityNothingIsAskedAndTheKeptWeatherStillShows) {
  FakeWeatherServer server;  // finds no city either
  // Hour 3 is long past at 12:00, but with no city to ask for, the old weather is still better
  // than an empty window and is shown.
  auto h = RoomAt("2026-06-15 12:00:00", {{"weather", Kept("Rain", 3)}});
  Settle(*h);
  EXPECT_EQ(server.CountAsked("/weather/weather.php"), 0);
  EXPECT_GE(server.CountAsked("/weather/cityWithCoords.php"), 1) << "the city is looked for";
  EXPECT_EQ(h->cont()->city, "");
  EXPECT_TRUE(Shown("Weather/Rain"));
  EXPECT_FALSE(h->cont()->loaded && h->Setting("cityCoords") != "") << "a failed lookup keeps nothing";
}

TEST(WeatherLoad, WithoutStoredCoordinatesTheServerFindsTheCity) {
  FakeWeatherServer server;
  server.Answer("/weather/cityWithCoords.php", City("Berlin"));
  // A stored name without coordinates isn't enough: the city the server finds takes the place of
  // Paris.
  auto h = RoomAt("2026-06-15 12:00:00", {{"city", "Paris"}});
  Settle(*h);
  EXPECT_EQ(h->cont()->city, "Berlin");
  EXPECT_EQ(h->Setting("city"), "Berlin");
  EXPECT_EQ(h->Setting("cityCoords"), City("Berlin"));
}

TEST(WeatherLoad, AnAnswerThatIsNoCityRecordChangesNothing) {
  // The three answers are plain text, valid JSON without the fields, and markup. None gives a
  // record, so neither the name nor the coordinates are written.
  for (std::string body : {std::string("Moscow"), std::string("{}"), std::string("<html>busy</html>")}) {
    FakeWeatherServer server;
    server.Answer("/weather/cityWithCoords.php", body);
    auto h = RoomAt("2026-06-15 12:00:00", {{"city", "Paris"}});
    Settle(*h);
    EXPECT_EQ(h->Setting("city"), "Paris") << body;
    EXPECT_EQ(h->Setting("cityCoords"), "") << body;
  }
}

// ---------------------------------------------------------------------------------------
// How a weather dresses the window

TEST(SetWeather, RainByDayDressesTheWholeWindow) {
  FakeWeatherServer server;
  server.Answer("/weather/weather.php", "Shower");  // the second name of the rain
  auto h = RoomAt("2026-06-15 12:00:00", {{"city", "Testville"}, {"cityCoords", City("Testville")}});
  Cont* c = h->cont();
  ASSERT_EQ(c->cTime, DayStat::Day);
  // Applying a weather writes the reduced maximum back into `times[0]`, so the scene's own values
  // are copied before any frame can bring the answer in.
  const float sceneMax = c->times[0].intensity[0].y;
  const engine::Color sceneLight = c->times[0].dirLight;
  ASSERT_TRUE(Until(*h, [&] { return c->cWeather.name == "Shower"; }));
  // The entry is looked up by its first name, while the server answered with its second.
  // Everything below therefore also shows that both names lead to the same look.
  const Weather* rain = nullptr;
  for (auto& w : c->weather)
    if (w.name == "Rain") rain = &w;
  ASSERT_TRUE(rain);

  engine::SpriteRenderer* clouds = Sprite("DayView/WeatherClouds");
  ASSERT_TRUE(clouds);
  EXPECT_TRUE(clouds->enabled());
  EXPECT_EQ(clouds->sprite->name, rain->tex[0]->name);
  EXPECT_EQ(clouds->sharedMaterial()->GetTextureScale("_MainTex"), rain->tilingCloud);
  EXPECT_EQ(c->times[0].winMaterial->GetColor("_Color"), rain->colorWindow);
  // The reduced maximum is stored for the time of day and given to the sun as well, so both places
  // are checked.
  EXPECT_FLOAT_EQ(c->times[0].intensity[0].y, sceneMax * rain->lightCoof);
  EXPECT_FLOAT_EQ(LightAt("Sun")->intensity, sceneMax * rain->lightCoof);
  EXPECT_TRUE(LightAt("Sun")->enabled());
  // The ambient light is lowered by subtraction, unlike the sun, which is scaled by a factor.
  EXPECT_FLOAT_EQ(h->engine().renderSettings().ambientLight.r, sceneLight.r - rain->dirMinus);
  EXPECT_TRUE(Shown("Weather/Rain"));
  EXPECT_FALSE(Shown("Weather/Snow"));
  EXPECT_EQ(c->cloudOffset, rain->speed);
  EXPECT_EQ(WeatherEntry()->textColor, kGreen);
  EXPECT_TRUE(h->Logged("Testville: Shower"));
}

// A small table of looks, so each case shows its own rule.
Weather Look(const std::string& name, std::vector<std::string> tex, float lightCoof, float aChannel = 0) {
  // The number of pictures matters: the first is for the day, the second for the night. An
  // `aChannel` of 0 leaves the opacity of the clouds alone. The tiling, tint and object are the
  // same for each look, so the test can check them against fixed values.
  Weather w;
  w.name = name;
  for (auto& t : tex) w.tex.push_back(std::make_shared<engine::Texture>(engine::Texture{t}));
  w.lightCoof = lightCoof;
  w.aChannel = aChannel;
  w.tilingCloud = {2, 1};
  w.colorWindow = {0.5f, 0.5f, 0.5f, 1};
  w.objs = {"Weather/Mist"};
  return w;
}

// A null `cloudPicture` means that the scene's own picture stays. `sunShare` is 1 where the
// maximum isn't to be changed, which includes the look that puts the sun out.
struct LookCase {
  const char* name;
  const char* now;
  Weather look;
  bool cloudsOn;             // the day's clouds (or the night's) are switched on
  const char* cloudPicture;  // the picture they show
  bool sunOn;
  float sunShare;  // of the scene's daytime maximum
  bool dark;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class SetWeatherLooks : public ::testing::TestWithParam<LookCase> {};

// The table of weathers is replaced by the one look of the case and the weather is applied
// directly, so neither the server nor the real table has a part in the result.
TEST_P(SetWeatherLooks, FollowTheRulesOfTheEntry) {
  const LookCase& c = GetParam();
  auto h = RoomAt(c.now, {{"city", "Testville"}, {"cityCoords", City("Testville")}});
  Cont* cont = h->cont();
  const bool day = cont->cTime == DayStat::Day;
  const std::string clouds = day ? "DayView/WeatherClouds" : "NightView/WeatherClouds";
  // The scene's picture, light and sun are read before the weather is applied; the cases that
  // leave them alone are compared with these.
  const std::string scenePicture = Sprite(clouds)->sprite->name;
  const engine::Color sceneAmbient = h->engine().renderSettings().ambientLight;
  const float sceneMax = cont->times[0].intensity[0].y;
  const bool sunWas = LightAt("Sun")->enabled();
  cont->weather = {c.look};
  cont->cWeather = {c.look.name, 12};
  cont->SetWeather();

  EXPECT_EQ(Sprite(clouds)->enabled(), c.cloudsOn);
  EXPECT_EQ(Sprite(clouds)->sprite->name, c.cloudPicture ? c.cloudPicture : scenePicture);
  // A clear sky leaves the clouds as the scene has them, so scale and opacity are checked only for
  // the other looks.
  if (c.look.name != "Clear") {
    EXPECT_EQ(Sprite(clouds)->sharedMaterial()->GetTextureScale("_MainTex"), glm::vec2(2, 1));
    if (c.look.aChannel != 0) EXPECT_FLOAT_EQ(Sprite(clouds)->color.a, c.look.aChannel);
  }
  EXPECT_EQ(cont->times[0].winMaterial->GetColor("_Color"), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(Shown("Weather/Mist"));
  if (day) {
    EXPECT_EQ(LightAt("Sun")->enabled(), c.sunOn);
    // A factor of 0.2 leaves a fifth of the maximum. A factor of 0 doesn't store 0: the light is
    // switched off and the maximum stays, so its share in the table is 1.
    EXPECT_FLOAT_EQ(cont->times[0].intensity[0].y, sceneMax * c.sunShare);
  } else {
    // At night the daylight belongs to the scene, so the sun, its maximum and the ambient light
    // must all be as they were before.
    EXPECT_EQ(LightAt("Sun")->enabled(), sunWas);
    EXPECT_FLOAT_EQ(cont->times[0].intensity[0].y, sceneMax);
    EXPECT_EQ(h->engine().renderSettings().ambientLight, sceneAmbient);
  }
  // Dark means by day, not clear, and at most a fifth of the light: 0.2 is dark and 0.21 isn't.
  // Clear and the night stay false even with a factor of 0.1.
  EXPECT_EQ(cont->weatherDark, c.dark);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetWeatherLooks,
    ::testing::Values(
        // Clear: the tint and the objects, but the clouds and the daylight as the scene has them.
        LookCase{"clearByDay", "2026-06-15 12:00:00", Look("Clear", {"room/clouds-dark"}, 0.1f), false, nullptr, true,
                 1.0f, false},
        LookCase{"fifthOfTheLight", "2026-06-15 12:00:00", Look("Storm", {"room/clouds-dark"}, 0.2f), true,
                 "room/clouds-dark", true, 0.2f, true},
        LookCase{"justOverAFifth", "2026-06-15 12:00:00", Look("Grey", {"room/clouds-grey"}, 0.21f), true,
                 "room/clouds-grey", true, 0.21f, false},
        LookCase{"daylightOut", "2026-06-15 12:00:00", Look("Black", {"room/clouds-dark"}, 0.0f), true,
                 "room/clouds-dark", false, 1.0f, true},
        // By night the clouds take the second picture and the daylight is not touched.
        LookCase{"night", "2026-06-15 01:00:00", Look("Rain", {"room/clouds-dark", "room/clouds-night-dark"}, 0.1f),
                 true, "room/clouds-night-dark", false, 1.0f, false},
        // One picture only: at night the clouds keep theirs and stay off; opacity and scale still apply.
        LookCase{"onePictureAtNight", "2026-06-15 01:00:00", Look("Mist", {"room/clouds-light"}, 0.5f, 0.4f), false,
                 nullptr, false, 1.0f, false}),
    [](const auto& info) { return info.param.name; });

TEST(SetWeather, NoWeatherOrAnUnknownOneChangesNothingOnScreen) {
  auto h = RoomAt("2026-06-15 12:00:00", {{"city", "Testville"}, {"cityCoords", City("Testville")}});
  Cont* c = h->cont();
  EXPECT_EQ(WeatherEntry()->textColor, kLightRed) << "no weather yet";
  const engine::Color tint = c->times[0].winMaterial->GetColor("_Color");
  // A name that no entry of the table answers to leaves the tint and the clouds alone, and the
  // menu entry keeps the colour for no weather.
  c->cWeather = {"Volcanic ash", 12};
  c->SetWeather();
  EXPECT_EQ(c->times[0].winMaterial->GetColor("_Color"), tint);
  EXPECT_FALSE(Sprite("DayView/WeatherClouds")->enabled());
  EXPECT_EQ(WeatherEntry()->textColor, kLightRed);
}

TEST(CloudDrift, MovesAWidthInTwentySecondsAndJumpsBackPastOne) {
  auto h = RoomAt("2026-06-15 12:00:00", {{"city", "Testville"}, {"cityCoords", City("Testville")}});
  Cont* c = h->cont();
  c->weather = {Look("Clouds", {"room/clouds-grey"}, 1)};
  // The speed is in picture widths per second: 0.05 * 10 = 0.5 after the first run and 1.0 after
  // the second.
  c->weather[0].speed = {0.05f, 0};
  c->cWeather = {"Clouds", 12};
  c->SetWeather();
  engine::Material& m = *Sprite("DayView/WeatherClouds")->sharedMaterial();
  h->Run(10.0, 0.1f);
  EXPECT_NEAR(m.GetTextureOffset("_MainTex").x, 0.5f, 0.01f);
  EXPECT_EQ(m.GetTextureOffset("_MainTex").y, 0.0f);
  // The offset goes back only once it has passed 1, so at this point it still stands at about 1.
  h->Run(10.0, 0.1f);
  EXPECT_NEAR(m.GetTextureOffset("_MainTex").x, 1.0f, 0.01f);
  h->Run(0.2, 0.1f);  // past 1 on one frame, back to 0 on the next
  EXPECT_LT(m.GetTextureOffset("_MainTex").x, 0.01f);
}

TEST(Thunderstorm, FlashesForATenthOfASecondThenWaitsSevenToFourteen) {
  auto h = RoomAt("2026-06-15 12:00:00", {});
  engine::GameObject::FindByPath("Weather/Storm")->SetActive(true);
  auto* storm = engine::GameObject::FindByPath("Weather/Storm")->GetComponent<quillow::Thunderstorm>();
  ASSERT_TRUE(storm && storm->r);
  // A set keeps each different wait once, so its size tells whether the waits vary.
  std::set<float> waits;
  for (int flash = 0; flash < 30; ++flash) {
    // The timer is set by hand, so the test doesn't have to sit through the drawn wait. From 0.35,
    // steps of 0.1 give 0.25, 0.15, 0.05 and then less than 0, and the flash is lit only at 0.05.
    storm->timer = 0.35f;
    h->Frames(2, 0.1f);  // 0.15 left
    EXPECT_FALSE(storm->r->enabled());
    h->Frames(1, 0.1f);  // 0.05 left: the flash
    EXPECT_TRUE(storm->r->enabled());
    h->Frames(1, 0.1f);  // run out: the next wait is drawn, the flash goes out with the next frame
    waits.insert(storm->timer);
    h->Frames(1, 0.1f);
    EXPECT_FALSE(storm->r->enabled());
  }
  for (float w : waits) {
    // The waits are whole seconds from 7 to 14, which makes eight possible values. More than three
    // of them must turn up in thirty draws.
    EXPECT_EQ(w, float(int(w)));
    EXPECT_GE(w, 7.0f);
    EXPECT_LE(w, 14.0f);
  }
  EXPECT_GT(waits.size(), 3u);
}

// ---------------------------------------------------------------------------------------
// The city: found, typed, looked up

TEST(DetectCity, TakesTheServersCityOrLeavesItEmpty) {
  FakeWeatherServer server;
  auto h = RoomAt("2026-06-15 12:00:00", {{"city", "Testville"}, {"cityCoords", City("Testville")}});
  Cont* c = h->cont();
  // The answer is set after the room has started, and the coroutine is then run by hand, so the
  // change of city can come only from this call.
  server.Answer("/weather/city.php", "Hamburg");
  c->StartCoroutine(c->DetectCity());
  ASSERT_TRUE(Until(*h, [&] { return c->city == "Hamburg"; }));
  EXPECT_EQ(h->Setting("city"), "Hamburg");
  EXPECT_EQ(h->Setting("cityCoords"), City("Testville")) << "the coordinates follow at the next start";

  // After a failed request the city in memory is emptied, while the stored name stays the one
  // found before.
  server.Answer("/weather/city.php", "", 503);
  c->StartCoroutine(c->DetectCity());
  Settle(*h);
  EXPECT_EQ(c->city, "");
  EXPECT_EQ(h->Setting("city"), "Hamburg");
}

// Follows the whole path of a typed city: menu, city entry, question, confirmation, the loading
// scene with its lookup, and the room again. The kept weather is of the present hour, so only the
// change of city can cause a new request for it.
TEST(CityDialog, TheTypedCityIsKeptLookedUpAndItsWeatherShown) {
  FakeWeatherServer server;
  server.Answer("/weather/weather.php", "Clouds");
  auto h = RoomAt("2026-06-15 12:00:00",
                  {{"city", "Testville"}, {"cityCoords", City("Testville")}, {"weather", Kept("Snow", 12)}});
  GUIManager* gui = GUIManager::use();
  gui->menuYSize = 100;
  gui->OpenMenu();
  // Buttons are pressed by their label on the screen, so each step needs frames in which the menu
  // can appear.
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(3024)));
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(WeatherEntry()->nameNum)));
  h->Frames(3);
  EXPECT_EQ(gui->helpText[1], Localization::GetText(310) + "\n" + Localization::GetText(320));
  EXPECT_EQ(gui->SelectedName, quillow::NameSelectionType::CityName);

  // The city field edits the controller's city; the player types another one and confirms.
  server.Answer("/weather/getCoordsFromCity.php", City("Zürich", 47.4f));
  // Sets the value the field edits, in place of key presses.
  h->cont()->city = "Zürich";
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(2902))) << ::testing::PrintToString(h->gui().ButtonLabels());
  // Confirming leaves the room and loads it anew, so the controller is fetched on each check. It
  // can be null in between, and it counts only once it has loaded.
  ASSERT_TRUE(Until(*h, [&] { return h->activeScene() == "Main" && h->cont() && h->cont()->loaded; }));
  Settle(*h);
  EXPECT_EQ(h->Setting("city"), "Zürich");
  EXPECT_EQ(h->Setting("cityCoords"), City("Zürich", 47.4f));
  std::vector<std::string> asked = server.Asked();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "/weather/getCoordsFromCity.php?city=Zürich"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "/weather/weather.php?city=Zürich"), asked.end())
      << "the kept weather was of this hour, but it belonged to the old city";
  EXPECT_EQ(h->cont()->cWeather.name, "Clouds");
}

TEST(CityStep, LooksUpATypedCityOnceAndKeepsWhatParses) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> stored;
    std::string answer;
    std::string lookups;  // the requests of the step
    std::string coords;   // "cityCoords" afterwards
  };
  // In the first case the names agree, so no lookup is made although an answer is ready. In the
  // last the answer isn't a record, so Rome's coordinates stay beside the typed name.
  const Case cases[] = {
      {"sameCity", {{"city", "Oslo"}, {"cityCoords", City("Oslo")}}, City("Oslo"), "", City("Oslo")},
      {"typedCity",
       {{"city", "Oslo"}, {"cityCoords", City("Rome")}},
       City("Oslo", 59.9f),
       "/weather/getCoordsFromCity.php?city=Oslo",
       City("Oslo", 59.9f)},
      {"unknownCity",
       {{"city", "Atlantis"}, {"cityCoords", City("Rome")}},
       "no such city",
       "/weather/getCoordsFromCity.php?city=Atlantis",
       City("Rome")},
  };
  for (const Case& c : cases) {
    // A new server for each case starts with an empty record of requests.
    FakeWeatherServer server;
    server.Answer("/weather/getCoordsFromCity.php", c.answer);
    auto h = RoomAt("2026-06-15 12:00:00", c.stored);
    Settle(*h);
    // The matching requests are strung together, so a second lookup would make the text longer and
    // fail the comparison.
    std::string lookups;
    for (auto& a : server.Asked())
      if (a.rfind("/weather/getCoordsFromCity.php", 0) == 0) lookups += a;
    EXPECT_EQ(lookups, c.lookups) << c.name;
    EXPECT_EQ(h->Setting("cityCoords"), c.coords) << c.name;
    EXPECT_EQ(h->Setting("city"), c.stored.at("city")) << c.name;
  }
}

}  // namespace
