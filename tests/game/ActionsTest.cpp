/*
 * Plays the real game through the harness and checks what the character's activities do to the
 * saved data, the poses and the messages. A test typically starts a game from a few JSON save
 * fields, brings the character into a pose, starts an activity and then runs frames of a chosen
 * length, so minutes of game time pass without waiting. Work and learning are started only after
 * the character sits at the desk. Messages are compared through Localization by text number.
 * GUIManager::use() and GameObject::Find reach the running game without the harness, so they are
 * used only after a game has been started.
 */
#include <memory>
#include <set>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Localization;
using quillow::Player;

// A fixed clock, so that results don't depend on the day the tests run.
constexpr const char* kNow = "2026-06-15 12:00:00";
// Values of cAction, the pose, where 0 is standing and 1 walking. The activity is kept apart in
// cAction2: 0 none, 1 work, 2 the internet, 3 sleep, 8 learning. So 2 and 3 mean different things
// in the two fields.
constexpr int kDesk = 2, kBed = 3;

// A game saved a second before kNow with these fields over full needs, run past the
// moment at start when poses are taken at once.
std::unique_ptr<GameHarness> StartFromSave(json save = json::object(), uint32_t seed = 1) {
  // Filled in only when the test gives no states of its own. The order is fullness, cheerfulness,
  // mood.
  if (!save.contains("states")) save["states"] = {150000.0, 150000.0, 150000.0};
  return fixtures::StartSettled(save, 1, kNow, seed);
}

Player& P(GameHarness& h) { return *h.cont()->player; }

// Runs frames until the character is in the pose (at most `limit` frames); the frame count.
int UntilPose(GameHarness& h, int pose, int limit = 600) {
  // A frame runs before each check and counting starts at 1, so a result above 0 means the pose
  // was reached and -1 that it was not. The default limit of 600 frames is 10 s of game time.
  for (int i = 1; i <= limit; ++i) {
    h.Frames(1, 1.0f / 60);
    if (P(h).cAction == pose) return i;
  }
  return -1;
}

// The character sits at the desk; then the activity starts there.
void SitAtDesk(GameHarness& h) {
  P(h).StartAction(kDesk);
  ASSERT_GT(UntilPose(h, kDesk), 0);
}

// Counts the arrivals reported to an object. The handler shares ownership of the counter, so it
// stays valid even if the test drops its own pointer first. The object must have at least one
// component to listen on.
std::shared_ptr<int> CountAnswers(engine::GameObject* o) {
  auto count = std::make_shared<int>(0);
  o->components().front()->OnMessage("ObjectAnswer", [count](const engine::MessageArg&) { ++*count; });
  return count;
}

// ---------------------------------------------------------------------------------------
// Work and learning

struct CoinCase {
  int stage;
  // Seconds of speed-up left at the start. The 3600 used below outlasts the longest run of 91 s,
  // so it never ends midway.
  float speedTime;
  double seconds;
  int coins;
};

class CoinInterval : public ::testing::TestWithParam<CoinCase> {};

// The easy level pays a coin every 30 s at stage 0 and 2 s less per stage; the speed-up halves it.
TEST_P(CoinInterval, WorkPaysACoinPerIntervalAndTwiceWithTheSpeedUp) {
  const CoinCase c = GetParam();
  auto h = StartFromSave({{"l", 0}, {"money", 0}, {"wl", {{"n", c.stage}, {"t", 0}}}, {"speedTime", c.speedTime}});
  // Despite its name the value is the seconds per coin: 30 at stage 0, 20 at stage 5.
  ASSERT_FLOAT_EQ(h->cont()->GetWorkEarning(0), 30.0f - 2.0f * float(c.stage));
  SitAtDesk(*h);
  P(*h).Work(true);
  ASSERT_EQ(P(*h).cAction2, 1);
  // Read after the walk to the desk, so only the coins of the timed run are counted.
  const int before = h->cont()->data.money;
  h->Run(c.seconds, 0.05f);
  EXPECT_EQ(h->cont()->data.money - before, c.coins);
}

