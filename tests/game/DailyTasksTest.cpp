// The daily tasks as a player meets them: three drawn a day under their conditions, counted
// by the activities of the flat, collected once for money with a pill after every seventh,
// skipped, announced by the banner, shown in their window and kept in the save.
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/AssetStore.h"
#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "game/ui/TaskWindow.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::DailyTaskManager;
using quillow::GUIManager;
using quillow::Localization;

// At noon a save written a second or an hour earlier still falls on the same day, so the date
// alone adds no task to the empty slots at the start.
constexpr const char* kDailyTasksNow = "2026-06-15 12:00:00";

using quillow::T;
// Reads the static pointer at every call, so it follows the manager that a Restart puts in place.
// It needs a running game, and a reference kept across a restart would be stale.
DailyTaskManager& M() { return *DailyTaskManager::use; }
GUIManager& DailyTasksGui() { return *GUIManager::use(); }

// The task table's number of the task named so (its place in the table plus one).
int Id(const std::string& name) {
  // Parsed once per process, straight from the asset file and not from the manager, so that a save
  // can name its tasks before any game runs.
  static const json table = [] {
    std::ifstream in(std::string(QUILLOW_ASSETS_DIR) + "/content/daily-tasks.json");
    return json::parse(in);
  }();
  const auto& tasks = table.at("tasks");
  // Task numbers start at one, which leaves 0 free to mean an empty slot: the first entry, at
  // index 0, has number 1.
  for (size_t i = 0; i < tasks.size(); ++i)
    if (tasks[i].at("name") == name) return int(i) + 1;
  // Records the failure but does not stop the test, which goes on with 0, the number of an empty
  // slot.
  ADD_FAILURE() << "no task " << name;
  return 0;
}

// Gives exactly three entries, since a saved list of any other length is thrown away at the start.
// Unnamed slots stay empty, and the progress `va` goes to the first slot.
json Slots(int a, int b = 0, int c = 0, double va = 0) {
  return json::array({{{"num", a}, {"value", va}}, {{"num", b}, {"value", 0}}, {{"num", c}, {"value", 0}}});
}

// A game saved `secondsAgo` before `now` with these fields over needs at three quarters.
std::unique_ptr<GameHarness> DailyTasksStartFromSave(json save, double secondsAgo = 1,
                                                     const std::string& now = kDailyTasksNow, uint32_t seed = 1) {
  // Three quarters of this is 129600 for each need.
  constexpr double kLimit = 172800;
  save["l"] = 0;
  // A case's own needs and money win over the defaults; the condition cases on money rely on this.
  if (!save.contains("states")) save["states"] = {0.75 * kLimit, 0.75 * kLimit, 0.75 * kLimit};
  if (!save.contains("money")) save["money"] = 1000;
  return fixtures::StartSettled(save, secondsAgo, now, seed);
}

// A case's name for the test list: its description with the spaces as underscores.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  // GoogleTest accepts only letters, digits and underscores in a case's name, so punctuation has
  // to go as well: "no pillow (NotEquals)" becomes no_pillow__NotEquals_. Descriptions within one
  // suite must still differ after this.
  std::string n = param.param.what;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// A reference into the running controller's data, not the stored text. Fetch it anew after a
// restart.
const std::vector<quillow::DataTask>& DailyTasksSaved(GameHarness& h) { return *h.cont()->data.tasks; }
// Copies the numbers out, so a list taken before a restart or before the game ends can be compared
// with a later one.
std::vector<int> Nums(GameHarness& h) {
  std::vector<int> nums;
  for (const auto& s : DailyTasksSaved(h)) nums.push_back(s.num);
  return nums;
}

// ---------------------------------------------------------------------------------------
// The task table

TEST(DailyTaskTable, EveryTaskCanBeCountedShownAndPictured) {
  auto h = DailyTasksStartFromSave(json::object());
  // Three slots are filled without repeats, so a shorter table could not fill them.
  ASSERT_GE(M().tasks.size(), 3u);
  for (const auto& t : M().tasks) {
    // A task without a name is never counted.
    EXPECT_FALSE(t.name.empty()) << t.id;
    EXPECT_FALSE(DailyTaskManager::TaskText(t).empty()) << t.name;
    EXPECT_GT(t.targetValue, 0) << t.name;
    EXPECT_GT(t.reward, 0) << t.name;
    // Stops the test here, because the next check reads the icon's name through this pointer.
    ASSERT_TRUE(t.icon) << t.name;
    std::string error;
    EXPECT_TRUE(engine::AssetStore::Read(QUILLOW_ASSETS_DIR, t.icon->name, engine::AssetKind::Texture, error))
        << t.name << ": " << error;
  }
  ASSERT_TRUE(M().icon);
  std::string error;
  EXPECT_TRUE(engine::AssetStore::Read(QUILLOW_ASSETS_DIR, M().icon->name, engine::AssetKind::Texture, error)) << error;
}

