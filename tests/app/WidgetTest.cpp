// `quillow --widget`: the saved state carried on to now at the saved rates, within 0 and the
// level's maximum, and the two forms a panel reads.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Widget.h"

namespace {

// Gives a test its own temporary folder with a difficulty file and, on request, a save. The test's
// name is part of the folder's name, so the tests of this fixture do not share files.
class WidgetState : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quillow-widget-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // The maximum is 1000 on level 0 and 500 on level 1. The unnamed stream closes at the end of
    // the statement, which puts the text on disk before anything reads it.
    std::ofstream(dir_ / "difficulty.json") << R"([{"limit": 1000.0}, {"limit": 500.0}])";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Replaces the save and reads it as if the clock stood at the given second. A refusal leaves its
  // reason in the fixture's error.
  std::optional<app::WidgetState> Read(const std::string& file, double now) {
    std::ofstream(dir_ / "save.json") << file;
    return app::ReadWidgetState((dir_ / "save.json").string(), (dir_ / "difficulty.json").string(), now, error);
  }

  std::filesystem::path dir_;
  std::string error;
};

// A need at a later time is its state minus its rate times the seconds passed, then shown as a
// percentage of the maximum. At 1100, 100 s after the save, that gives 800 - 100 = 700 or 70%, 400
// + 200 = 600 or 60%, and 100 - 50 = 50 or 5%. At 1400 the second need reaches 1200 and is held at
// 100%, while the third falls to -100 and is held at 0%.
TEST_F(WidgetState, NeedsGoOnAtTheirSavedRatesBetweenZeroAndTheLevelsMaximum) {
  const char* file = R"({"timestamp":1000.0,"states":[800.0,400.0,100.0],"coof":[1.0,-2.0,0.5],"l":0,"sync":""})";
  struct Case {
    double now;
    std::array<int, 3> percent;
  };
  for (const Case& c : {Case{1000, {80, 40, 10}}, Case{1100, {70, 60, 5}}, Case{1400, {40, 100, 0}},
                        Case{900, {80, 40, 10}}}) {  // a clock behind the save counts no time
    SCOPED_TRACE(c.now);
    auto state = Read(file, c.now);
    ASSERT_TRUE(state) << error;
    EXPECT_EQ(state->percent, c.percent);
    EXPECT_FALSE(state->linked);
  }
  // The second level's maximum is half as high.
  auto hard = Read(R"({"timestamp":0.0,"states":[250.0,500.0,0.0],"coof":[0.0,0.0,0.0],"l":1,"sync":"a;;1"})", 0);
  ASSERT_TRUE(hard) << error;
  // With a maximum of 500, a state of 250 is 50% and one of 500 is 100%.
  EXPECT_EQ(hard->percent, (std::array<int, 3>{50, 100, 0}));
  EXPECT_TRUE(hard->linked);
}

TEST_F(WidgetState, AMissingOrForeignFileIsRefusedWithItsReason) {
  EXPECT_FALSE(app::ReadWidgetState((dir_ / "none.json").string(), (dir_ / "difficulty.json").string(), 0, error));
  EXPECT_NE(error.find("first save"), std::string::npos) << error;
  // Text that is not JSON, two states where three are needed, and a save without its level "l".
  for (const char* file : {"not json", R"({"timestamp":1.0,"states":[1.0,2.0],"coof":[0.0,0.0,0.0],"l":0})",
                           R"({"timestamp":1.0,"states":[1.0,2.0,3.0],"coof":[0.0,0.0,0.0]})"}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(Read(file, 0));
    EXPECT_FALSE(error.empty());
  }
}

TEST(WidgetForms, TheLineAndTheWaybarObjectTellTheSameState) {
  app::WidgetState state;
  state.percent = {85, 31, 72};
  // 7500 seconds, which the tooltip must split into 2 h 5 min.
  state.secondsSinceSave = 2 * 3600 + 5 * 60;
  EXPECT_EQ(app::WidgetLine(state), "fullness 85% · cheerfulness 31% · mood 72%");
  const auto j = nlohmann::json::parse(app::WidgetJson(state));
  EXPECT_EQ(j["text"], "85% 31% 72%");
  EXPECT_EQ(j["class"], "ok");
  // The single number is 31, the lowest of the three needs.
  EXPECT_EQ(j["percentage"], 31);
  EXPECT_NE(j["tooltip"].get<std::string>().find("Saved 2 h 5 min ago"), std::string::npos);
  // Both sides of the class limits: 31 above is "ok", 30 and 11 are "low", 10 and 0 are
  // "critical".
  for (auto [lowest, kind] :
       {std::pair{30, "low"}, std::pair{11, "low"}, std::pair{10, "critical"}, std::pair{0, "critical"}}) {
    state.percent = {90, lowest, 90};
    EXPECT_EQ(nlohmann::json::parse(app::WidgetJson(state))["class"], kind) << lowest;
  }
}

}  // namespace