// The runs end a second past an interval, which leaves room for rounding in the summed 0.05 s
// steps. At stage 0, 91 s hold three intervals of 30 s; with the speed-up the interval is 15 s and
// the same time holds six.
INSTANTIATE_TEST_SUITE_P(Cases, CoinInterval,
                         ::testing::Values(CoinCase{0, 0, 29.0, 0}, CoinCase{0, 0, 31.0, 1}, CoinCase{0, 0, 91.0, 3},
                                           CoinCase{0, 3600, 31.0, 2}, CoinCase{0, 3600, 91.0, 6},
                                           CoinCase{5, 0, 41.0, 2}));  // 30 - 5 x 2 = 20 s a coin

struct AwayCase {
  // Both are seconds and they add up: speed-up time counts a second time on top of the time lived.
  double lived, speedUp;
  int coins;
};

class WorkAway : public ::testing::TestWithParam<AwayCase> {};

// Coins for the time away are rounded to the nearest, halves to the even neighbour.
TEST_P(WorkAway, CoinsOfAnAbsenceRoundToTheNearestCoin) {
  const AwayCase c = GetParam();
  auto h = StartFromSave({{"l", 0}, {"money", 10}});
  SitAtDesk(*h);
  P(*h).Work(true);
  // The coins are both returned and added to the money, and the next line checks the second.
  EXPECT_EQ(P(*h).CatchUpWork(c.lived, c.speedUp), c.coins);
  EXPECT_EQ(h->cont()->data.money, 10 + c.coins);
  EXPECT_EQ(P(*h).CatchUpLearning(c.lived, c.speedUp), 0.0) << "not learning";
}

// At 30 s a coin: 95 gives 3.17, so 3; 95 + 40 gives 4.5, so 4; 45 gives 1.5, so 2; 75 gives 2.5,
// so 2. The last would be 3 if halves were rounded up. A negative time takes no coins away.
INSTANTIATE_TEST_SUITE_P(Cases, WorkAway,
                         ::testing::Values(AwayCase{95, 0, 3}, AwayCase{95, 40, 4}, AwayCase{45, 0, 2},
                                           AwayCase{75, 0, 2}, AwayCase{10, 0, 0}, AwayCase{-5, 0, 0}));

TEST(Learning, IsRefusedAtTheLastCareerStageAndRunsBelowIt) {
  auto h = StartFromSave({{"wl", {{"n", 0}, {"t", 0}}}});
  Cont& c = *h->cont();
  const int last = int(c.workStages.size()) - 1;
  ASSERT_GT(last, 0);
  SitAtDesk(*h);

  // The stage is changed in the running game, so the refusal must come from the data at the moment
  // of the call.
  c.data.wl->n = last;
  P(*h).Learning();
  EXPECT_FALSE(P(*h).learning);
  EXPECT_NE(P(*h).cAction2, 8);
  EXPECT_EQ(GUIManager::use()->helpText[1], Localization::GetText(327));

  // Clears the refusal, so its text does not linger into the second half.
  GUIManager::use()->ForceResetText();
  c.data.wl->n = last - 1;
  c.data.wl->t = 0;
  P(*h).Learning();
  EXPECT_TRUE(P(*h).learning);
  EXPECT_EQ(P(*h).cAction2, 8);
  h->Run(10, 0.1f);
  EXPECT_NEAR(c.data.wl->t, 10, 0.2);
  // Time lived and speed-up are added, 100 + 20, as for work, but the result is seconds learnt and
  // is not rounded to coins.
  EXPECT_DOUBLE_EQ(P(*h).CatchUpLearning(100, 20), 120);
}

struct CareerCase {
  int stage;             // the stage learnt in, its time just reached
  const char* interval;  // the coin interval of the next stage on the easy level
  bool learningGoesOn;
};

class CareerStep : public ::testing::TestWithParam<CareerCase> {};

