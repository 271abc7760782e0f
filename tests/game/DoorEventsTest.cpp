/*
 * Checks what happens at the flat's doors: the random draw of events, visitors, food deliveries,
 * loans to the neighbour, the daily gift and the indicators for them. Most tests start a saved
 * game through the Door fixture, set its data directly, call a handler or send it by name, and
 * then run frames. Frames without frame time let queued work and the money counter finish while
 * timers stand still; Run lets time pass, so delays can be checked from both sides. Event and loan
 * numbers in the saved data are an index plus one, with 0 for none.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/events/DoorEvents.h"
#include "game/events/EventsCont.h"
#include "game/life/TimeCont.h"
#include "game/room/door.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::ChildEvent;
using quillow::Cont;
using quillow::DoorEvents;
using quillow::EventsCont;
using quillow::GUIManager;
using quillow::Localization;
using quillow::MainEventWithConditions;

constexpr const char* kDoorEventsNow = "2026-06-15 12:00:00";
constexpr double kPercent = 1296;  // one percent of a need at difficulty 1

json DoorEventsSavedGame() {
  // The third state is the mood: 80 * 1296 = 103680, high enough that no food is refused. Level 1
  // is the difficulty for which kPercent holds.
  return {{"states", {100000.0, 90000.0, 80 * kPercent}}, {"money", 400}, {"l", 1}, {"lastEventTime", 5.0}};
}

std::unique_ptr<GameHarness> DoorEventsStartFromSave(const json& save, double secondsAgo = 10) {
  return fixtures::StartFromSave(save, secondsAgo, kDoorEventsNow);
}

MainEventWithConditions Weighted(float probability) {
  MainEventWithConditions e;
  e.probability = probability;
  return e;
}

// A running saved game with the door at hand; frames run without frame time unless a test
// lets time pass.
class Door : public ::testing::Test {
 protected:
  void SetUp() override { Start(DoorEventsSavedGame()); }

  // The pointers are fetched after the start because they belong to the game that h holds; another
  // call replaces that game and fetches them again. A failed ASSERT here during SetUp keeps the
  // test body from running.
  void Start(const json& save, double secondsAgo = 10) {
    h = DoorEventsStartFromSave(save, secondsAgo);
    h->Frames(3, 0.0f);
    c = h->cont();
    ev = EventsCont::use();
    doors = DoorEvents::use();
    gui = GUIManager::use();
    ASSERT_NE(doors, nullptr);
    ASSERT_NE(doors->FrontDoor(), nullptr);
    // The start may have opened windows of its own; without this the checks on helpText could see
    // those.
    Quiet();
  }

  // Money is counted over frames.
  void Settle() { h->Frames(60, 0.0f); }

  // Both steps are needed: the first drops the text on show, the loop drops the texts still
  // waiting for their turn.
  void Quiet() {
    gui->ForceResetText();
    while (!gui->displayTextOrder.empty()) gui->displayTextOrder.pop();
  }

  // A visitor of the list who knocks; its number (index + 1).
  int Visitor() {
    MainEventWithConditions e;
    e.name = "Visitor";
    e.text = "Hello";
    e.door = true;
    ChildEvent a;
    a.name = "Bye";
    e.answer.push_back(a);
    ev->eventsBase.events.push_back(e);
    const int num = int(ev->eventsBase.events.size());
    ev->eventsBase.events.back().num = num;
    // The repeat counters run parallel to the event list, so they must grow with it. The new
    // counter starts at 0 and the old ones keep their values.
    c->data.events->resize(ev->eventsBase.events.size(), 0);
    return num;
  }

  // Creates the item when the save has none, so tests can set its fields straight away. In it, o
  // marks a running order, t the seconds until the courier arrives, and s food standing in the
  // room.
  quillow::Item& Food() {
    if (!c->data.eat) c->data.eat.emplace();
    return *c->data.eat;
  }

  // Owns the running game; the raw pointers below are valid only as long as it is.
  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
  EventsCont* ev = nullptr;
  DoorEvents* doors = nullptr;
  GUIManager* gui = nullptr;
};

// ---------------------------------------------------------------------------------------
// The random draw

struct PickCase {
  float r;
  // Index of the chosen event, or -1 when the sum never reaches r.
  int expected;
};
class PickByProbability : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickByProbability, TheRunningSumThatReachesRChooses) {
  const std::vector<MainEventWithConditions> events{Weighted(1), Weighted(3), Weighted(0)};
  EXPECT_EQ(EventsCont::PickByProbability(events, GetParam().r), GetParam().expected) << GetParam().r;
}

// The weights 1, 3, 0 give the running sums 1, 4, 4. Reaching r includes equality, so 1 still
// picks index 0 while 1.001 picks index 1; 4.5 lies beyond the total and picks nothing.
INSTANTIATE_TEST_SUITE_P(Edges, PickByProbability,
                         ::testing::Values(PickCase{0, 0}, PickCase{1, 0}, PickCase{1.001f, 1}, PickCase{4, 1},
                                           PickCase{4.5f, -1}));

TEST_F(Door, EventsWithoutProbabilityAreChosenEvenly) {
  const std::vector<MainEventWithConditions> zero{Weighted(0), Weighted(0), Weighted(0)};
  std::set<int> seen;
  // With three even choices, the chance that 200 draws miss one of them is negligible.
  for (int i = 0; i < 200; ++i) seen.insert(EventsCont::SelectEventWithProbability(zero));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(EventsCont::SelectEventWithProbability({Weighted(0)}), 0) << "a single candidate is the choice";
  // Beside weighted events a weight of 0 means never: the sum is already 4 at index 1, so index 2
  // adds nothing.
  const std::vector<MainEventWithConditions> weighted{Weighted(1), Weighted(3), Weighted(0)};
  for (int i = 0; i < 200; ++i) EXPECT_NE(EventsCont::SelectEventWithProbability(weighted), 2);
}

TEST_F(Door, ADrawWithNothingEligibleResetsTheCountersAndStartsNothing) {
  // One past the repeat limit makes every event ineligible, which leaves the draw without
  // candidates.
  for (auto& counter : *c->data.events) counter = EventsCont::kMaxRepeats + 1;
  ev->StartRandomEvent();
  EXPECT_TRUE(h->Logged("Random event draw: 0"));
  for (size_t i = 0; i < c->data.events->size(); ++i) {
    // Events marked notReset keep their counters, so they stay used up after the reset.
    if (ev->eventsBase.events[i].notReset) continue;
    EXPECT_EQ((*c->data.events)[i], 0) << i;
  }
  h->Frames(3, 0.0f);
  EXPECT_TRUE(gui->helpText[0].empty());
}

TEST_F(Door, ADrawStartsOneOfTheEligibleEventsUnlessTheGameHasFailed) {
  quillow::gameFlags.gameError = true;
  ev->StartRandomEvent();
  h->Frames(3, 0.0f);
  // The flags are global and outlive the harness, so this one is put back before the checks and
  // cannot leak into later tests.
  quillow::gameFlags.gameError = false;
  EXPECT_TRUE(gui->helpText[0].empty()) << "a failed game starts no event";
  EXPECT_EQ(c->data.doorEvent, 0);

  ev->StartRandomEvent();
  ASSERT_FALSE(ev->candidates.empty());
  h->Frames(3, 0.0f);
  // A drawn event either opens its window at once or waits behind the door as doorEvent.
  EXPECT_TRUE(!gui->helpText[0].empty() || c->data.doorEvent != 0);
  ASSERT_LT(size_t(ev->cEvent), ev->cEvents.size());
  // num counts from one while IsEligible takes an index, hence the minus one.
  EXPECT_TRUE(ev->IsEligible(ev->cEvents[size_t(ev->cEvent)].num - 1));
}

// ---------------------------------------------------------------------------------------
// The front door

TEST_F(Door, WhatIsComingAndWhatIsAtTheDoor) {
  // DoorStat(false) asks whether anything is coming or already there, DoorStat(true) only whether
  // something is at the door now.
  EXPECT_FALSE(doors->DoorStat(false));
  Food().o = true;
  Food().t = 100;
  EXPECT_TRUE(doors->DoorStat(false)) << "the courier is on the way";
  EXPECT_FALSE(doors->DoorStat(true));
  Food().t = 0;
  EXPECT_TRUE(doors->DoorStat(true));
  Food().o = false;
  // Loan number 1 stands for loans[0], with 50 seconds left to run.
  c->data.loan = quillow::Loan{1, 50};
  EXPECT_TRUE(doors->DoorStat(false));
  EXPECT_FALSE(doors->DoorStat(true)) << "the neighbour comes back only once the outcome is drawn";
  c->loanEnd = true;
  EXPECT_TRUE(doors->DoorStat(true));
  c->cRoom = 1;
  EXPECT_FALSE(doors->DoorStat(false)) << "nothing at the door is seen from another room";
}

TEST_F(Door, AVisitorComesInWithTheFoodAndKeepsTheDoorOpen) {
  const int num = Visitor();
  c->data.doorEvent = num;
  Food().o = true;
  Food().t = 0;
  doors->DoorOpen();
  EXPECT_TRUE(doors->FrontDoor()->IsOpen());
  EXPECT_EQ(gui->helpText[0], "Visitor");
  // Opening the door turns the waiting visitor into the current event; doorEvent itself is cleared
  // by the next frame.
  EXPECT_EQ(c->data.cEvent, num);
  h->Frames(1, 0.0f);
  EXPECT_EQ(c->data.doorEvent, 0);
  h->Run(0.5, 0.1f);
  EXPECT_FALSE(Food().s) << "the bag comes in a second after the door opens";
  // 1.2 seconds since the opening in all, just past the one-second delay.
  h->Run(0.7, 0.1f);
  EXPECT_TRUE(Food().s);
  EXPECT_FALSE(Food().o);
  EXPECT_TRUE(engine::GameObject::FindByPath(doors->eats[size_t(c->data.cEat)].obj)->activeSelf());
  // By now 4.2 seconds have passed, well beyond the two after which a door without a visitor
  // shuts, so it is the open talk that holds it.
  h->Run(3, 0.1f);
  EXPECT_TRUE(doors->FrontDoor()->IsOpen()) << "the visitor is still talking";
}

TEST_F(Door, WithNobodyWaitingTheDoorClosesTwoSecondsLater) {
  Food().o = true;
  Food().t = 0;
  doors->DoorOpen();
  // Checked at 1.5 and at 2.5 seconds, on either side of the two-second delay.
  h->Run(1.5, 0.1f);
  EXPECT_TRUE(doors->FrontDoor()->IsOpen());
  h->Run(1, 0.1f);
  EXPECT_FALSE(doors->FrontDoor()->IsOpen());
}

TEST_F(Door, ARepaidLoanIsHandedOverOnceHoweverOftenTheDoorOpens) {
  // The state after a loan has run out and been drawn as repaid: no time left, loanEnd set, the
  // neighbour waiting outside.
  c->data.loan = quillow::Loan{1, 0};
  c->loanEnd = true;
  const int before = c->data.money;
  const int win = ev->loans[0].win;
  doors->DoorOpen();
  // The second opening comes before any time has passed, the third after the handover is done;
  // neither may pay again.
  doors->DoorOpen();
  h->Run(3, 0.1f);
  doors->DoorOpen();
  h->Run(3, 0.1f);
  Settle();
  EXPECT_EQ(c->data.money, before + win);
  EXPECT_EQ(c->data.loan->num, 0);
  EXPECT_FALSE(c->loanEnd);
}

TEST_F(Door, ArrivingAtTheDoorOpensItOnlyWhenSomethingIsThere) {
  engine::GameObject* front = doors->FrontDoor()->gameObject();
  // Sent by name, as the arrival at an object is reported, so the door's own handler decides
  // whether to open.
  front->SendMessage("ObjectAnswer");
  EXPECT_FALSE(doors->FrontDoor()->IsOpen());
  Food().o = true;
  Food().t = 0;
  front->SendMessage("ObjectAnswer");
  EXPECT_TRUE(doors->FrontDoor()->IsOpen());
}

// ---------------------------------------------------------------------------------------
// Food

TEST_F(Door, OrderingFoodPaysOnceAndTheCourierTakesTenMinutes) {
  const int before = c->data.money;
  doors->EatYes(1);
  // The order flag is already set by the first call, so the second must neither pay nor restart
  // the delivery.
  doors->EatYes(1);  // the answer pressed twice
  Settle();
  EXPECT_EQ(c->data.money, before - doors->eats[1].price);
  EXPECT_TRUE(Food().o);
  // An exact comparison works because Settle runs frames without frame time, so the delivery has
  // not begun to count down.
  EXPECT_DOUBLE_EQ(Food().t, doors->eats[1].delivery);
  EXPECT_EQ(c->data.cEat, 1);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(67));
}

TEST_F(Door, FoodTooDearIsNotOrdered) {
  // One coin short, the closest case that must still be refused.
  c->data.money = doors->eats[4].price - 1;
  doors->EatYes(4);
  Settle();
  EXPECT_FALSE(Food().o);
  EXPECT_EQ(c->data.money, doors->eats[4].price - 1);
}

TEST_F(Door, TappingFoodWithNoneInTheRoomOffersAnOrderUnlessThePowerIsOff) {
  doors->EatSelect(3);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(4216));
  EXPECT_NE(gui->helpText[1].find(Localization::GetText(129) + "?"), std::string::npos);
  ASSERT_FALSE(gui->helpTextOption.empty());
  EXPECT_EQ(gui->helpTextOption[0].message, "EatYes");
  // The answer carries the kind of food to EatYes in messageNum, so the tapped kind 3 must come
  // through.
  EXPECT_EQ(gui->helpTextOption[0].messageNum, 3);
  Quiet();
  c->data.lOff = true;
  doors->EatSelect(3);
  EXPECT_EQ(gui->helpText[1], Localization::GetText(426));
}

struct EatCase {
  int kind;
  double moodPercent;
  bool eaten;
};
// Door already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Eating : public Door, public ::testing::WithParamInterface<EatCase> {};

TEST_P(Eating, PlainFoodNeedsSomeMood) {
  (*c->data.states)[2] = GetParam().moodPercent * kPercent;
  // With food in the room EatYes eats it; without, the same call places an order.
  Food().s = true;
  c->data.cEat = GetParam().kind;
  doors->EatYes(GetParam().kind);
  h->Run(1.2, 0.1f);
  EXPECT_EQ(!Food().s, GetParam().eaten);
  if (!GetParam().eaten) {
    EXPECT_EQ(gui->helpText[0], Localization::GetText(65));
  }
}

// The pairs close in on the mood each kind needs: kind 0 between 20 and 30 percent, kind 1 between
// 8 and 15. Kind 2 is eaten even at 5.
INSTANTIATE_TEST_SUITE_P(Cases, Eating,
                         ::testing::Values(EatCase{0, 20, false}, EatCase{0, 30, true}, EatCase{1, 8, false},
                                           EatCase{1, 15, true}, EatCase{2, 5, true}));

// ---------------------------------------------------------------------------------------
// Loans

TEST_F(Door, LendingNeedsTheMoneyAndNeverMakesItNegative) {
  // Built like the answer of a neighbour's event, so that the money check in ChildEventStart and
  // the handler called by name are tested together.
  ChildEvent yes;
  yes.message = "LoanYes";
  yes.messageNum = 0;
  yes.money = ev->loans[0].money;
  c->data.money = ev->loans[0].money - 1;
  ev->ChildEventStart(yes);
  Settle();
  EXPECT_EQ(c->data.money, ev->loans[0].money - 1);
  // Both forms mean no loan: the field may be absent, or present with number 0.
  EXPECT_TRUE(!c->data.loan || c->data.loan->num == 0) << "nothing lent, nothing to repay";

  c->data.money = 400;
  (*c->data.events)[2] = 3;
  ev->ChildEventStart(yes);
  Settle();
  EXPECT_EQ(c->data.money, 400 - ev->loans[0].money);
  EXPECT_EQ(c->data.loan->num, 1);
  EXPECT_FLOAT_EQ(c->data.loan->t, ev->loans[0].t);
  EXPECT_EQ((*c->data.events)[2], 0) << "the neighbour may come again";
}

TEST(LoanOutcome, TheChanceDecidesAgainstTheDraw) {
  for (int a = 0; a < 100; ++a) EXPECT_TRUE(DoorEvents::LoanRepaid(100, a)) << a;
  // The draw is compared inclusively, so even a chance of 0 is repaid when the draw is exactly 0.
  EXPECT_TRUE(DoorEvents::LoanRepaid(0, 0));
  for (int a = 1; a < 100; ++a) EXPECT_FALSE(DoorEvents::LoanRepaid(0, a)) << a;
}

struct LoanCase {
  float coof;
  bool repaid;
};
class LoanEnd : public Door, public ::testing::WithParamInterface<LoanCase> {};

TEST_P(LoanEnd, WhenTheTimeIsUpTheOutcomeIsDrawnOnce) {
  ev->loans[0].coof = GetParam().coof;
  // Half a second is left, so the loan runs out within the one second run below.
  c->data.loan = quillow::Loan{1, 0.5f};
  h->Run(1, 0.1f);
  h->Frames(2, 0.0f);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(74));
  // The save starts this timer at 5.0, so a value below 1 shows that it was reset.
  EXPECT_LT(c->data.lastEventTime, 1) << "the pause before the next event starts over";
  // A repaid loan stays recorded until the door is opened and the money handed over; a lost one is
  // cleared at once.
  EXPECT_EQ(c->data.loan->num != 0, GetParam().repaid);
  EXPECT_EQ(c->loanEnd, GetParam().repaid);
  EXPECT_EQ(doors->DoorStat(true), GetParam().repaid);
}

// The engine's random source is seeded by the harness: a draw above 0 is made here.
INSTANTIATE_TEST_SUITE_P(Chances, LoanEnd, ::testing::Values(LoanCase{100, true}, LoanCase{0, false}));

// ---------------------------------------------------------------------------------------
// The daily gift

engine::DateTime Day(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d 12:00:00", year, month, day);
  // The text must be a valid date, since the parse result is dereferenced unchecked.
  return *engine::ParseDateTime(text);
}

TEST_F(Door, TheGiftGrowsOverConsecutiveDaysAndStartsOverAfterTen) {
  c->data.giftNum = 0;
  const int money = c->data.money, pills = c->data.nootrop;
  int given = 0;
  std::vector<int> gifts;
  // Each gift adds 25 to the one before: 50 on day 1, 50 + 9 * 25 = 275 on day 10, and day 11 is
  // back at 50.
  for (int day = 1; day <= 11; ++day) {
    const int before = c->data.money;
    // The first date is today, the second the day of the last start.
    doors->GiftEveryDay(Day(2026, 6, day + 1), Day(2026, 6, day));
    // Without settling, the difference below would catch the money halfway through its count.
    Settle();
    gifts.push_back(c->data.money - before);
    given += c->data.money - before;
  }
  EXPECT_EQ(gifts, (std::vector<int>{50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 50}));
  EXPECT_EQ(c->data.money, money + given);
  EXPECT_EQ(c->data.nootrop, pills + 3) << "days 3, 6 and 9";
}

TEST_F(Door, ASkippedDayOrANewYearEndsTheStreak) {
  c->data.giftNum = 4;
  const int money = c->data.money;
  doors->GiftEveryDay(Day(2026, 6, 10), Day(2026, 6, 10));
  EXPECT_EQ(c->data.giftNum, 4) << "a second start on the same day gives nothing";
  // Two days apart: the streak falls to 0 and this start itself gives nothing. The next day in a
  // row begins again at 50.
  doors->GiftEveryDay(Day(2026, 6, 12), Day(2026, 6, 10));
  Settle();
  EXPECT_EQ(c->data.giftNum, 0);
  EXPECT_EQ(c->data.money, money);
  doors->GiftEveryDay(Day(2026, 6, 13), Day(2026, 6, 12));
  Settle();
  EXPECT_EQ(c->data.money, money + 50);
  // Neighbouring days, yet the change of year resets the streak.
  doors->GiftEveryDay(Day(2027, 1, 1), Day(2026, 12, 31));
  EXPECT_EQ(c->data.giftNum, 0);
}

TEST(DoorStart, StartingTheNextDayGivesTheGiftAndANewVersionShowsWhatIsNew) {
  // Saved just before midnight, started just after it.
  constexpr const char* kAfterMidnight = "2026-06-15 00:10:00";
  auto h = std::make_unique<GameHarness>(GameOptions{.now = kAfterMidnight});
  // 1200 seconds before 00:10 is 23:50 on the day before, so only twenty minutes pass but the date
  // changes.
  engine::DateTime savedAt = engine::AddSeconds(*engine::ParseDateTime(kAfterMidnight), -1200);
  json save = DoorEventsSavedGame();
  save["giftNum"] = 2;
  // The values must be stored before StartGame, which reads them.
  h->Store("pl", save.dump());
  h->Store("date", fixtures::DateValue(engine::FormatDateTime(savedAt), 3));
  // Differs from the running version, which is what brings up the news window.
  h->Store("version", "x.y.z");
  h->StartGame();
  EXPECT_EQ(h->cont()->data.giftNum, 3);
  EXPECT_EQ(h->Setting("version"), engine::Application::version());
  GUIManager* gui = GUIManager::use();
  std::vector<std::string> titles{gui->helpText[0]};
  gui->ForceResetText();
  // The windows come one after another, so each round notes the title on show and closes it to
  // make room for the next. Twenty rounds of two 0.1 second frames cover four seconds.
  for (int i = 0; i < 20; ++i) {
    h->Frames(2, 0.1f);
    if (!gui->helpText[0].empty()) titles.push_back(gui->helpText[0]);
    gui->ForceResetText();
  }
  EXPECT_NE(std::find(titles.begin(), titles.end(), Localization::GetText(201) + ": 3"), titles.end())
      << ::testing::PrintToString(titles);
  const std::string news = Localization::GetText(125) + Localization::Space();
  // rfind with position 0 tests for a prefix, because more text may follow it in the title.
  EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](const std::string& t) { return t.rfind(news, 0) == 0; }));
}

// ---------------------------------------------------------------------------------------
// Door indicators

TEST_F(Door, TheKnockIsDrawnBesideTheDoorAndPressingItShowsTheKnock) {
  c->data.doorEvent = Visitor();
  Food().o = true;
  Food().t = 300;
  h->Frames(2, 0.0f);
  const auto* knock = h->gui().Find("gui/knock");
  const auto* food = h->gui().Find("gui/order");
  ASSERT_NE(knock, nullptr);
  ASSERT_NE(food, nullptr);
  const float g = GUIManager::guiX;
  EXPECT_GE(knock->rect.x, 0);
  EXPECT_LE(knock->rect.x + knock->rect.width, float(engine::Screen::width()));
  // The spacing is given in units of guiX, so the check holds at other screen sizes too.
  EXPECT_NEAR(food->rect.y - knock->rect.y, 0.4f * g, 0.01f) << "indicators stack downwards";
  EXPECT_FLOAT_EQ(food->color.r, 0.5f) << "the courier is still on the way";
  ASSERT_TRUE(h->gui().Press("gui/knock"));
  h->Frames(1, 0.0f);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(72));
}

TEST_F(Door, ARunningLoanIndicatorOpensTheLoanWindow) {
  // Far from running out, so the window comes from the press and not from the end of the loan.
  c->data.loan = quillow::Loan{1, 5000};
  h->Frames(2, 0.0f);
  ASSERT_TRUE(h->gui().Press("gui/loan"));
  h->Frames(2, 0.0f);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(74));
}

// ---------------------------------------------------------------------------------------
// The neighbour's door and the named handlers

TEST_F(Door, TheNeighboursDoorOpensForTheVisitAndShutsAfterTheTalk) {
  quillow::door* neighbour = doors->NeighbourDoor();
  ASSERT_NE(neighbour, nullptr);
  // Stands in for the talk with the neighbour: the door stays open as long as a text is on show.
  gui->SetText("Neighbour", "Hi");
  doors->OpenNeighbourDoor();
  EXPECT_TRUE(neighbour->IsOpen());
  EXPECT_FALSE(neighbour->clickable);
  h->Run(0.3, 0.1f);
  EXPECT_FALSE(h->Logged("NeighborDoor")) << "the walk starts half a second later";
  // 0.7 seconds in all, past the half second after which the walk is logged.
  h->Run(0.4, 0.1f);
  EXPECT_TRUE(h->Logged("NeighborDoor"));
  EXPECT_TRUE(neighbour->IsOpen()) << "still talking";
  gui->ForceResetText();
  // No time passes here; the end of the talk alone shuts the door and makes it clickable again.
  h->Frames(2, 0.0f);
  EXPECT_FALSE(neighbour->IsOpen());
  EXPECT_TRUE(neighbour->clickable);
}

TEST_F(Door, AnswersReachTheHandlersByName) {
  // The handlers are found by method name on the controller's object, so renaming one breaks its
  // answers without a compile error.
  engine::GameObject* runner = c->gameObject();
  runner->SendMessage("Spice");
  runner->SendMessage("CoffeeShop");
  EXPECT_TRUE(c->data.spice);
  EXPECT_TRUE(c->data.coffeeMachine);
  runner->SendMessage("RollGift");
  EXPECT_TRUE(Food().s);
  EXPECT_EQ(c->data.cEat, 2);
  EXPECT_TRUE(engine::GameObject::FindByPath(doors->eats[2].obj)->activeSelf());
  // Besides clearing the food, this sets the kind back to 0 and hides the object that RollGift
  // made visible.
  runner->SendMessage("RemoveFood");
  EXPECT_FALSE(Food().s);
  EXPECT_EQ(c->data.cEat, 0);
  EXPECT_FALSE(engine::GameObject::FindByPath(doors->eats[2].obj)->activeSelf());
  runner->SendMessage("BrokenInternet");
  EXPECT_FLOAT_EQ(c->data.brokenInternet, 300);
  runner->SendMessage("FixInternet");
  EXPECT_FLOAT_EQ(c->data.brokenInternet, 0);
  c->data.name = "Ann";
  runner->SendMessage("Hello");
  // The greeting writes the player's name into the title of event 27, so the event list itself
  // changes.
  EXPECT_EQ(ev->EventByNum(27)->name, quillow::FormatText(Localization::GetText(277), {"Ann"}));
}

TEST_F(Door, TheHolographicComputerIsBoughtAndPutInUseOnce) {
  // The size checks come first because entry 31 and item 3 are indexed directly below.
  ASSERT_GT(gui->actionEvents.size(), 31u);
  auto& group = (*c->data.shop)[2];
  ASSERT_GT(group.items->size(), 3u);
  // Another item is in use at first, so the change to 4 below comes from the handler.
  group.cUse = 1;
  doors->CheckVisionEvent();
  EXPECT_EQ(gui->actionEvents[31].event.answer[0].nameNum, 905);
  c->gameObject()->SendMessage("SelectVision");
  EXPECT_TRUE((*group.items)[3].s);
  // cUse counts from one: item index 3 is number 4.
  EXPECT_EQ(group.cUse, 4);
  EXPECT_EQ(gui->actionEvents[31].event.answer[0].nameNum, 906);
  // Once the computer is in use its answer gets another text and is greyed to 0.5.
  EXPECT_FLOAT_EQ(gui->actionEvents[31].event.answer[0].color.r, 0.5f);
}

}  // namespace