// ---------------------------------------------------------------------------------------
// The draw

TEST(DailyTaskDraw, AStartWithoutSavedTasksDrawsThreeDifferentOnesTheSameForTheSameSeed) {
  auto first = DailyTasksStartFromSave(json::object(), 1, kDailyTasksNow, 7);
  const std::vector<int> drawn = Nums(*first);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u) << "no task twice";
  for (int n = 0; n < 3; ++n) {
    EXPECT_GT(drawn[size_t(n)], 0);
    ASSERT_TRUE(M().cTasks[size_t(n)]);
    // cTasks mirrors the saved slots: the id equals the saved number, and dataNum is the index of
    // the slot it belongs to.
    EXPECT_EQ(M().cTasks[size_t(n)]->id, drawn[size_t(n)]);
    EXPECT_EQ(M().cTasks[size_t(n)]->dataNum, n);
  }
  EXPECT_TRUE(first->Logged("Daily tasks: the saved list has 0 entries"));
  // Ends the first game before the next begins, as both are reached through the same static
  // pointers. The drawn numbers were copied above and outlive it.
  first.reset();
  auto again = DailyTasksStartFromSave(json::object(), 1, kDailyTasksNow, 7);
  EXPECT_EQ(Nums(*again), drawn) << "the draw is seeded";
}

TEST(DailyTaskDraw, ASavedListOfAnyOtherLengthIsReplacedByThreeFreshTasks) {
  for (int length : {1, 2, 4}) {
    json saved = json::array();
    // Valid tasks with progress 100, so that the value 0 expected below can only belong to newly
    // drawn slots and not to entries that were kept.
    for (int i = 0; i < length; ++i) saved.push_back({{"num", Id("Work for an hour")}, {"value", 100}});
    auto h = DailyTasksStartFromSave({{"tasks", saved}});
    ASSERT_EQ(DailyTasksSaved(*h).size(), 3u) << length;
    EXPECT_TRUE(h->Logged("the saved list has " + std::to_string(length) + " entries")) << length;
    for (const auto& slot : DailyTasksSaved(*h)) {
      EXPECT_GT(slot.num, 0) << length;
      EXPECT_EQ(slot.value, 0) << "fresh slots, " << length;
    }
  }
}

TEST(DailyTaskDraw, ThreeSavedTasksComeBackWithTheirProgress) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Work for an hour"), 0, Id("Use the toilet"), 1200)}});
  // The empty middle slot is not filled at the start, because the save was written on the same
  // day.
  EXPECT_EQ(Nums(*h), (std::vector<int>{Id("Work for an hour"), 0, Id("Use the toilet")}));
  EXPECT_NEAR(M().Value(0), 1200, 1);
  EXPECT_FALSE(M().cTasks[1]) << "an empty slot stays empty";
  EXPECT_EQ(DailyTaskManager::TaskText(*M().cTasks[2]), T(4694));
}

TEST(DailyTaskDraw, ASavedTaskTheTableNoLongerHasLeavesItsSlotEmpty) {
  // 9999 lies beyond the table. The slot is cleared in the data as well as in cTasks, so the two
  // stay in step.
  auto h = DailyTasksStartFromSave({{"tasks", Slots(9999, Id("Use the toilet"))}});
  EXPECT_EQ(Nums(*h), (std::vector<int>{0, Id("Use the toilet"), 0}));
  EXPECT_FALSE(M().cTasks[0]);
  // The report has to pass over the empty slot 0 and still reach the task in slot 1.
  M().GetCallback(TaskType::UseTualet, 0, 1);  // nothing points past the table
  EXPECT_TRUE(M().IsComplite(1));
}

// A task whose condition does not hold is never a candidate, and never drawn.
struct ConditionCase {
  const char* what;
  // A name from the task table; Id fails the test if the table has no such task.
  const char* task;
  // Holds just the fields that the condition depends on; the test adds the slots, and the start
  // adds the default needs and money.
  json save;
  bool drawable;
};

class DailyTaskCondition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(DailyTaskCondition, DecidesWhetherTheTaskCanBeDrawn) {
  const ConditionCase c = GetParam();
  json save = c.save;
  // With all three slots empty no task is ruled out for being active already, which leaves the
  // condition to decide.
  save["tasks"] = Slots(0);
  auto h = DailyTasksStartFromSave(save);
  const int id = Id(c.task);
  bool candidate = false;
  for (const auto* t : M().Candidates()) candidate = candidate || t->id == id;
  EXPECT_EQ(candidate, c.drawable);
  // Many draws into a slot: the locked task never comes.
  bool drawn = false;
  // A drawable task ends the loop at its first appearance, while a locked one has to stay away for
  // all 300 draws. The draw is seeded, so the outcome is the same on each run.
  for (int i = 0; i < 300 && !drawn; ++i) {
    M().SkipTask(0);
    drawn = DailyTasksSaved(*h)[0].num == id;
  }
  EXPECT_EQ(drawn, c.drawable);
}