// Learning just past a stage's time moves the career on with a message of the new coin
// interval; reaching the top of the career ends the learning there.
TEST_P(CareerStep, ShowsTheNewCoinIntervalAndTheTopEndsLearning) {
  const CareerCase k = GetParam();
  auto h = StartFromSave({{"l", 0}, {"wl", {{"n", k.stage}, {"t", 0}}}});
  Cont& c = *h->cont();
  ASSERT_EQ(c.workStages.size(), 10u);
  // Exactly at the stage's time and not beyond it, so the frames run below are what carries it
  // over.
  c.data.wl->t = c.workStages[size_t(k.stage)];
  SitAtDesk(*h);
  P(*h).Learning();
  ASSERT_EQ(P(*h).cAction2, 8);
  GUIManager* gui = GUIManager::use();
  gui->ForceResetText();

  h->Frames(2, 30.0f);  // the first frame passes the stage's time, the second counts it
  EXPECT_EQ(c.data.wl->n, k.stage + 1);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(325));
  EXPECT_EQ(gui->helpText[1], quillow::FormatText(Localization::GetText(328), {k.interval}));
  EXPECT_EQ(P(*h).cAction2, k.learningGoesOn ? 8 : 0);
  EXPECT_EQ(P(*h).learning, k.learningGoesOn);
  // The new stage has one 30 s frame on its clock. At the top the learning has stopped and the
  // clock stays at zero.
  EXPECT_FLOAT_EQ(c.data.wl->t, k.learningGoesOn ? 30 : 0);
  // Two more frames make 30 + 2 x 30 = 90 in the same stage, which shows that the step up happens
  // only once.
  h->Frames(2, 30.0f);
  EXPECT_EQ(c.data.wl->n, k.stage + 1);
  EXPECT_FLOAT_EQ(c.data.wl->t, k.learningGoesOn ? 90 : 0);
}

// The last argument names the cases fromStage0 and fromStage8 instead of by index.
INSTANTIATE_TEST_SUITE_P(Stages, CareerStep,
                         ::testing::Values(CareerCase{0, "28", true},    // 30 - 2 x 1
                                           CareerCase{8, "12", false}),  // 30 - 2 x 9, the top
                         [](const auto& tc) { return "fromStage" + std::to_string(tc.param.stage); });

TEST(Work, NoElectricityOrBrokenInternetRefusesWork) {
  // Each row is a save field, the value that blocks work, and the number of the text giving the
  // reason. Wrapping both values in json gives the rows one type, which the list needs.
  for (auto [field, value, text] :
       {std::tuple{"lOff", json(true), 426}, std::tuple{"brokenInternet", json(100.0), 799}}) {
    auto h = StartFromSave({{field, value}});
    SitAtDesk(*h);
    P(*h).Work(true);
    EXPECT_FALSE(P(*h).work) << field;
    EXPECT_EQ(GUIManager::use()->helpText[1], Localization::GetText(text)) << field;
  }
}

// ---------------------------------------------------------------------------------------
// The bed and walking

TEST(Bed, SleepStartsOneFrameAfterTheCharacterLiesDown) {
  auto h = StartFromSave();
  SitAtDesk(*h);
  P(*h).Work(true);
  ASSERT_TRUE(P(*h).work);

  engine::GameObject* bedObject = engine::GameObject::Find("Room/Bed");
  ASSERT_NE(bedObject, nullptr);
  // The order goes to the bed, and the character walks over by itself. UntilPose returns in the
  // very frame of arrival, which is what makes the one-frame gap before the sleep visible.
  bedObject->SendMessage("Sleep");
  ASSERT_GT(UntilPose(*h, kBed), 0);
  // Lying down ended the work in the arrival frame; the sleep has not begun yet.
  EXPECT_FALSE(P(*h).work);
  EXPECT_FALSE(P(*h).sleep);
  EXPECT_EQ(P(*h).cAction2, 0);
  h->Frames(1, 1.0f / 60);
  EXPECT_TRUE(P(*h).sleep);
  EXPECT_EQ(P(*h).cAction2, 3);
  h->Frames(30, 1.0f / 60);
  EXPECT_TRUE(P(*h).sleep) << "the sleep lasts";
}

TEST(Walk, ANewerWalkCancelsTheOlderArrival) {
  // The older walk can be replaced in two ways: by Go, which ends standing at a point, or by
  // StartAction, which ends in another pose. Each gets a fresh game.
  for (bool viaGo : {false, true}) {
    auto h = StartFromSave();
    engine::GameObject* bedObject = engine::GameObject::Find("Room/Bed");
    engine::GameObject* food = engine::GameObject::Find("Room/FoodPlace");
    ASSERT_TRUE(bedObject && food);
    auto toBed = CountAnswers(bedObject), toFood = CountAnswers(food);

    // The object passed along is the one told with ObjectAnswer when the walk arrives.
    P(*h).StartAction(kBed, bedObject);
    // Five frames are enough to be on the way and too few to arrive.
    h->Frames(5, 1.0f / 60);
    ASSERT_EQ(P(*h).cAction, 1) << "walking";
    if (viaGo) {
      P(*h).Go({1.0f, 0.0f, 0.5f}, food);
      h->Run(3, 1.0f / 60);
      EXPECT_EQ(P(*h).cAction, 0) << "standing where it went";
    } else {
      P(*h).StartAction(kDesk, food);
      ASSERT_GT(UntilPose(*h, kDesk), 0);
    }
    // Three more seconds give a cancelled arrival time to show up, if it were still pending.
    h->Run(3, 1.0f / 60);
    EXPECT_EQ(*toBed, 0) << (viaGo ? "Go" : "Action");
    EXPECT_EQ(*toFood, 1) << (viaGo ? "Go" : "Action");
  }
}

