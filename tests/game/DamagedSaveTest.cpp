// A damaged or odd save loses no more than it must: values of the wrong kind keep their
// defaults, a text that does not parse whole is kept before anything can write over it,
// and numbers the game would overflow or index with are brought into range.
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "game/controller/Cont.h"
#include "game/life/TimeCont.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;

constexpr const char* kNow = "2026-06-15 12:00:00";

std::unique_ptr<GameHarness> StartFromText(const std::string& text, double secondsAgo = 60) {
  return fixtures::StartFromText(text, secondsAgo, kNow);
}

int Warnings(const GameHarness& h, const std::string& part) {
  int n = 0;
  for (const auto& e : h.logs())
    if (e.level == engine::LogLevel::Warning && e.message.find(part) != std::string::npos) ++n;
  return n;
}

TEST(DamagedSave, AValueOfTheWrongKindKeepsItsDefaultAndTheRestIsRead) {
  auto h = StartFromText(R"({"name":{},"money":777,"nootrop":"a","states":[100000.0,90000.0,80000.0],"tp":5})");
  EXPECT_FALSE(h->cont()->firstLoaded);
  EXPECT_EQ(h->cont()->data.money, 777);
  EXPECT_EQ(h->cont()->data.tp, 5);
  EXPECT_NEAR((*h->cont()->data.states)[0], 100000.0, 100);
  EXPECT_EQ(Warnings(*h, "The saved value at name "), 1);
  EXPECT_EQ(Warnings(*h, "The saved value at nootrop "), 1);
  EXPECT_FALSE(h->Logged("JSON Parsing Error"));

  // The save writes the game's values over the unreadable ones, so the next start reads
  // cleanly and the money is still there.
  h->Frames(60);
  h->Restart(10);
  EXPECT_EQ(h->cont()->data.money, 777);
  EXPECT_EQ(h->CountLogged("The saved value at"), 2) << "only the first start found them";
  json stored = json::parse(h->Setting("pl"));
  EXPECT_TRUE(stored["nootrop"].is_number_integer());
  EXPECT_FALSE(stored["name"].is_object());
}

struct DamageCase {
  const char* name;
  std::string text;
};

class DamagedText : public ::testing::TestWithParam<DamageCase> {};

// Each text breaks after "money" and before "tp": what comes before the damage is read,
// and the whole stored text is kept under its save date before the next save.
TEST_P(DamagedText, IsReadUpToTheDamageAndKeptWhole) {
  const std::string& text = GetParam().text;
  auto h = StartFromText(text);
  const std::string copyKey = "pl.unreadable." + h->Setting("date");
  EXPECT_FALSE(h->cont()->firstLoaded);
  EXPECT_EQ(h->cont()->data.money, 777);
  EXPECT_NE(h->cont()->data.tp, 5);
  EXPECT_TRUE(h->Logged("JSON Parsing Error: "));
  EXPECT_EQ(h->Setting(copyKey), text);
  h->Frames(60);
  h->Restart(10);
  EXPECT_EQ(h->Setting(copyKey), text) << "the save did not write over the copy";
  EXPECT_TRUE(quillow::Cont::CheckJson(h->Setting("pl")));
  EXPECT_EQ(h->cont()->data.money, 777);
}

const std::string kBefore = R"({"money":777,"states":[100000.0,90000.0,80000.0],)";

INSTANTIATE_TEST_SUITE_P(Damages, DamagedText,
                         ::testing::Values(DamageCase{"changed_byte", kBefore + R"("name":"Q","lamp":trwe,"tp":5})"},
                                           DamageCase{"cut_and_closed",
                                                      kBefore + R"("shop":[{"cUse":1,"items":[{"s":tr})"},
                                           DamageCase{"bad_utf8", kBefore + "\"name\":\"Q\xC3(\",\"tp\":5}"},
                                           DamageCase{"nul", kBefore + std::string("\"name\":\"Q\0\",\"tp\":5}", 19)},
                                           DamageCase{"infinity", kBefore + R"("speedTime":Infinity,"tp":5})"},
                                           DamageCase{"too_deep", kBefore + R"("future":)" + std::string(200, '[') +
                                                                      std::string(200, ']') + R"(,"tp":5})"}),
                         [](const auto& info) { return info.param.name; });

// Starts the game on `dir` with this stored text and date, runs it a moment and closes it.
void PlayOnce(const std::string& dir, const std::string& text, const std::string& date) {
  GameHarness h(harness::GameOptions{.now = kNow, .dataDir = dir});
  h.Store("pl", text);
  h.Store("date", date);
  h.StartGame();
  h.Frames(60);
}

std::string Stored(const std::string& dir, const std::string& key) {
  GameHarness h(harness::GameOptions{.now = kNow, .dataDir = dir});
  return h.Setting(key, "(none)");
}

TEST(DamagedSave, OnlyTheLastFewCopiesAreKeptAndNoneIsReplaced) {
  char pattern[] = "/tmp/quillow-copies-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::vector<std::string> dates;
  for (int i = 0; i < 4; ++i) {
    dates.push_back("2026;16" + std::to_string(i) + ";10;0;0;-3");
    PlayOnce(dir, R"({"money":)" + std::to_string(i) + R"(,"tp":)", dates.back());
  }
  EXPECT_EQ(Stored(dir, "pl.unreadable." + dates[0]), "(none)");
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(Stored(dir, "pl.unreadable." + dates[size_t(i)]), R"({"money":)" + std::to_string(i) + R"(,"tp":)");

  // A copy under a taken date gets a name of its own; the same text twice is kept once.
  PlayOnce(dir, R"({"money":9,)", dates[3]);
  EXPECT_EQ(Stored(dir, "pl.unreadable." + dates[3]), R"({"money":3,"tp":)");
  EXPECT_EQ(Stored(dir, "pl.unreadable." + dates[3] + ".2"), R"({"money":9,)");
  PlayOnce(dir, R"({"money":9,)", dates[3]);
  EXPECT_EQ(Stored(dir, "pl.unreadable." + dates[3] + ".3"), "(none)");
  EXPECT_EQ(Stored(dir, "pl.unreadable." + dates[1]), "(none)") << "the oldest of four went";
  std::filesystem::remove_all(dir);
}