// Takes the group first and then the item, the reverse of SetCUseItem. Items count from one, and
// cUse 0 means that nothing of the group is in use.
json Shop(int group, int cUse) {
  json shop = json::array();
  // Every item of the group is owned, so that the one in use stays in use.
  const json owned = json::array({{{"s", true}}, {{"s", true}}, {{"s", true}}, {{"s", true}}, {{"s", true}}});
  for (int g = 0; g < 16; ++g) shop.push_back({{"cUse", g == group ? cUse : 0}, {"items", owned}});
  return shop;
}
// The first of the four places is the cat's.
json Pets(bool catOwned) { return json::array({{{"s", catOwned}}, {{"s", false}}, {{"s", false}}, {{"s", false}}}); }

// The cases come in pairs, one save that meets a condition and one that does not. The carpet pair
// sits on the border: 300 is enough and 299 is not.
INSTANTIATE_TEST_SUITE_P(
    Conditions, DailyTaskCondition,
    ::testing::Values(
        ConditionCase{"cat owned", "Feed the cat", {{"a", Pets(true)}}, true},
        ConditionCase{"no cat", "Feed the cat", {{"a", Pets(false)}}, false},
        ConditionCase{"pillow on the bed", "Sleep two hours on a pillow", {{"shop", Shop(0, 2)}}, true},
        ConditionCase{"no pillow (NotEquals)", "Sleep two hours on a pillow", {{"shop", Shop(0, 0)}}, false},
        ConditionCase{"the workstation on the desk", "Study at the workstation", {{"shop", Shop(2, 3)}}, true},
        ConditionCase{"another computer (Equals)", "Study at the workstation", {{"shop", Shop(2, 1)}}, false},
        ConditionCase{"money enough", "Change the carpet", {{"money", 300}}, true},
        ConditionCase{"a coin short", "Change the carpet", {{"money", 299}}, false}),
    CaseName<ConditionCase>);

TEST(DailyTaskDraw, WhenEveryTaskIsExcludedTheSlotStaysEmpty) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Work for an hour"), Id("Use the toilet"))}});
  // A table of just the two active tasks: nothing is left for the third slot.
  std::vector<quillow::Task> two = {M().tasks[size_t(Id("Work for an hour") - 1)],
                                    M().tasks[size_t(Id("Use the toilet") - 1)]};
  // Moving the tasks to the front breaks the rule that a number is the place plus one, so the two
  // ids are set explicitly below to match what the slots hold.
  M().tasks = two;
  M().tasks[0].id = Id("Work for an hour");
  M().tasks[1].id = Id("Use the toilet");
  // The third slot is the one to fill, but both remaining tasks are active in the other slots and
  // so excluded.
  M().GetNewTask();
  EXPECT_EQ(DailyTasksSaved(*h)[2].num, 0);
  EXPECT_FALSE(M().cTasks[2]);
}

// ---------------------------------------------------------------------------------------
// Once a day

TEST(DailyTaskDay, EachNewDayFillsOneEmptySlotAndTheSameDayNone) {
  // Saved a minute before midnight with one task; the game opens just after it.
  auto h =
      DailyTasksStartFromSave({{"tasks", Slots(Id("Use the toilet"))}, {"giftNum", 1}}, 120, "2026-06-16 00:01:00");
  // The save is dated 120 seconds before 00:01 on the 16th, which is 23:59 on the 15th, so this
  // start is the first of a new day.
  EXPECT_EQ(DailyTasksSaved(*h)[0].num, Id("Use the toilet"));
  EXPECT_GT(DailyTasksSaved(*h)[1].num, 0) << "the new day's task";
  EXPECT_NE(DailyTasksSaved(*h)[1].num, Id("Use the toilet"));
  EXPECT_EQ(DailyTasksSaved(*h)[2].num, 0) << "one task per day";
  const std::vector<int> afterFirst = Nums(*h);
  // About 01:01 on the 16th, so no slot is filled. The further day below leads to the 17th and
  // fills the last one.
  h->Restart(3600);  // later the same day
  EXPECT_EQ(Nums(*h), afterFirst);
  h->Restart(86400);  // the next day
  EXPECT_EQ(DailyTasksSaved(*h)[1].num, afterFirst[1]);
  EXPECT_GT(DailyTasksSaved(*h)[2].num, 0);
}