// ---------------------------------------------------------------------------------------
// Eating

TEST(Eat, AMysteryMealRaisesOrLowersMoodByTenPercentWithEvenOdds) {
  std::set<bool> seen;
  // Tries seeds until both outcomes have come up. With even odds, twelve meals would all turn out
  // alike about once in 2048 times.
  for (uint32_t seed = 1; seed <= 12 && seen.size() < 2; ++seed) {
    auto h = StartFromSave({{"cEat", 1}, {"states", {50000.0, 100000.0, 100000.0}}}, seed);
    Cont& c = *h->cont();
    const double percent = c.Percent();
    const double fullBefore = (*c.data.states)[0], moodBefore = (*c.data.states)[2];
    // Eat only makes the routine; StartCoroutine runs its first part at once, which is why EatStat
    // is already true on the next line.
    P(*h).StartCoroutine(P(*h).Eat());
    EXPECT_TRUE(P(*h).EatStat());
    h->Run(3, 1.0f / 60);
    EXPECT_FALSE(P(*h).EatStat());
    const double full = (*c.data.states)[0] - fullBefore, mood = (*c.data.states)[2] - moodBefore;
    // The needs go on falling while the meal runs, hence the tolerance instead of an exact value.
    EXPECT_NEAR(full, 20 * percent, 60) << "seed " << seed;
    const std::string& said = GUIManager::use()->helpText[1];
    // The direction of the mood decides which text is expected, so effect and message have to
    // agree whichever outcome the seed gave.
    const bool good = mood > 0;
    EXPECT_NEAR(mood, (good ? 10 : -10) * percent, 60) << "seed " << seed;
    EXPECT_EQ(said, Localization::GetText(good ? 94 : 95)) << "seed " << seed;
    EXPECT_EQ(c.data.cEat, 0);
    seen.insert(good);
  }
  EXPECT_EQ(seen.size(), 2u) << "both outcomes come up";
}

TEST(Eat, TheSameSeedEatsTheSameMeal) {
  std::vector<std::string> said;
  for (int run = 0; run < 2; ++run) {
    // Both games get the same save and seed, so nothing but the seeded choice can decide the
    // message.
    auto h = StartFromSave({{"cEat", 1}}, 7);
    P(*h).StartCoroutine(P(*h).Eat());
    h->Run(1.2, 1.0f / 60);
    said.push_back(GUIManager::use()->helpText[1]);
  }
  EXPECT_EQ(said[0], said[1]);
}

// ---------------------------------------------------------------------------------------
// Taps

// A camera looking at the room, unless the room has one.
engine::Camera& RoomCamera() {
  if (engine::Camera* main = engine::Camera::main()) return *main;
  // Needs a started game, since the room is looked up by name.
  engine::GameObject* room = engine::GameObject::Find("Room");
  engine::GameObject* eye = room->CreateChild("TestCamera");
  eye->tag = "MainCamera";
  eye->transform.localPosition = {0, 2, -12};
  return *eye->AddComponent<engine::Camera>();
}

// Press and release are both queued before the single frame, so the game gets the whole tap at
// once.
void Tap(GameHarness& h, glm::vec2 pixel) {
  h.engine().input().MovePointer(pixel);
  h.engine().input().PressPointer();
  h.engine().input().ReleasePointer();
  h.Frames(1, 1.0f / 60);
}