TEST(DamagedSave, TheLogTellsTheSizeOfTheSaveNotItsText) {
  const std::string text = R"({"name":"Secret Pillow Name","money":12,"states":[100000.0,90000.0,80000.0]})";
  auto h = StartFromText(text);
  for (const auto& e : h->logs()) EXPECT_EQ(e.message.find("Secret Pillow Name"), std::string::npos) << e.message;
  EXPECT_TRUE(h->Logged("The stored game: " + std::to_string(text.size()) + " bytes, 3 keys"));
}

struct RangeCase {
  const char* name;
  json save;
};

class SavedNumbers : public ::testing::TestWithParam<RangeCase> {};

// Numbers from a save never leave the range the game can count and index with.
TEST_P(SavedNumbers, AreBroughtIntoRange) {
  json save = {{"money", 400}, {"states", {100000.0, 90000.0, 80000.0}}};
  save.update(GetParam().save);
  auto h = StartFromText(save.dump());
  h->Frames(120);
  quillow::Cont& c = *h->cont();
  ASSERT_TRUE(c.data.states);
  ASSERT_EQ(c.data.states->size(), 3u);
  for (double s : *c.data.states) {
    EXPECT_GE(c.Percent(s), 0);
    EXPECT_LE(c.Percent(s), 100);
  }
  ASSERT_TRUE(c.data.wl);
  EXPECT_GE(c.data.wl->n, 0);
  EXPECT_LT(c.data.wl->n, int(c.workStages.size()));
  EXPECT_GE(int(c.cTime), 0);
  EXPECT_LE(int(c.cTime), 2);
  h->cont()->Save();
  json stored = json::parse(h->Setting("pl"));
  ASSERT_EQ(stored["states"].size(), 3u);
  for (const auto& s : stored["states"]) EXPECT_TRUE(s.is_number()) << stored["states"];
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedNumbers,
                         ::testing::Values(RangeCase{"needs_far_below_zero", {{"states", {-1e308, 1e308, 50000.0}}}},
                                           RangeCase{"career_stage_below_zero", {{"wl", {{"n", -1}, {"t", 5.0}}}}},
                                           RangeCase{"career_stage_past_the_last",
                                                     {{"wl", {{"n", 1000000}, {"t", 5.0}}}}},
                                           RangeCase{"day_phase_of_int_min", {{"lastTime", INT_MIN}}},
                                           RangeCase{"day_phase_of_int_max", {{"lastTime", INT_MAX}}},
                                           RangeCase{"one_need_only", {{"states", {50000.0}}}},
                                           RangeCase{"no_needs", {{"states", json::array()}}}),
                         [](const auto& info) { return info.param.name; });

TEST(DamagedSave, ShortNeedsAreFilledFull) {
  auto h = StartFromText(R"({"money":5,"states":[50000.0]})");
  const auto& states = *h->cont()->data.states;
  ASSERT_EQ(states.size(), 3u);
  EXPECT_NEAR(states[0], 50000.0, 100);
  EXPECT_GT(h->cont()->Percent(states[1]), 95);
  EXPECT_GT(h->cont()->Percent(states[2]), 95);
}

TEST(DamagedSave, MoneyStopsAtTheLargestAmountInsteadOfWrapping) {
  auto h = StartFromText(R"({"money":2147483640,"states":[100000.0,90000.0,80000.0]})");
  quillow::Cont& c = *h->cont();
  for (int i = 0; i < 20; ++i) c.PlusMoney();
  EXPECT_EQ(c.data.money, INT_MAX);
  c.MoneyCheat();
  EXPECT_EQ(c.data.money, INT_MAX);
  ASSERT_TRUE(c.Purchase(-100000));  // a gain, counted over the next frames
  h->Frames(200);
  EXPECT_EQ(c.data.money, INT_MAX);
}

struct RecordedDate {
  const char* name;
  const char* date;
};

class AbsenceOnRecord : public ::testing::TestWithParam<RecordedDate> {};

// However long ago the date says, or if it says nothing readable, the absence is a long
// one and never a clock set back.
TEST_P(AbsenceOnRecord, OfDecadesOrUnreadableIsMoreThanTwoWeeksNotARewind) {
  GameHarness h(harness::GameOptions{.now = kNow});
  h.Store("pl", R"({"money":400,"states":[100000.0,90000.0,80000.0]})");
  h.Store("date", GetParam().date);
  h.StartGame();
  h.Frames(10);
  EXPECT_TRUE(h.clock()->twoWeeksReset);
  EXPECT_EQ(h.clock()->diffInSeconds, 0);
  EXPECT_FALSE(h.Logged("Time Error"));
}

INSTANTIATE_TEST_SUITE_P(Dates, AbsenceOnRecord,
                         ::testing::Values(RecordedDate{"seventy_years", "1956;166;12;0;0;-3"},
                                           RecordedDate{"year_one", "1;1;0;0;0;-3"},
                                           RecordedDate{"unreadable_year", "x;166;12;0;0;-3"},
                                           RecordedDate{"far_out_fields", "-2147483648;-2147483648;0;0;0;-3"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