TEST(DailyTaskDay, TasksAndTheirCountSurviveARestart) {
  auto h = DailyTasksStartFromSave(
      {{"tasks", Slots(Id("Take the trash out"), Id("Work for an hour"))}, {"compliteTasks", 4}});
  // 600 of the 3600 seconds of work leave this task unfinished, while the single report for the
  // trash finishes the other. The restart has to keep both kinds of progress.
  M().GetCallback(TaskType::Action, 1, 600);
  M().GetCallback(TaskType::DropTrash, 0, 1);
  h->Restart(1);
  EXPECT_EQ(Nums(*h), (std::vector<int>{Id("Take the trash out"), Id("Work for an hour"), 0}));
  EXPECT_TRUE(M().IsComplite(0));
  EXPECT_GE(M().Value(1), 600);
  // The finished trash task has not been collected, so the count of collected tasks stays at 4.
  EXPECT_EQ(h->cont()->data.compliteTasks, 4);
}

// ---------------------------------------------------------------------------------------
// Progress

TEST(DailyTaskProgress, AnHourOfWorkWhileTheGameWasClosedCompletesTheWorkTask) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Work for an hour"))}, {"action", 1}}, 3600);
  // Action 1 is work. The character has to be still at it after the hour away for the catch-up to
  // count towards the task.
  ASSERT_EQ(h->cont()->player->cAction2, 1);
  EXPECT_TRUE(M().IsComplite(0));
  EXPECT_FLOAT_EQ(float(M().Value(0)), 3600) << "stops at the target";
}

TEST(DailyTaskProgress, WorkCountsEveryFrameOfTheActivityOnly) {
  auto h = DailyTasksStartFromSave(
      {{"tasks", Slots(Id("Work for an hour"), Id("Browse the internet for half an hour"))}, {"action", 1}});
  // The start may already have counted some work, so the frames are measured from here.
  const double before = M().Value(0);
  h->Run(60, 0.1f);
  EXPECT_NEAR(M().Value(0) - before, 60, 0.5);
  EXPECT_EQ(M().Value(1), 0) << "another activity";
}

// One report to a slot that begins at `start`. The param narrows the type: for an action it is the
// activity's number, for an item its group.
struct ReportCase {
  const char* what;
  int slot;
  TaskType type;
  int param;
  double value;
  double start;
  double expected;
};

class DailyTaskReport : public ::testing::TestWithParam<ReportCase> {};

// Work (3600) in slot 0, the two meals (2) in slot 1, a poster (1) in slot 2.
TEST_P(DailyTaskReport, AddsTheValueBetweenNothingAndTheTarget) {
  const ReportCase c = GetParam();
  auto h = DailyTasksStartFromSave(
      {{"tasks", Slots(Id("Work for an hour"), Id("Have two meals"), Id("Hang another poster"))}});
  (*h->cont()->data.tasks)[size_t(c.slot)].value = c.start;
  M().GetCallback(c.type, c.param, c.value);
  EXPECT_DOUBLE_EQ(M().Value(c.slot), c.expected);
}

// Sums are held between 0 and the target: 100 + 30 = 130, 100 - 500 gives 0, and 100 + 5000 gives
// 3600. A task already at its target ignores reports, even a negative one, so 2 meals minus 1
// stays 2.
INSTANTIATE_TEST_SUITE_P(Reports, DailyTaskReport,
                         ::testing::Values(ReportCase{"counts", 0, TaskType::Action, 1, 30, 100, 130},
                                           ReportCase{"never below nothing", 0, TaskType::Action, 1, -500, 100, 0},
                                           ReportCase{"stops at the target", 0, TaskType::Action, 1, 5000, 100, 3600},
                                           ReportCase{"another parameter", 0, TaskType::Action, 2, 30, 100, 100},
                                           ReportCase{"another type", 0, TaskType::Game, 1, 30, 100, 100},
                                           ReportCase{"a complete task keeps its value", 1, TaskType::UseEat, 0, -1, 2,
                                                      2},
                                           ReportCase{"one of two meals", 1, TaskType::UseEat, 0, 1, 0, 1},
                                           ReportCase{"the item's group", 2, TaskType::SetItem, 1, 1, 0, 1}),
                         CaseName<ReportCase>);

// Each activity of the flat reports its task: the task in slot 0 is complete afterwards.
struct ActivityCase {
  const char* what;
  const char* task;
  json save;
  // Does the activity and also runs whatever frames it needs before its report arrives.
  std::function<void(GameHarness&)> act;
};

class DailyTaskActivity : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(DailyTaskActivity, CompletesItsTask) {
  const ActivityCase& c = GetParam();
  json save = c.save;
  save["tasks"] = Slots(Id(c.task));
  auto h = DailyTasksStartFromSave(save);
  // Makes sure that the start did not finish the task, so its completion below is owed to the
  // activity.
  ASSERT_FALSE(M().IsComplite(0));
  c.act(*h);
  EXPECT_TRUE(M().IsComplite(0)) << c.what;
}

