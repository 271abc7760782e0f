// The desktop panels' file: written whole after every save, with the state, the rates, the
// level and the account without its password; a save it cannot read leaves the game saving.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "game/controller/Cont.h"
#include "game/data/MainSave.h"
#include "game/device/DesktopWidgetIntegration.h"
#include "harness/GameHarness.h"

using quillow::DesktopWidgetIntegration;

namespace {

// A file that cannot be opened reads as an empty string, so a caller that needs the file checks
// the text for emptiness first.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Fractions of a second are kept, so the result compares directly with the JSON number.
double Epoch(engine::DateTime t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

}  // namespace

TEST(WidgetExport, EverySaveWritesTheStateTheRatesTheLevelAndTheAccountWithoutItsPassword) {
  auto game = harness::GameHarness::Returning();
  quillow::MainSave::SetSync("anna;s3cret-pass;7");
  // The 40 frames of Returning and this half second put the clock about 1.17 s past noon, so the
  // whole-second check below has a fraction to catch.
  game->Frames(1, 0.5f);
  game->cont()->Save();

  const std::string path = game->dataDir() + "/save.json";
  const std::string text = ReadFile(path);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("s3cret-pass"), std::string::npos);
  // No save.json.new may remain beside the finished file once Save has returned.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  // ordered_json keeps the keys as the file has them, where plain json would sort them, so the
  // comparison below also fixes their order.
  const auto j = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"timestamp", "states", "coof", "l", "sync"}));

  // The harness's player is three hours east of UTC: noon there is nine o'clock UTC.
  const double noon = Epoch(engine::MakeDateTime(2026, 6, 15, 9, 0, 0));
  EXPECT_GE(j["timestamp"].get<double>(), noon);
  EXPECT_LT(j["timestamp"].get<double>(), noon + 5);
  EXPECT_EQ(j["timestamp"].get<double>(), std::floor(j["timestamp"].get<double>()));
  const auto& data = game->cont()->data;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(j["states"][i].get<double>(), (*data.states)[i]);
    EXPECT_DOUBLE_EQ(j["coof"][i].get<double>(), double((*data.coof)[i]));
  }
  EXPECT_EQ(j["l"].get<int>(), data.l);
  // Only the middle part is emptied; both separators stay, so the counter is still the third part.
  EXPECT_EQ(j["sync"], "anna;;7");
  EXPECT_TRUE(game->Logged("[AndroidWidget] Данные сохранены: " + path));
  EXPECT_FALSE(game->Logged("s3cret-pass"));
}

TEST(WidgetExport, TheLaterOfTwoSavesIsTheOneInTheFile) {
  auto game = harness::GameHarness::Returning();
  game->cont()->Save();
  const double first = nlohmann::json::parse(ReadFile(game->dataDir() + "/save.json"))["timestamp"];
  game->Run(90);
  game->cont()->Save();
  const double second = nlohmann::json::parse(ReadFile(game->dataDir() + "/save.json"))["timestamp"];
  // The stamps are whole seconds, so rounding in the 900 summed frames could cost one: 89 is
  // accepted for 90.
  EXPECT_GE(second - first, 89);
}

TEST(WidgetExport, ASaveItCannotReadIsLoggedAndTheFileStaysAsItWas) {
  auto game = harness::GameHarness::Returning();
  game->cont()->Save();
  const std::string path = game->dataDir() + "/save.json";
  const std::string before = ReadFile(path);
  // Each text is unreadable in its own way: two states instead of three, one rate instead of
  // three, JSON cut off inside an array, and an array in place of an object.
  for (const char* text : {R"({"states":[1.0,2.0],"coof":[1.0,1.0,1.0],"l":0})",
                           R"({"states":[1.0,2.0,3.0],"coof":[1.0],"l":0})", "{\"states\":[1.0,", "[]"}) {
    SCOPED_TRACE(text);
    // The log keeps growing through the loop, so the count is taken anew before each call and must
    // rise by exactly one.
    const int errors = game->CountLogged("[AndroidWidget] Ошибка сохранения данных: ");
    DesktopWidgetIntegration::SaveDataForWidget(text);
    EXPECT_EQ(game->CountLogged("[AndroidWidget] Ошибка сохранения данных: "), errors + 1);
    EXPECT_EQ(ReadFile(path), before);
  }
}

TEST(WidgetExport, TheAccountRecordLosesOnlyItsPassword) {
  // Short records are filled up to three parts, so "anna;pw" and "anna" both become "anna;;",
  // while an empty record stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"anna;pw;12", "anna;;12"}, {"anna;pw", "anna;;"}, {"anna", "anna;;"}, {"anna;;3", "anna;;3"}};
  for (const auto& [record, shown] : cases)
    EXPECT_EQ(DesktopWidgetIntegration::WithoutPassword(record), shown) << record;
}