TEST(Tap, TappingTheBedWhileInBedOpensItsMenuAndTheSleepGoesOn) {
  // A saved action of 3 puts the character in bed and asleep from the start, without a walk.
  auto h = StartFromSave({{"action", 3}});
  ASSERT_EQ(P(*h).cAction, kBed);
  ASSERT_EQ(P(*h).cAction2, 3);
  engine::GameObject* bedObject = engine::GameObject::Find("Room/Bed");
  auto* menu = bedObject->GetComponent<quillow::ClickObject>();
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->MenuStat());
  const glm::vec3 where = P(*h).transform().position();

  // The point is moved one unit towards negative z, the side on which the camera made by
  // RoomCamera stands.
  glm::vec3 screen = RoomCamera().WorldToScreenPoint(bedObject->transform.position() + glm::vec3(0, 0, -1));
  // A positive z means the point is in front of the camera; behind it the pixel would be
  // meaningless.
  ASSERT_GT(screen.z, 0);
  Tap(*h, {screen.x, screen.y});
  h->Frames(2, 1.0f / 60);
  EXPECT_TRUE(menu->MenuStat());
  EXPECT_EQ(P(*h).cAction, kBed);
  EXPECT_EQ(P(*h).cAction2, 3) << "the sleep goes on";
  // Compared exactly, as even one step of a walk would change the position.
  EXPECT_EQ(P(*h).transform().position(), where) << "no walk";
}

TEST(Tap, TappingTheCharacterShowsTheNeedsPanelForFiveSeconds) {
  auto h = StartFromSave();
  h->Run(6, 0.1f);  // the panel of the start has gone
  ASSERT_FALSE(P(*h).guiStat);
  const int taps = P(*h).clickCount;
  glm::vec3 screen = RoomCamera().WorldToScreenPoint(P(*h).transform().position() + glm::vec3(0, 0.2f, 0));
  Tap(*h, {screen.x, screen.y});
  EXPECT_TRUE(P(*h).guiStat);
  EXPECT_EQ(P(*h).clickCount, taps + 1);
  // The panel is checked on both sides of its five seconds: still there after 4, gone after 5.5.
  h->Run(4, 0.1f);
  EXPECT_TRUE(P(*h).guiStat);
  h->Run(1.5, 0.1f);
  EXPECT_FALSE(P(*h).guiStat);
}

// ---------------------------------------------------------------------------------------
// The speed-up and the automatic activity

struct PillCase {
  int pills;
  float speedTime;
  // The number of the text that the message begins with; more may follow it, so only the start is
  // compared.
  int text;
  int pillsAfter;
};

class UseNootrop : public ::testing::TestWithParam<PillCase> {};

TEST_P(UseNootrop, APillStartsADayOfSpeedUpOnlyWhenNoneRuns) {
  const PillCase c = GetParam();
  auto h = StartFromSave({{"nootrop", c.pills}, {"speedTime", c.speedTime}, {"states", {100000.0, 50000.0, 100000.0}}});
  Cont& cont = *h->cont();
  const double cheer = (*cont.data.states)[1];
  const float speedBefore = cont.data.speedTime;
  cont.UseNootrop();
  EXPECT_EQ(GUIManager::use()->helpText[0], Localization::GetText(177));
  EXPECT_EQ(GUIManager::use()->helpText[1].rfind(Localization::GetText(c.text), 0), 0u);
  EXPECT_EQ(cont.data.nootrop, c.pillsAfter);
  // Whether a pill worked is told by the count: only the case with pills and no speed-up running
  // uses one. With 100 s still left the pill is kept.
  const bool started = c.pillsAfter < c.pills;
  EXPECT_FLOAT_EQ(cont.data.speedTime, speedBefore + (started ? 86400.0f : 0.0f));
  // Cheerfulness is read after 40 frames, about 0.67 s, and not right after the call.
  h->Frames(40, 1.0f / 60);
  const double gained = (*cont.data.states)[1] - cheer;
  if (started)
    EXPECT_NEAR(gained, 25 * cont.Percent(), 50);
  else
    EXPECT_LT(gained, 1) << "nothing changes";
}

INSTANTIATE_TEST_SUITE_P(Cases, UseNootrop,
                         ::testing::Values(PillCase{0, 0, 185, 0}, PillCase{2, 0, 178, 1}, PillCase{2, 100, 186, 2}));