Cont& C(GameHarness& h) { return *h.cont(); }
quillow::DoorEvents& Doors() { return *quillow::DoorEvents::use(); }

INSTANTIATE_TEST_SUITE_P(
    Activities, DailyTaskActivity,
    ::testing::Values(ActivityCase{"a pill speeds time up",
                                   "Take a pill",
                                   {{"nootrop", 1}},
                                   [](GameHarness& h) {
                                     C(h).UseNootrop();
                                     h.Frames(2);
                                   }},
                      ActivityCase{"a pill counts as a speed-up",
                                   "Speed up time",
                                   {{"nootrop", 1}},
                                   [](GameHarness& h) {
                                     // The same call as in the case above, checked against another
                                     // task: one pill reports both the pill and the speed-up.
                                     C(h).UseNootrop();
                                     h.Frames(2);
                                   }},
                      ActivityCase{"a mask",
                                   "Put on a mask",
                                   {{"mask", {{"c", 1}, {"t", 0}}}},
                                   [](GameHarness& h) { C(h).UseMask(); }},
                      ActivityCase{"a drink at the desk",
                                   "Drink some water",
                                   {{"waterCount", 1}},
                                   [](GameHarness& h) {
                                     C(h).gameObject()->SendMessage("UseWater");
                                     // Drinking takes a while and reports its task somewhere
                                     // within these ten seconds.
                                     h.Run(10, 0.05f);
                                   }},
                      ActivityCase{"a meal",
                                   "Eat something",
                                   {{"eat", {{"s", true}}}, {"cEat", 1}},
                                   [](GameHarness& h) {
                                     Doors().EatYes(0);
                                     h.Frames(2);
                                   }},
                      ActivityCase{"the pizza",
                                   "Eat a pizza",
                                   {{"eat", {{"s", true}}}, {"cEat", 1}},
                                   [](GameHarness& h) {
                                     // The saved cEat of 1 makes this meal the pizza, so it counts
                                     // for this task as well as for "Eat something".
                                     Doors().EatYes(0);
                                     h.Frames(2);
                                   }},
                      ActivityCase{"the trash down the chute",
                                   "Take the trash out",
                                   {{"t", 80}},
                                   [](GameHarness& h) {
                                     // The trash has to be picked up before it can be dropped, and
                                     // the frames between the two messages let the first step
                                     // finish.
                                     engine::GameObject::FindByPath("Room/TrashCan")->SendMessage("GetTrash");
                                     h.Frames(60);
                                     C(h).gameObject()->SendMessage("DropTrash");
                                     h.Frames(60);
                                   }},
                      ActivityCase{"the toilet",
                                   "Use the toilet",
                                   {{"tp", 2}},
                                   [](GameHarness& h) {
                                     C(h).useTualetF();
                                     // The report comes during the use, not from the call itself,
                                     // hence the seven seconds.
                                     h.Run(7, 0.1f);
                                   }},
                      ActivityCase{"another wallpaper", "Change the wallpaper", json::object(),
                                   [](GameHarness&) { Cont::use()->SetCUseItem(2, 6); }},
                      ActivityCase{"the neighbour's door", "Visit the neighbour", json::object(),
                                   [](GameHarness& h) {
                                     Doors().OpenNeighbourDoor();
                                     h.Run(0.8, 0.1f);
                                   }},
                      // Reported by the pets, the plant and the mini-games through the same call.
                      ActivityCase{"the cat fed",
                                   "Feed the cat",
                                   {{"a", Pets(true)}},
                                   [](GameHarness&) { M().GetCallback(TaskType::UseAnimalFood, 0, 1); }},
                      ActivityCase{"the plant watered", "Water the plant", json::object(),
                                   [](GameHarness&) { M().GetCallback(TaskType::WaterPlant, 0, 1); }},
                      ActivityCase{"the plant fertilised", "Fertilise the plant", json::object(),
                                   [](GameHarness&) { M().GetCallback(TaskType::FertilizerPlant, 0, 1); }},
                      ActivityCase{"darts played", "Play darts", json::object(),
                                   [](GameHarness&) { M().GetCallback(TaskType::Game, 2, 1); }}),
    CaseName<ActivityCase>);

TEST(DailyTaskProgress, TheSameItemAgainIsNoChangeAndCountsNothing) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Change the wallpaper"))}, {"shop", Shop(6, 2)}});
  // SetCUseItem takes the item and then the group, so this puts item 2 of group 6 up again, the
  // one the save already has in use.
  h->cont()->SetCUseItem(2, 6);
  EXPECT_FALSE(M().IsComplite(0));
  h->cont()->SetCUseItem(3, 6);
  EXPECT_TRUE(M().IsComplite(0));
}

