// Fitting arrays read from a save to the content: never shorter, missing entries added.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/data/GameData.h"
#include "game/data/RestoreScript.h"

namespace quillow {
namespace {

// Fixture that collects the message of each log entry in `lines`, in order, while a test runs. The
// tests use it to tell a silent fit from a logged one: filling a missing array or leaving a long
// enough one alone logs nothing, while extending an array that is present logs its element type.
class RestoreScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    id_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { lines.push_back(e.message); });
  }
  void TearDown() override {
    // The subscribed lambda captures `this`, so it must be gone before the fixture is destroyed;
    // echo is switched back on for the tests that follow.
    engine::Log::Unsubscribe(id_);
    engine::Log::SetEcho(true);
  }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

TEST_F(RestoreScriptTest, MissingArrayBecomesDefaultEntriesQuietly) {
  Array<int> events;
  EXPECT_EQ(RestoreScript::Restore(events, 3), (std::vector<int>{0, 0, 0}));
  Array<ShopSave> shop;
  RestoreScript::Restore(shop, 2);
  ASSERT_EQ(shop->size(), 2u);
  EXPECT_TRUE((*shop)[1].items && (*shop)[1].items->empty());  // a new group has an empty item list
  // Even with length 0 a missing array becomes a present, empty one, so later code can dereference
  // it.
  Array<bool> lamps;
  RestoreScript::Restore(lamps, 0);
  EXPECT_EQ(lamps, std::vector<bool>{});
  EXPECT_TRUE(lines.empty());
}

TEST_F(RestoreScriptTest, ShorterArrayKeepsItsEntriesAndGetsDefaultsAdded) {
  Array<ShopSave> shop = std::vector<ShopSave>(1);
  (*shop)[0].name = "pillows";
  (*shop)[0].cUse = 2;
  (*shop)[0].items = std::vector<Item>{{true, false, 0}};
  RestoreScript::Restore(shop, 3);
  ASSERT_EQ(shop->size(), 3u);
  EXPECT_EQ((*shop)[0].cUse, 2);
  EXPECT_EQ((*shop)[0].items->size(), 1u);
  EXPECT_EQ((*shop)[2].cUse, 0);
  EXPECT_TRUE((*shop)[2].items && (*shop)[2].items->empty());

  Array<int> posters = std::vector<int>{4};
  RestoreScript::Restore(posters, 2);
  EXPECT_EQ(posters, (std::vector<int>{4, 0}));
  // One line per extended array, not per added entry: the shop grew from 1 to 3 and logged once.
  EXPECT_EQ(lines, (std::vector<std::string>{"Restored ShopSave", "Restored Int32"}));
}

TEST_F(RestoreScriptTest, LongerOrEqualArrayIsNeverCut) {
  Array<int> events = std::vector<int>{1, 2, 3};
  RestoreScript::Restore(events, 2);
  RestoreScript::Restore(events, 3);
  // A negative length must compare as smaller than the size 3; turned into an unsigned number it
  // would be huge.
  RestoreScript::Restore(events, -1);
  EXPECT_EQ(events, (std::vector<int>{1, 2, 3}));
  Array<double> food = std::vector<double>{5, 6};
  // Two entries already exceed the length 1, so the start value 100 is not used.
  RestoreScript::Restore(food, 1, 100);
  EXPECT_EQ(food, (std::vector<double>{5, 6}));
  EXPECT_TRUE(lines.empty());
}

TEST_F(RestoreScriptTest, ElementTypesAreLoggedByTheirSaveNames) {
  // The arrays are present but empty, because a missing one would be filled without a log line.
  Array<float> f = std::vector<float>{};
  Array<double> d = std::vector<double>{};
  Array<bool> b = std::vector<bool>{};
  Array<std::string> s = std::vector<std::string>{};
  Array<Item> items = std::vector<Item>{};
  Array<GameSave> games = std::vector<GameSave>{};
  Array<AnimalClass> pets = std::vector<AnimalClass>{};
  Array<DataTask> tasks = std::vector<DataTask>{};
  RestoreScript::Restore(f, 1);
  RestoreScript::Restore(d, 1);
  RestoreScript::Restore(b, 1);
  RestoreScript::Restore(s, 1);
  RestoreScript::Restore(items, 1);
  RestoreScript::Restore(games, 1);
  RestoreScript::Restore(pets, 1);
  RestoreScript::Restore(tasks, 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"Restored Single", "Restored Double", "Restored Boolean",
                                             "Restored String", "Restored Item", "Restored GameSave",
                                             "Restored AnimalClass", "Restored DataTask"}));
  EXPECT_EQ(b, std::vector<bool>{false});
  EXPECT_EQ(s, std::vector<std::string>{""});
}

TEST_F(RestoreScriptTest, DoublesWithAStartValue) {
  Array<double> food;
  RestoreScript::Restore(food, 2, 100);
  EXPECT_EQ(food, (std::vector<double>{100, 100}));
  EXPECT_TRUE(lines.empty());

  Array<double> some = std::vector<double>{7};
  std::vector<double>& fitted = RestoreScript::Restore(some, 3, 100);
  // The result refers to the array passed in, not to a copy, so writing through it changes the
  // save data.
  EXPECT_EQ(&fitted, &*some);
  EXPECT_EQ(some, (std::vector<double>{7, 100, 100}));
  // With a start value the logged name is lower-case "double", unlike "Double" from the call
  // without one.
  EXPECT_EQ(lines, std::vector<std::string>{"Restored double"});
}

}  // namespace
}  // namespace quillow