TEST(AutoMode, WithNoActivitySavedTheCharacterSleepsOrBrowsesWhicheverLastsLonger) {
  // Cheerfulness (1.2 a second) would run out first: sleep. Mood (0.8) first: the internet.
  for (auto [cheer, mood, activity] : {std::tuple{10000.0, 100000.0, 3}, std::tuple{100000.0, 10000.0, 2}}) {
    // With cheerfulness at 10000 it lasts 10000 / 1.2 = 8333 s against 100000 / 0.8 = 125000 s for
    // mood, so the character sleeps. Swapped, mood lasts 12500 s against 83333 s, and the internet
    // wins.
    auto h = StartFromSave({{"autoMode", true}, {"action", 0}, {"states", {100000.0, cheer, mood}}});
    EXPECT_EQ(P(*h).cAction2, activity) << cheer << " / " << mood;
    EXPECT_EQ(P(*h).cAction, activity == 3 ? kBed : kDesk);
  }
  // With the mode off and no activity saved the character stays idle, until AutoMode() switches it
  // on.
  auto h = StartFromSave({{"autoMode", false}, {"action", 0}});
  EXPECT_EQ(P(*h).cAction2, 0);
  h->cont()->AutoMode();
  EXPECT_TRUE(h->cont()->data.autoMode);
}

TEST(NootropSkipDay, APillBringsTheFirstOrderADayCloser) {
  auto h = StartFromSave({{"nootrop", 1}});
  Cont& c = *h->cont();
  auto& items = *(*c.data.shop)[1].items;
  ASSERT_GE(items.size(), 2u);
  items[0].o = true;
  items[0].t = 200000;
  items[1].o = true;
  // The second item has less time left and so arrives first: the pill must pick by time and not by
  // position. A day is 86400 s, which leaves 13600.
  items[1].t = 100000;
  c.NootropSkipDay();
  EXPECT_DOUBLE_EQ(items[1].t, 100000 - 86400);
  EXPECT_DOUBLE_EQ(items[0].t, 200000);
  EXPECT_EQ(c.data.nootrop, 0);
  c.NootropSkipDay();  // without pills: the pill shop's dialog, and nothing moves
  EXPECT_DOUBLE_EQ(items[1].t, 100000 - 86400);
}

}  // namespace

namespace {

// The need bars of the panel, top to bottom: pictures drawn with part of their width.
std::vector<const engine::RecordedCall*> NeedBars(GameHarness& h) {
  std::vector<const engine::RecordedCall*> bars;
  for (const auto& call : h.gui().calls())
    if (call.texCoords.x > 0 && call.texCoords.width == 1 && call.texCoords.height == 1) bars.push_back(&call);
  return bars;
}

TEST(NeedsPanel, ShowsABarPerNeedAndItsIconTellsTheNeedsPercentage) {
  // Full is 172800 here: 86400 is 50%, 43200 is 25% and 129600 is 75%.
  auto h = StartFromSave({{"l", 0}, {"states", {86400.0, 43200.0, 129600.0}}});
  // ClickPlayer switches the panel over, so it is called only when the panel is hidden.
  if (!P(*h).guiStat) P(*h).ClickPlayer();
  h->Frames(20, 1.0f / 60);
  ASSERT_TRUE(h->gui().HasText(h->cont()->data.name));
  auto bars = NeedBars(*h);
  ASSERT_EQ(bars.size(), 3u);
  // Half full shows half of the bar's picture.
  EXPECT_NEAR(bars[0]->texCoords.x, 0.5f, 0.01f);
  // A quarter full, so three quarters of the picture are shifted away: 1 - 0.25.
  EXPECT_NEAR(bars[1]->texCoords.x, 0.75f, 0.01f);

  const float g = GUIManager::guiX;
  // Found from the bar: the icon's corner lies 0.55 units left of it and 0.05 above, and 0.21 more
  // each way lands inside the icon.
  const glm::vec2 icon{bars[1]->rect.x - 0.55f * g + 0.21f * g, bars[1]->rect.y - 0.05f * g + 0.21f * g};
  ASSERT_TRUE(h->gui().PressAt(icon));
  // The press takes effect when the panel is next drawn, so a frame has to run before the text is
  // read.
  h->Frames(1, 1.0f / 60);
  EXPECT_EQ(GUIManager::use()->helpText[0].rfind(Localization::GetText(P(*h).states[1].nameNum) + " 25%", 0), 0u)
      << GUIManager::use()->helpText[0];
  EXPECT_NE(GUIManager::use()->helpText[1].find(Localization::GetText(17)), std::string::npos)
      << "a falling need tells the time left";

  P(*h).ClickPlayer();
  h->Frames(20, 1.0f / 60);
  EXPECT_TRUE(NeedBars(*h).empty()) << "hidden again";
}

}  // namespace