TEST(DailyTaskProgress, AMealOfAnotherKindLeavesTheSaladTaskAlone) {
  auto h = DailyTasksStartFromSave(
      {{"tasks", Slots(Id("Eat a salad"), Id("Eat something"))}, {"eat", {{"s", true}}}, {"cEat", 1}});
  // One meal reports to both slots. The second task proves that the meal was counted, so the first
  // stayed open because of its kind.
  Doors().EatYes(0);
  h->Frames(2);
  EXPECT_FALSE(M().IsComplite(0));
  EXPECT_TRUE(M().IsComplite(1));
}

// ---------------------------------------------------------------------------------------
// Collecting, the bonus, skipping

TEST(DailyTaskReward, IsPaidOnceAndOnlyForACompleteTask) {
  auto h =
      DailyTasksStartFromSave({{"tasks", Slots(Id("Use the toilet"), Id("Work for an hour"))}, {"compliteTasks", 2}});
  Cont& c = *h->cont();
  // Read before collecting, because the payout empties the slot and its task is no longer there
  // afterwards.
  const int reward = M().cTasks[0]->reward;
  const int money = c.data.money;
  M().GetReward(1);  // not done yet
  EXPECT_EQ(c.data.money, money);
  EXPECT_EQ(DailyTasksSaved(*h)[1].num, Id("Work for an hour"));
  M().GetCallback(TaskType::UseTualet, 0, 1);
  // The first call pays and empties the slot; the second finds nothing to collect. Money therefore
  // rises by one reward and the count goes from 2 to 3.
  M().GetReward(0);
  M().GetReward(0);
  EXPECT_EQ(c.data.money, money + reward);
  EXPECT_EQ(c.data.compliteTasks, 3);
  EXPECT_EQ(DailyTasksSaved(*h)[0].num, 0);
  EXPECT_EQ(DailyTasksSaved(*h)[0].value, 0);
  M().GetCallback(TaskType::UseTualet, 0, 1);  // the emptied slot counts nothing
  EXPECT_EQ(DailyTasksSaved(*h)[0].value, 0);
}

TEST(DailyTaskReward, TheSeventhCollectedTaskOpensTheBonusPill) {
  auto h = DailyTasksStartFromSave({{"compliteTasks", 6}, {"nootrop", 2}});
  Cont& c = *h->cont();
  // Six collected tasks are one short of the bonus, so the call refuses and leaves the pills
  // alone.
  EXPECT_FALSE(M().TakeBonus());
  EXPECT_EQ(c.data.nootrop, 2);
  c.data.compliteTasks = 7;
  EXPECT_TRUE(M().TakeBonus());
  EXPECT_EQ(c.data.nootrop, 3);
  // Starting the count again from 0 is what makes the next call refuse.
  EXPECT_EQ(c.data.compliteTasks, 0);
  EXPECT_FALSE(M().TakeBonus()) << "once";
}

TEST(DailyTaskSkip, EmptiesTheSlotAndDrawsAnotherTaskAtOnce) {
  auto h =
      DailyTasksStartFromSave({{"tasks", Slots(Id("Use the toilet"), Id("Work for an hour"), Id("Take a pill"), 10)}});
  // The slot began with progress 10; the newly drawn task must not inherit it.
  M().SkipTask(0);
  EXPECT_GT(DailyTasksSaved(*h)[0].num, 0);
  EXPECT_EQ(DailyTasksSaved(*h)[0].value, 0);
  // However often it is skipped, the slot never gets a task another slot has.
  for (int i = 0; i < 200; ++i) {
    // Two tasks are held by the other slots throughout. The 200 draws give a repeat ample chance
    // to show up if the exclusion failed.
    M().SkipTask(0);
    ASSERT_NE(DailyTasksSaved(*h)[0].num, Id("Work for an hour"));
    ASSERT_NE(DailyTasksSaved(*h)[0].num, Id("Take a pill"));
    ASSERT_EQ(M().cTasks[0]->id, DailyTasksSaved(*h)[0].num);
  }
  EXPECT_EQ(DailyTasksSaved(*h)[1].num, Id("Work for an hour"));
  // Empties the slot without drawing a replacement, unlike SkipTask.
  M().CloseTask(2);
  EXPECT_EQ(DailyTasksSaved(*h)[2].num, 0);
  EXPECT_FALSE(M().cTasks[2]);
}

// ---------------------------------------------------------------------------------------
// The banner

