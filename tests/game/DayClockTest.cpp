/*
 * Checks how a date, a time and a stored city become sunrise, sunset and a day or night phase, and
 * what that phase does to the room. RoomAt starts a game from a save; the tests then read the
 * controller's `times`, where index 0 is day and index 1 night, and its current phase `cTime`.
 * Parameterized suites cover the hours, the edge minutes, the log lines and unusable city records.
 * The later tests change the controller's state directly and look at lights, objects, materials
 * and sleep darkness. Objects are found by path without naming a harness, so tests that need two
 * games end one before starting the next.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/online/CityWithCoords.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::DayStat;

// The longitude is 10.0 for each city built here, so the expected hours below differ only by date
// and latitude, whatever the city is called.
std::string City(const std::string& name, float lat) {
  return json{{"country", "Somewhere"}, {"city", name}, {"lat", lat}, {"lon", 10.0}}.dump();
}

// A returning player's room at local time `now`, with the city record stored as given
// (nothing: no "cityCoords" at all).
std::unique_ptr<GameHarness> RoomAt(const std::string& now, std::optional<std::string> cityCoords, json save = {}) {
  // Everything is stored before StartGame, because the tests read the hours, the phase and the log
  // right after the start without running a frame.
  auto h = std::make_unique<GameHarness>(GameOptions{.now = now});
  if (cityCoords) h->Store("cityCoords", *cityCoords);
  // A `save` left out is a null json, which this first assignment by key turns into an object.
  // Money and states overwrite what the caller passed; other keys, such as `lamp`, go through as
  // given.
  save["money"] = 100;
  save["states"] = {1000.0, 1000.0, 1000.0};
  h->Store("pl", save.dump());
  h->StartGame();
  return h;
}

// A missing object, or one where no Light is found, counts as off. A check for "off" therefore
// says most next to a check that the same path was on in the other phase, as the tests below do.
bool LightOn(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  engine::Light* light = o ? o->GetComponentInChildren<engine::Light>() : nullptr;
  return light && light->enabled();
}

// A path that finds nothing counts as not shown, so a null object is never dereferenced.
bool Shown(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  return o && o->activeSelf();
}

struct SunCase {
  // Becomes the suffix of the generated test name, so it has to be unique within the suite and
  // made of letters and digits, without spaces or dashes.
  const char* name;
  const char* now;
  std::optional<float> lat;  // none: no city stored
  // Compared as text with `startTime`, so the leading zero matters, and an hour may exceed 23, as
  // in "26:34".
  const char* sunrise;
  const char* sunset;
  DayStat phase;
};

class SunTimes : public ::testing::TestWithParam<SunCase> {};

// The size is asserted before indexing: entry 0 starts at sunrise and entry 1 at sunset, and the
// phase must follow from where `now` falls between them.
TEST_P(SunTimes, GiveTheStartTimesAndThePhase) {
  const SunCase& c = GetParam();
  auto h = RoomAt(c.now, c.lat ? std::optional(City("Testville", *c.lat)) : std::nullopt);
  Cont* cont = h->cont();
  ASSERT_EQ(cont->times.size(), 2u);
  EXPECT_EQ(cont->times[0].startTime, c.sunrise);
  EXPECT_EQ(cont->times[1].startTime, c.sunset);
  EXPECT_EQ(cont->cTime, c.phase);
}

// At the equator 12 - 6.056 + 1 = 6.944 h gives 06:56, and 12 + 6.056 + 0.5 = 18.556 h gives
// 18:33. Without a city, midsummer moves both default times by 6 h 4 min: 07:00 becomes 00:56 and
// 20:30 becomes 26:34. That sunset lies past midnight, so 23:59 is still day, yet 00:55 is night:
// it counts as the minute before sunrise, not as 24:55.
INSTANTIATE_TEST_SUITE_P(
    Cases, SunTimes,
    ::testing::Values(
        // Day 80 on the equator: C is about -0.0145 and half the day about 6.056 h.
        SunCase{"equatorDay80", "2026-03-21 12:00:00", 0.0f, "06:56", "18:33", DayStat::Day},
        SunCase{"equatorDay80Evening", "2026-03-21 20:00:00", 0.0f, "06:56", "18:33", DayStat::Night},
        SunCase{"moscowMidsummer", "2026-06-21 03:00:00", 55.75f, "04:13", "21:16", DayStat::Night},
        SunCase{"moscowMidsummerNoon", "2026-06-21 12:00:00", 55.75f, "04:13", "21:16", DayStat::Day},
        // The computed hours are cut to whole minutes, not rounded: 16:22.99 is 16:22.
        SunCase{"arcticFebruaryCutsTheMinute", "2026-02-16 12:00:00", 67.87596f, "09:07", "16:22", DayStat::Day},
        SunCase{"arcticFebruaryAfterSunset", "2026-02-16 16:23:00", 67.87596f, "09:07", "16:22", DayStat::Night},
        // A sunrise before 02:00 shows as 02:00, a sunset after 23:00 as 23:00.
        SunCase{"clampsAt65North", "2026-06-21 12:00:00", 65.0f, "02:00", "23:00", DayStat::Day},
        // Just south of the polar circle the sunset would fall after midnight: still 23:00,
        // and the room is lit by day.
        SunCase{"sunsetPastMidnight", "2026-06-21 12:00:00", 65.6f, "02:00", "23:00", DayStat::Day},
        SunCase{"polarDay", "2026-06-25 12:00:00", 70.0f, "01:00", "23:00", DayStat::Day},
        SunCase{"polarDayLateEvening", "2026-06-25 23:30:00", 70.0f, "01:00", "23:00", DayStat::Night},
        SunCase{"polarDayLastMinute", "2026-06-25 23:00:59", 70.0f, "01:00", "23:00", DayStat::Day},
        SunCase{"polarNight", "2026-12-25 12:00:00", 70.0f, "00:00", "00:00", DayStat::Night},
        // No city: the default hours 7 and 20 move with the distance from the winter solstice.
        SunCase{"fallbackSolstice", "2026-12-22 12:00:00", std::nullopt, "07:00", "20:30", DayStat::Day},
        SunCase{"fallbackSolsticeEarly", "2026-12-22 06:59:00", std::nullopt, "07:00", "20:30", DayStat::Night},
        SunCase{"fallbackMidsummer", "2026-06-21 00:56:00", std::nullopt, "00:56", "26:34", DayStat::Day},
        SunCase{"fallbackMidsummerNight", "2026-06-21 00:55:00", std::nullopt, "00:56", "26:34", DayStat::Night},
        SunCase{"fallbackMidsummerMidnight", "2026-06-21 23:59:00", std::nullopt, "00:56", "26:34", DayStat::Day}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The city and the date stay the same over these cases, so only the clock time decides the phase.
struct EdgeCase {
  const char* now;
  DayStat phase;
};

class PhaseEdges : public ::testing::TestWithParam<EdgeCase> {};

// On the equator on day 80 the sun rises at 06:56 and sets at 18:33; seconds do not count.
TEST_P(PhaseEdges, TheSunriseAndSunsetMinutesAreDay) {
  auto h = RoomAt(GetParam().now, City("Quito", 0.0f));
  EXPECT_EQ(h->cont()->cTime, GetParam().phase);
}

// Both edge minutes belong to the day. In minutes since midnight sunrise is 416 and sunset 1113:
// 06:55:59 is 415 and night, 18:33:59 is 1113 and still day, 18:34:00 is 1114 and night.
INSTANTIATE_TEST_SUITE_P(Cases, PhaseEdges,
                         ::testing::Values(EdgeCase{"2026-03-21 06:55:59", DayStat::Night},
                                           EdgeCase{"2026-03-21 06:56:00", DayStat::Day},
                                           EdgeCase{"2026-03-21 18:33:59", DayStat::Day},
                                           EdgeCase{"2026-03-21 18:34:00", DayStat::Night}));

struct LogCase {
  const char* now;
  const char* city;
  float lat;
  // The full expected wording, which differs between an ordinary day, a polar day and a polar
  // night; the city's name comes from the stored record.
  const char* line;
};

class SunLog : public ::testing::TestWithParam<LogCase> {};

// No frame is run: the line has to be logged during the start itself.
TEST_P(SunLog, NamesTheCityAndItsTimes) {
  auto h = RoomAt(GetParam().now, City(GetParam().city, GetParam().lat));
  EXPECT_TRUE(h->Logged(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Cases, SunLog,
                         ::testing::Values(LogCase{"2026-06-21 12:00:00", "Moscow", 55.75f,
                                                   "Moscow: sunrise: 04:13, sunset: 21:16"},
                                           LogCase{"2026-06-25 12:00:00", "Tromso", 70.0f,
                                                   "Polar day detected for Tromso: sunrise: 01:00, sunset: 23:00"},
                                           LogCase{"2026-12-25 12:00:00", "Tromso", 70.0f,
                                                   "Polar night detected for Tromso: sunrise: 00:00, sunset: 00:00"}));

struct CityErrorCase {
  std::optional<std::string> stored;
  // For a text that gives no record the message ends with that text, so a stored "null" yields
  // "CityCoords is null null". With nothing stored the message is a different one.
  std::string error;
};

class CityErrors : public ::testing::TestWithParam<CityErrorCase> {};

// The date is the winter solstice, when the default hours are not shifted, so 07:00 and 20:30 show
// that the fallback was used.
TEST_P(CityErrors, AreLoggedAsErrorsAndTheDefaultHoursServe) {
  auto h = RoomAt("2026-12-22 12:00:00", GetParam().stored);
  int errors = 0;
  for (auto& entry : h->logs())
    if (entry.level == engine::LogLevel::Error && entry.message == GetParam().error) ++errors;
  // At least one, not exactly one: the same error may be logged more than once during a start.
  EXPECT_GE(errors, 1);
  EXPECT_EQ(h->cont()->times[0].startTime, "07:00");
  EXPECT_EQ(h->cont()->times[1].startTime, "20:30");
}

INSTANTIATE_TEST_SUITE_P(Cases, CityErrors,
                         ::testing::Values(CityErrorCase{std::nullopt, "CityCoords not found"},
                                           CityErrorCase{std::string("not a record"),
                                                         "CityCoords is null not a record"},
                                           CityErrorCase{std::string("null"), "CityCoords is null null"}));

TEST(CityRecord, IsReadLeniently) {
  // The extra key `tz` is ignored rather than making the record fail.
  auto full = quillow::CityWithCoords::Parse(R"({"country":"Russia","city":"Moscow","lat":55.75,"lon":37.62,"tz":3})");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->country, "Russia");
  EXPECT_EQ(full->city, "Moscow");
  EXPECT_FLOAT_EQ(full->lat, 55.75f);
  EXPECT_FLOAT_EQ(full->lon, 37.62f);
  // Missing keys do not fail the parse either: this record has no country and no longitude.
  auto partial = quillow::CityWithCoords::Parse(R"({"city":"Quito","lat":"north"})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->city, "Quito");
  EXPECT_EQ(partial->lat, 0.0f) << "a key of the wrong kind keeps its default";
  // Valid JSON that is not an object is rejected just like text that does not parse, so the caller
  // sees one kind of failure.
  EXPECT_FALSE(quillow::CityWithCoords::Parse("[1, 2]"));
  EXPECT_FALSE(quillow::CityWithCoords::Parse("{broken"));
}

TEST(DayClock, SetTimeDressesTheRoomForThePhase) {
  auto h = RoomAt("2026-06-21 12:00:00", City("Moscow", 55.75f));
  Cont* cont = h->cont();
  auto* window = engine::GameObject::FindByPath("Window")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(window, nullptr);

  // Sets the night by its index although the clock says noon. The checks follow without a frame
  // between them, so SetTime has to change lights, views, ambient light and window material before
  // it returns.
  cont->SetTime(1);
  EXPECT_EQ(cont->cTime, DayStat::Night);
  EXPECT_TRUE(LightOn("Moon"));
  EXPECT_FALSE(LightOn("Sun"));
  EXPECT_TRUE(Shown("NightView"));
  EXPECT_FALSE(Shown("DayView"));
  EXPECT_TRUE(LightOn("LightSwitches/Second"));
  EXPECT_EQ(h->engine().renderSettings().ambientLight, cont->times[1].dirLight);
  // Compares the material objects themselves: the window must use the very material held in
  // `times`, not a copy with equal values.
  EXPECT_EQ(window->sharedMaterial(), cont->times[1].winMaterial);
  EXPECT_EQ(window->sharedMaterial()->name, "WindowNight");

  // Switches to the other phase from whichever is current; the second call below leads back to
  // night.
  cont->ChangeDay();
  EXPECT_EQ(cont->cTime, DayStat::Day);
  EXPECT_TRUE(LightOn("Sun"));
  EXPECT_FALSE(LightOn("Moon"));
  EXPECT_TRUE(Shown("DayView"));
  EXPECT_FALSE(Shown("NightView"));
  EXPECT_FALSE(LightOn("LightSwitches/Second"));
  EXPECT_EQ(h->engine().renderSettings().ambientLight, cont->times[0].dirLight);
  EXPECT_EQ(window->sharedMaterial()->name, "WindowDay");

  cont->ChangeDay();
  EXPECT_EQ(cont->cTime, DayStat::Night);
}

TEST(DayClock, AtTheLowestGraphicsLevelThePhaseShowsNoLightsOrObjects) {
  auto h = RoomAt("2026-06-21 12:00:00", City("Moscow", 55.75f));
  Cont* cont = h->cont();
  ASSERT_TRUE(LightOn("Sun"));
  // The level is a plain field, so ReapplyPhase is called after each change to bring the room in
  // line with it. At level 0 the phase and the ambient light stay as they were, while the sun and
  // the day view go off.
  cont->levelGraphics = 0;
  cont->ReapplyPhase();
  EXPECT_EQ(cont->cTime, DayStat::Day);
  EXPECT_FALSE(LightOn("Sun"));
  EXPECT_FALSE(Shown("DayView"));
  EXPECT_EQ(h->engine().renderSettings().ambientLight, cont->times[0].dirLight);
  cont->levelGraphics = 1;
  cont->ReapplyPhase();
  EXPECT_TRUE(LightOn("Sun"));
  EXPECT_TRUE(Shown("DayView"));
}

TEST(DayClock, TheStartSwitchesTheLightsForThePhase) {
  auto night = RoomAt("2026-12-22 23:00:00", City("Moscow", 55.75f), {{"lamp", false}});
  EXPECT_TRUE(LightOn("LightSwitches/Second"));
  EXPECT_FALSE(LightOn("LightSwitches/Main")) << "a saved game keeps its main light off";
  // Ends this game before the next one starts, since LightOn would otherwise search by path with
  // two games alive.
  night.reset();

  auto lit = RoomAt("2026-12-22 12:00:00", City("Moscow", 55.75f), {{"lamp", true}});
  EXPECT_TRUE(LightOn("LightSwitches/Main"));
  EXPECT_FALSE(LightOn("LightSwitches/Second"));
  lit.reset();

  // Built without RoomAt because that always stores a "pl" save, and a new game must have none.
  GameHarness fresh(GameOptions{.now = "2026-12-22 23:00:00"});
  fresh.Store("cityCoords", City("Moscow", 55.75f));
  fresh.StartGame();
  EXPECT_TRUE(fresh.cont()->data.lamp) << "a new game at night starts with the light on";
  EXPECT_TRUE(LightOn("LightSwitches/Main"));
}

TEST(DayClock, TheDayWindowShowsSnowInWinter) {
  auto winter = RoomAt("2026-12-22 12:00:00", std::nullopt);
  auto* gui = quillow::GUIManager::use();
  // Guards the index 12 read below.
  ASSERT_GT(gui->guiTex.size(), 12u);
  EXPECT_TRUE(winter->cont()->snowStat);
  EXPECT_EQ(winter->cont()->times[0].winMaterial->mainTexture(), gui->guiTex[12]);
  winter.reset();
  auto summer = RoomAt("2026-06-21 12:00:00", std::nullopt);
  // Fetched again, because the earlier pointer belongs to the game that was just reset.
  gui = quillow::GUIManager::use();
  EXPECT_FALSE(summer->cont()->snowStat);
  EXPECT_EQ(summer->cont()->times[0].winMaterial->mainTexture(), gui->guiTex[11]);
}

TEST(DayClock, TheWindowViewStandsWhileTheCameraDoesNotScroll) {
  auto h = RoomAt("2026-06-21 12:00:00", std::nullopt);
  auto& material = *h->cont()->times[0].winMaterial;
  h->cont()->cRoom = 1;  // the second room's camera does not scroll
  h->Frames(2);
  // Neither part is zero, so the next frame shows which one is written: x returns to 0, while y
  // keeps its 0.25.
  material.SetTextureOffset("_MainTex", {0.4f, 0.25f});
  h->Frames(1);
  EXPECT_EQ(material.GetTextureOffset("_MainTex"), glm::vec2(0.0f, 0.25f));
}

TEST(DayClock, NightVisionFollowsItsSwitchUntilTheMainLightIsOn) {
  auto h = RoomAt("2026-12-22 23:00:00", City("Moscow", 55.75f));
  Cont* cont = h->cont();
  ASSERT_EQ(cont->cTime, DayStat::Night);
  cont->NightVisionStatus = true;
  h->Frames(1);
  EXPECT_TRUE(Shown("NightVision"));
  // The light is set in the data, not through a switch, so the frames that follow have to notice
  // it. They clear the status as well as hide the object; turning the light off again would not by
  // itself bring night vision back.
  cont->data.lamp = true;
  h->Frames(2);
  EXPECT_FALSE(cont->NightVisionStatus);
  EXPECT_FALSE(Shown("NightVision"));
}

struct SleepCase {
  const char* name;
  bool lamp;
  // Stored in `player->cAction`. The lamps depend on it: with `lamp0` on, action 3 gives light and
  // action 0 leaves the room dark; `lamp1` counts at action 2, unless the aquarium is removed.
  int action;
  bool lamp0, lamp1;
  int aquariumUse;  // shop[4].cUse; 1 = removed
  bool windowOpen;
  int phase;  // 0 day, 1 night
  // The expected `sleepStat`: true when no light reaches the sleeper. An open window gives light
  // by day only.
  bool dark;
};

class SleepDarkness : public ::testing::TestWithParam<SleepCase> {};

TEST_P(SleepDarkness, ComesFromTheLampsTheWindowAndThePhase) {
  const SleepCase& c = GetParam();
  auto h = RoomAt("2026-06-21 12:00:00", City("Moscow", 55.75f));
  Cont* cont = h->cont();
  cont->SetTime(c.phase);
  cont->data.lamp = c.lamp;
  cont->data.lampStat = std::vector<bool>{c.lamp0, c.lamp1};
  (*cont->data.shop)[4].cUse = c.aquariumUse;
  cont->data.windowOpen = c.windowOpen;
  cont->player->cAction = c.action;
  // Called directly after the setup, with no frame between, so nothing else can change the values
  // just set.
  cont->GetSleepStat();
  EXPECT_EQ(cont->sleepStat, c.dark);
}

INSTANTIATE_TEST_SUITE_P(Cases, SleepDarkness,
                         ::testing::Values(SleepCase{"mainLightAtNight", true, 0, false, false, 0, false, 1, false},
                                           SleepCase{"bedLampInBed", false, 3, true, false, 0, false, 1, false},
                                           SleepCase{"bedLampAwayFromBed", false, 0, true, false, 0, false, 1, true},
                                           SleepCase{"deskLampAtComputer", false, 2, false, true, 0, false, 1, false},
                                           SleepCase{"deskLampAquariumRemoved", false, 2, false, true, 1, false, 1,
                                                     true},
                                           SleepCase{"closedWindowByDay", false, 0, false, false, 0, false, 0, true},
                                           SleepCase{"openWindowByDay", false, 0, false, false, 0, true, 0, false},
                                           SleepCase{"openWindowAtNight", false, 0, false, false, 0, true, 1, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Hours past 24 are neither wrapped nor cut, which a sunset such as 26:34 relies on.
TEST(DayClock, ZeroTimePadsOneDigit) {
  EXPECT_EQ(Cont::ZeroTime(0), "00");
  EXPECT_EQ(Cont::ZeroTime(9), "09");
  EXPECT_EQ(Cont::ZeroTime(10), "10");
  EXPECT_EQ(Cont::ZeroTime(26), "26");
}

}  // namespace