TEST(DailyTaskBanner, SlidesInStaysTwoSecondsAndSlidesOut) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Use the toilet"))}});
  M().GetNewTask();
  // The announcement of a new task uses -1; a banner about a task's progress holds its slot index
  // instead.
  EXPECT_EQ(M().cNotif, -1);
  // 30 frames of 1/60 make 0.5 seconds, and 0.5 times 2 brings the progress to exactly 1.
  h->Frames(30, 1.0f / 60);  // half a second at 2 per second
  EXPECT_FLOAT_EQ(M().notifProgress, 1);
  EXPECT_TRUE(h->gui().HasText(T(532)));
  h->Run(1.9, 0.1f);
  EXPECT_FLOAT_EQ(M().notifProgress, 1) << "stays two seconds";
  // Now 2.2 seconds after the banner was fully in, so it has begun to slide out. The half second
  // that follows is enough for the rest.
  h->Run(0.3, 0.1f);
  EXPECT_LT(M().notifProgress, 1);
  h->Run(0.5, 0.1f);
  EXPECT_FLOAT_EQ(M().notifProgress, 0);
  // The recorded screen needs one more frame drawn at progress 0 before the text is gone.
  h->Frames(1);
  EXPECT_FALSE(h->gui().HasText(T(532)));
}

TEST(DailyTaskBanner, EveryStepOfANotifyingTaskShowsItOthersOnlyTheirEnd) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Have two meals"), Id("Work for an hour"))}});
  // A banner lasts about three seconds, half a second each way and two in between, so four clear
  // the screen.
  h->Run(4, 0.1f);  // the start's banners are gone
  ASSERT_FLOAT_EQ(M().notifProgress, 0);
  M().GetCallback(TaskType::Action, 1, 60);
  h->Frames(2);
  EXPECT_FLOAT_EQ(M().notifProgress, 0) << "a step of a quiet task";
  // One of two meals: the task is not finished, yet its banner comes up.
  M().GetCallback(TaskType::UseEat, 0, 1);
  EXPECT_EQ(M().cNotif, 0);
  h->Frames(30, 1.0f / 60);
  EXPECT_TRUE(h->gui().HasText(T(4688))) << "the task's own text";
  h->Run(4, 0.1f);
  // 60 seconds are counted already; this report takes the task to its target of 3600, and the end
  // is announced even for a quiet task.
  M().GetCallback(TaskType::Action, 1, 3600);
  EXPECT_EQ(M().cNotif, 1) << "the quiet task's end";
  EXPECT_GE(M().notifWidth, 0.6f + 1.1f) << "the progress bar fits in the banner of a short text";
  h->Frames(2);
  EXPECT_GT(M().notifProgress, 0);
}

// ---------------------------------------------------------------------------------------
// The window

TEST(DailyTaskWindow, TheScreenIconOpensItAndTheBackActionClosesIt) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Use the toilet"))}});
  h->Run(4, 0.1f);
  // Icons without a caption are pressed by the name of their texture.
  ASSERT_TRUE(h->gui().Press("gui/tasks-icon"));
  h->Run(1, 0.1f);
  // The manager and the GUI each keep a flag for the open window, and the two have to agree.
  EXPECT_TRUE(M().showWindow);
  EXPECT_TRUE(DailyTasksGui().dailyTasksOpen);
  EXPECT_TRUE(h->gui().HasText(T(531)));
  EXPECT_TRUE(h->gui().HasButton(T(4694))) << "the running task";
  EXPECT_TRUE(h->gui().HasButton(T(534))) << "an empty slot";
  // Closes through the GUI, which has to clear the manager's flag too.
  DailyTasksGui().Back();
  h->Frames(2);
  EXPECT_FALSE(M().showWindow);
  EXPECT_FALSE(h->gui().HasButton(T(534)));
}

// A task shown with its picture on the left: the title is set in the part of the row right of
// the picture (and clear of the skip cross), so a long title wraps instead of running over it.
TEST(DailyTaskWindow, ATaskTitleKeepsClearOfItsPicture) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Hang another poster"))}});
  h->Run(4, 0.1f);
  ASSERT_TRUE(h->gui().Press("gui/tasks-icon"));
  h->Run(1, 0.1f);
  const engine::RecordedCall* title = h->gui().Find(T(4695));
  // Stops here when the title is not on screen, since its rectangles are read below.
  ASSERT_NE(title, nullptr);
  const engine::RecordedCall* picture = nullptr;
  for (const engine::RecordedCall& call : h->gui().calls())
    if (call.kind == engine::GuiWidgetKind::Texture && call.texture == "gui/tasks/poster") picture = &call;
  ASSERT_NE(picture, nullptr);
  // The area in which the text is laid out: the button's rectangle less its padding. The whole
  // rectangle would include the picture.
  const engine::Rect text = title->padding.Inset(title->rect);
  EXPECT_GE(text.x, picture->rect.x + picture->rect.width) << "the title starts right of the picture";
  EXPECT_LE(text.x + text.width, title->rect.x + title->rect.width - 0.25f * GUIManager::guiX)
      << "and stops short of the cross in the corner";
}

TEST(DailyTaskWindow, TheMainMenuEntryOpensIt) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Use the toilet"))}});
  DailyTasksGui().OpenMenu();
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(T(3030)));
  h->Run(1, 0.1f);
  // Choosing the entry closes the menu as it opens the window.
  EXPECT_FALSE(DailyTasksGui().menu);
  EXPECT_TRUE(M().showWindow);
  EXPECT_TRUE(h->gui().HasText(T(535)));
}

TEST(DailyTaskWindow, ACompleteTaskIsCollectedByItsButton) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(Id("Use the toilet"))}, {"compliteTasks", 0}});
  M().GetCallback(TaskType::UseTualet, 0, 1);
  const int money = h->cont()->data.money;
  // Opens the window directly, without the icon or the menu.
  M().OpenWindow();
  h->Run(1, 0.1f);
  ASSERT_TRUE(h->gui().Press(T(533)));
  h->Frames(2);
  // Taken from the table by number, as the collected slot no longer has a task to ask.
  EXPECT_EQ(h->cont()->data.money, money + M().tasks[size_t(Id("Use the toilet") - 1)].reward);
  EXPECT_EQ(h->cont()->data.compliteTasks, 1);
  // The slot is empty now, so nothing is left to collect.
  EXPECT_FALSE(h->gui().HasButton(T(533)));
}

TEST(DailyTaskWindow, TheBonusPillIsPressedOnlyAfterSevenTasks) {
  auto h = DailyTasksStartFromSave({{"compliteTasks", 7}, {"nootrop", 0}});
  M().OpenWindow();
  h->Run(1, 0.1f);
  EXPECT_TRUE(h->gui().HasText(T(536) + " \u21D2 "));
  ASSERT_TRUE(h->gui().Press("gui/pill"));
  h->Frames(2);
  EXPECT_EQ(h->cont()->data.nootrop, 1);
  EXPECT_EQ(h->cont()->data.compliteTasks, 0);
  // With the count back at 0 the bonus text is gone from the window.
  EXPECT_FALSE(h->gui().HasText(T(536) + " \u21D2 "));
}

TEST(DailyTaskWindow, ARunningTaskOffersToSkipItForAnAdvert) {
  auto h = DailyTasksStartFromSave({{"tasks", Slots(0, Id("Work for an hour"))}});
  (*h->cont()->data.tasks)[1].value = 600;
  M().OpenWindow();
  h->Run(1, 0.1f);
  // Pressing skip does not drop the task at once; it opens a help text with an option to choose.
  ASSERT_TRUE(h->gui().Press(T(4681)));
  h->Run(1, 0.1f);
  EXPECT_EQ(DailyTasksGui().helpText[0], T(531));
  EXPECT_NE(DailyTasksGui().helpText[1].find("\"" + T(4681) + "\""), std::string::npos);
  // 600 of 3600 seconds are done, so the text has to name what remains.
  EXPECT_NE(DailyTasksGui().helpText[1].find(T(17)), std::string::npos) << "what is left";
  // Guards the access to the first option below.
  ASSERT_FALSE(DailyTasksGui().helpTextOption.empty());
  const auto& skip = DailyTasksGui().helpTextOption[0];
  // The option is checked by the message and number it would send; it is not chosen here, so no
  // task is skipped.
  EXPECT_EQ(skip.message, "ShowAd");
  EXPECT_EQ(skip.messageNum, 26 + 1);
  EXPECT_TRUE(h->gui().HasText(T(DailyTasksGui().SkipPointsVsAdTextMapper(538))));
}

TEST(DailyTaskWindow, TheInfoSaysWhatIsLeftAsATimeOrACount) {
  auto h =
      DailyTasksStartFromSave({{"tasks", Slots(Id("Work for an hour"), Id("Have two meals"), Id("Use the toilet"))}});
  // The second argument is the progress made. Half of 3600 done leaves 1800 seconds, written as a
  // time.
  const std::string work = quillow::TaskWindow::TaskInfoText(*M().cTasks[0], 1800);
  // rfind from position 0 matches at the very beginning or not at all, which makes this a test of
  // how the text starts.
  EXPECT_EQ(work.rfind(T(537) + ":", 0), 0u);
  EXPECT_NE(work.find(Localization::use()->TextTimer(1800, true, true)), std::string::npos);
  // One of two meals done leaves 1, written as a plain count.
  const std::string meals = quillow::TaskWindow::TaskInfoText(*M().cTasks[1], 1);
  EXPECT_NE(meals.find(T(17) + Localization::Space() + "1" + Localization::Space() + T(509)), std::string::npos);
  const std::string once = quillow::TaskWindow::TaskInfoText(*M().cTasks[2], 0);
  EXPECT_EQ(once.find(T(17)), std::string::npos) << "a task done once has nothing left to count";
}

}  // namespace
