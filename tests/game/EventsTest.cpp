/*
 * Tests the event system in a game started from a written save: starting and ending events, the
 * effects of answers, the conditions for a random draw, what is restored after loading, and the
 * stepwise change of the needs. Most tests adjust the save data or the event list, call the event
 * runner directly and read the result from the counters, the window texts or the log. The event
 * list and its counters are indexed from 0, while an event's num and the saved cEvent and
 * doorEvent count from 1, with 0 for none.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::ChildEvent;
using quillow::Cont;
using quillow::EventsCont;
using quillow::GUIManager;
using quillow::MainEventWithConditions;

constexpr const char* kNow = "2026-06-15 12:00:00";  // day 166 of the year
constexpr double kLimit = 129600;                    // difficulty 1: one percent is 1296
constexpr double kPercent = 1296;

// The third state is the mood, at 0.8 * 129600 = 103680 or 80 percent.
json SavedGame() {
  return {{"states", {100000.0, 90000.0, 0.8 * kLimit}}, {"money", 400}, {"l", 1}, {"lastEventTime", 5.0}};
}

// Starts a game whose save was written `secondsAgo` before kNow.
std::unique_ptr<GameHarness> StartFromSave(const json& save, double secondsAgo = 10) {
  return fixtures::StartFromSave(save, secondsAgo, kNow);
}

// A running saved game with the event runner and the menu manager at hand. Frames run with
// no frame time, so the needs only change by what the events do.
class Events : public ::testing::Test {
 protected:
  void SetUp() override { Start(SavedGame()); }

  void Start(const json& save, double secondsAgo = 10) {
    h = StartFromSave(save, secondsAgo);
    h->Frames(3, 0.0f);
    c = h->cont();
    ev = EventsCont::use();
    gui = GUIManager::use();
    ASSERT_NE(ev, nullptr);
    ASSERT_NE(gui, nullptr);
    // Start-up may have opened or queued texts of its own. Both the open one and the queue are
    // cleared, so that what a test finds in the window comes from its own event.
    gui->ForceResetText();
    while (!gui->displayTextOrder.empty()) gui->displayTextOrder.pop();
  }

  // Appends an event to the list and returns its index.
  int AddEvent(MainEventWithConditions e) {
    ev->eventsBase.events.push_back(std::move(e));
    int i = int(ev->eventsBase.events.size()) - 1;
    // The number is one above the index. StartEvent, EndEvent and the counters take the index,
    // while the save keeps the number.
    ev->eventsBase.events.back().num = i + 1;
    // An event needs a counter at its own index; the added one starts at 0.
    c->data.events->resize(ev->eventsBase.events.size(), 0);
    return i;
  }

  // The smallest event that can be shown: a title, a body and one answer. It sets no limits, so
  // IsEligible accepts it until a test adds a condition.
  static MainEventWithConditions Story(const std::string& name, bool door = false) {
    MainEventWithConditions e;
    e.name = name;
    e.text = "Body of " + name;
    e.door = door;
    ChildEvent a;
    a.name = "Answer of " + name;
    a.message = "Save";
    e.answer = {a};
    return e;
  }

  // Both helpers return references into the live save data, so tests read and set values through
  // them.
  double& Mood() { return (*c->data.states)[2]; }
  int& Counter(int i) { return (*c->data.events)[size_t(i)]; }

  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
  EventsCont* ev = nullptr;
  GUIManager* gui = nullptr;
};

// ---------------------------------------------------------------------------------------
// Ending

struct EndingCase {
  // Index of the event to end. 0 ends nothing unless a custom value is given, and a negative index
  // ends nothing even then.
  int endEvent;
  // When not 0, this becomes the counter's new value instead of the usual plus one.
  int customEndEvent;
  int counter;   // index whose counter is watched
  int expected;  // its value afterwards (it starts at 2)
  bool ended;
  const char* log;
};

class EventEnding : public Events, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EventEnding, TheAnswerUpdatesTheCounterAndFinishesTheEvent) {
  const EndingCase& p = GetParam();
  // A known name to look for in the log line that reports the ending.
  ev->eventsBase.events[size_t(p.counter)].name = "Watched";
  Counter(p.counter) = 2;
  c->data.cEvent = 4;
  c->data.lastEventTime = 999;
  c->data.lastEventDay = 1;
  ChildEvent a;
  a.endEvent = p.endEvent;
  a.customEndEvent = p.customEndEvent;
  ev->ChildEventStart(a);
  EXPECT_EQ(Counter(p.counter), p.expected);
  if (p.ended) {
    EXPECT_EQ(c->data.cEvent, 0);
    EXPECT_FLOAT_EQ(c->data.lastEventTime, 0);
    // The day of kNow: 151 days to the end of May plus 15.
    EXPECT_EQ(c->data.lastEventDay, 166);
    EXPECT_TRUE(h->Logged(std::string(p.log) + "Watched"));
  } else {
    EXPECT_EQ(c->data.cEvent, 4) << "the event is still shown";
    EXPECT_FLOAT_EQ(c->data.lastEventTime, 999);
  }
}

// The counter starts at 2. Ending event 3 gives 2 + 1 = 3, a custom 7 replaces the value with 7,
// and event 0 is ended by its custom 4 although its index is 0. The last two rows end nothing, so
// the counter and the open event stay as they were.
INSTANTIATE_TEST_SUITE_P(Table, EventEnding,
                         ::testing::Values(EndingCase{3, 0, 3, 3, true, "End event: "},
                                           EndingCase{3, 7, 3, 7, true, "Custom End event: "},
                                           EndingCase{0, 4, 0, 4, true, "Custom End event: "},
                                           EndingCase{0, 0, 0, 2, false, ""}, EndingCase{-1, 6, 0, 2, false, ""}));

// Ending the event raises its counter from 4, which still passes, to 5, which does not.
// ResetEvents puts it back to 0 and so lets the event in again.
TEST_F(Events, EndEventWithNumKeepsTheEventOutOfTheDrawUntilAReset) {
  const int i = AddEvent(Story("Plain"));
  Counter(i) = 4;
  EXPECT_TRUE(ev->IsEligible(i)) << "four times is still allowed";
  ev->EndEventWithNum(i);
  EXPECT_EQ(Counter(i), 5);
  EXPECT_FALSE(ev->IsEligible(i));
  ev->ResetEvents();
  EXPECT_TRUE(ev->IsEligible(i));
}

// There is no counter to raise for index 500, but the open event must still be cleared, or the
// save would go on naming event 3 as shown.
TEST_F(Events, EndingAnEventOutsideTheListStillFinishesIt) {
  c->data.cEvent = 3;
  ev->EndEvent(500);
  EXPECT_EQ(c->data.cEvent, 0);
  EXPECT_TRUE(h->Logged("No event 500 to end"));
}

TEST_F(Events, ResetKeepsTheCountersOfEventsThatSurviveIt) {
  for (int& counter : *c->data.events) counter = 3;
  ev->eventsBase.events[5].notReset = true;
  ev->ResetEvents();
  for (size_t i = 0; i < c->data.events->size(); ++i) EXPECT_EQ((*c->data.events)[i], i == 5 ? 3 : 0) << i;
  EXPECT_TRUE(h->Logged("Events Reset"));
  // Read back from the settings, because a reset made only in the running data would be lost at
  // the next start.
  json stored = json::parse(h->Setting("pl"));
  EXPECT_EQ(stored["events"][0], 0) << "the reset is saved";
  EXPECT_EQ(stored["events"][5], 3);
}

// The reply frees the buttons at once, while the door waits until the text window is closed. The
// frames carry no time, so the wait hangs on the window and not on a timer.
TEST_F(Events, AnEventThroughTheDoorClosesTheDoorOnlyOnceItsTextIsClosed) {
  const int i = AddEvent(Story("Visitor", true));
  gui->SetText("Visitor", "Hello");
  gui->blockButton = true;
  ChildEvent a;
  a.answer = "Goodbye";
  a.endEvent = i;
  ev->ChildEventStart(a);
  EXPECT_FALSE(gui->blockButton);
  h->Frames(5, 0.0f);
  EXPECT_FALSE(h->Logged("Door closed")) << "the reply is still shown";
  gui->ForceResetText();
  h->Frames(2, 0.0f);
  EXPECT_TRUE(h->Logged("Door closed"));
}

// ---------------------------------------------------------------------------------------
// Answers: mood, protection, notes, money, replies

struct MoodCase {
  const char* what;
  bool doorEffect;
  float mask;   // seconds of mask protection left
  int clothes;  // clothes in use
  int expectedSteps;
  bool note;
};

// The loss is a share of the current mood: 20 % of 80 is 16 steps, and the mood ends at 103680 -
// 16 * 1296 = 82944. Protection lowers the share to 15 %, so 12 steps and 88128, adds a note under
// the body and makes the window one row larger. It counts only for answers with doorEffect.
class ProtectedMood : public Events, public ::testing::WithParamInterface<MoodCase> {};

TEST_P(ProtectedMood, AMaskOrTheRightClothesSoftenAVisitorsRudeness) {
  const MoodCase& p = GetParam();
  c->data.mask->t = p.mask;
  (*c->data.shop)[5].cUse = p.clothes;
  Mood() = 0.8 * kLimit;
  gui->SetText("Visitor", "Body");
  ChildEvent a;
  a.minusMoodPercent = 20;
  a.doorEffect = p.doorEffect;
  a.windowSize = 5;
  ev->ChildEventStart(a);
  std::string expectedBody = "Body";
  if (p.note) expectedBody += "\n" + quillow::Localization::GetText(513);
  EXPECT_EQ(gui->helpText[1], expectedBody) << p.what;
  EXPECT_EQ(gui->windowSize, p.note ? 6 : 5) << "one more row for the note";
  // The loss is applied a step at a time; 30 frames are more than the 16 steps need, so nothing is
  // left pending.
  h->Frames(30, 0.0f);
  EXPECT_DOUBLE_EQ(Mood(), 0.8 * kLimit - p.expectedSteps * kPercent) << p.what;
  EXPECT_EQ(c->player->cPlusStates[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ProtectedMood,
                         ::testing::Values(MoodCase{"no protection", true, 0, 0, 16, false},    // 20 % of 80
                                           MoodCase{"a running mask", true, 100, 0, 12, true},  // 15 % of 80
                                           MoodCase{"protective clothes", true, 0, 8, 12, true},
                                           MoodCase{"a mask, but not a visitor", false, 100, 0, 16, false}));

// A rise is not scaled by the current mood: from 50 percent, -7 leads to 57, where 7 % of the
// current value would add just 3.5. The mood goes from 64800 to 73872.
TEST_F(Events, ANegativeMoodPercentRaisesMoodByThatMuch) {
  Mood() = 0.5 * kLimit;
  ChildEvent a;
  a.minusMoodPercent = -7;
  ev->ChildEventStart(a);
  h->Frames(10, 0.0f);
  EXPECT_DOUBLE_EQ(Mood(), 0.5 * kLimit + 7 * kPercent);
}

// The price of 50 is above the 10 in hand, so the title comes from the money dialog. The body
// still comes from the answer's reply, and the counter of event 1 still goes from 0 to 1.
TEST_F(Events, AnAnswerTooDearShowsNotEnoughMoneyAndStillRepliesAndEnds) {
  // Action event 10 is the money dialog. With nameNum 0 its plain name is used, so the title can
  // be compared without a translation.
  gui->actionEvents[10].event.nameNum = 0;
  gui->actionEvents[10].event.name = "Not enough money";
  c->data.money = 10;
  Counter(1) = 0;
  c->data.cEvent = 2;
  gui->SetText("A letter", "Body");
  ChildEvent a;
  a.money = 50;
  a.answer = "You open it anyway";
  a.endEvent = 1;
  ev->ChildEventStart(a);
  EXPECT_EQ(gui->helpText[0], "Not enough money");
  EXPECT_EQ(gui->helpText[1], "You open it anyway");
  EXPECT_EQ(Counter(1), 1);
  EXPECT_EQ(c->data.cEvent, 0);
  h->Frames(5, 0.0f);
  EXPECT_EQ(c->data.money, 10) << "nothing was paid";
}

TEST_F(Events, AnAffordableAnswerPaysAndAReplyBringsBackTheDefaultAnswers) {
  c->data.money = 100;
  gui->SetText("Shop", "Body");
  gui->SetOption(std::vector<ChildEvent>{ChildEvent{}, ChildEvent{}, ChildEvent{}});
  ChildEvent a;
  a.money = 60;
  a.answerNum = 513;
  ev->ChildEventStart(a);
  EXPECT_EQ(gui->helpText[1], quillow::Localization::GetText(513));
  // The three answers set above belonged to the old text; the reply puts the default ones in their
  // place.
  EXPECT_EQ(gui->helpTextOption.size(), gui->defaultOption.size());
  // The payment is given 40 frames to complete, leaving 100 - 60 = 40.
  h->Frames(40, 0.0f);
  EXPECT_EQ(c->data.money, 40);
}

// The message goes to the controller, and messageNum reaches the action as its argument. Both
// effects are there without a frame in between.
TEST_F(Events, AnAnswerSendsItsMessageAndCallsItsAction) {
  int called = -1;
  ChildEvent a;
  a.message = "MoneyCheat";  // the controller's: +500
  a.messageNum = 12;
  a.action = [&called](int v) { called = v; };
  const int before = c->data.money;
  ev->ChildEventStart(a);
  EXPECT_EQ(c->data.money, before + 500);
  EXPECT_EQ(called, 12);
}

TEST_F(Events, AReplyWindowIsSizedFromItsText) {
  gui->SetText("T", "B");
  ChildEvent a;
  a.answer = std::string(100, 'x');
  a.autoCalcutaleSize = true;
  ev->ChildEventStart(a);
  EXPECT_EQ(gui->windowSize, gui->GetWindowSizeFromText(a.answer, 1));
}

// ---------------------------------------------------------------------------------------
// Starting events

TEST_F(Events, AStoryEventIsShownAndRemembered) {
  const int i = AddEvent(Story("Story"));
  // A text, the menu and the shop are all open beforehand, because starting the event has to
  // displace the three of them within the call.
  gui->SetText("Something else", "open");
  gui->menu = true;
  gui->shop = true;
  ev->StartEvent(i);
  EXPECT_EQ(gui->helpText[0], "Story") << "the open text made way at once";
  EXPECT_EQ(gui->helpText[1], "Body of Story");
  ASSERT_EQ(gui->helpTextOption.size(), 1u);
  EXPECT_EQ(gui->helpTextOption[0].name, "Answer of Story");
  EXPECT_EQ(c->data.cEvent, i + 1);
  EXPECT_FALSE(gui->menu);
  EXPECT_FALSE(gui->shop);
}

// A door event stores its number in doorEvent and shows the knock, leaving cEvent at 0. The
// visitor's own text and answers are held back.
TEST_F(Events, ADoorEventOnlyKnocks) {
  const int i = AddEvent(Story("Visitor", true));
  ev->StartEvent(i);
  h->Frames(2, 0.0f);
  EXPECT_EQ(c->data.doorEvent, i + 1);
  EXPECT_EQ(c->data.cEvent, 0);
  EXPECT_NE(gui->helpText[0], "Visitor");
  EXPECT_EQ(gui->helpText[0], quillow::Localization::GetText(72)) << "the knock";
  for (const ChildEvent& a : gui->helpTextOption) EXPECT_NE(a.name, "Answer of Visitor");
}

// startFunc is sent as a message, like the message of an answer. The 500 gained shows that it ran
// inside StartEvent.
TEST_F(Events, TheStartMessageRunsBeforeTheEventIsShown) {
  MainEventWithConditions e = Story("Greeting");
  e.startFunc = "MoneyCheat";
  const int i = AddEvent(e);
  const int before = c->data.money;
  ev->StartEvent(i);
  EXPECT_EQ(c->data.money, before + 500);
}

TEST_F(Events, AnAutoAnswerIsChosenAtOnce) {
  MainEventWithConditions e = Story("Rain");
  e.autoAnswer = true;
  e.answer[0].answer = "Tea";
  const int i = AddEvent(e);
  e.answer[0].endEvent = i;
  // The index is known only after adding, and AddEvent stored its own copy, so the answer in the
  // list is the one that has to change.
  ev->eventsBase.events[size_t(i)].answer[0].endEvent = i;
  ev->StartEvent(i);
  EXPECT_EQ(gui->helpText[1], "Tea");
  EXPECT_EQ(Counter(i), 1);
  EXPECT_EQ(c->data.cEvent, 0) << "shown and ended at once";
}

TEST_F(Events, TheWindowTakesTheEventsSizeAndFormatting) {
  MainEventWithConditions e = Story("Sized");
  // textNewLine turns the {0} into a line break.
  e.text = "one{0}two";
  e.textNewLine = true;
  e.bigButton = true;
  e.backButton = true;
  e.blockButton = true;
  e.windowSize = 7;
  const int i = AddEvent(e);
  ev->StartEvent(i);
  EXPECT_EQ(gui->helpText[1], "one\ntwo");
  EXPECT_EQ(gui->windowSize, 7);
  EXPECT_TRUE(gui->backButton);
  EXPECT_TRUE(gui->blockButton);
  EXPECT_TRUE(gui->bigOptionButton);

  MainEventWithConditions automatic = Story("Auto");
  automatic.autoCalcutaleSize = true;
  automatic.text = std::string(100, 'y');
  const int j = AddEvent(automatic);
  ev->StartEvent(j);
  EXPECT_EQ(gui->windowSize, gui->GetWindowSizeFromText(automatic.text, 1));
  // This event does not ask for blocked buttons, so the setting made by the previous one must not
  // carry over.
  EXPECT_FALSE(gui->blockButton);
}

// Action events are a list apart from the story events and are started by number, through a direct
// call or a message. A number beyond the list is logged.
TEST_F(Events, ActionEventsStartByNumber) {
  c->EventStart(5);
  ASSERT_FALSE(gui->helpTextOption.empty());
  EXPECT_EQ(gui->helpTextOption[0].message, "ShowAd");
  EXPECT_EQ(gui->helpTextOption[0].messageNum, 9);
  c->gameObject()->SendMessage("EventStart", 10);
  EXPECT_EQ(gui->helpTextOption[0].message, "EventStart") << "not enough money offers to earn some";
  c->EventStart(999);
  EXPECT_TRUE(h->Logged("No action event 999"));
}

// Messages sent to the controller's game object reach the runner by name and take effect within
// the call, so no frames are needed here.
TEST_F(Events, TheRunnersMessagesReachIt) {
  const int i = AddEvent(Story("By message"));
  c->gameObject()->SendMessage("StartEvent", i);
  EXPECT_EQ(gui->helpText[0], "By message");
  c->gameObject()->SendMessage("StartRandomEvent");
  EXPECT_TRUE(h->Logged("Random event draw"));
  Counter(1) = 3;
  c->gameObject()->SendMessage("ResetEvents");
  EXPECT_EQ(Counter(1), 0);
}

// ---------------------------------------------------------------------------------------
// Conditions

struct ConditionCase {
  // x is the index of another event, y the value to compare its counter with, and z the rule: 0
  // differs, 1 equals, 2 below, 3 above. Another rule number counts as met.
  glm::vec3 check;
  bool expected;
};

class CounterCondition : public Events, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(CounterCondition, ComparesTheCounterOfAnotherEvent) {
  Counter(1) = 2;
  EXPECT_EQ(ev->CheckEventCondition({GetParam().check}, {}), GetParam().expected);
}

// With the counter at 2, {1, 3, 2} holds because 2 < 3, and {1, 2, 3} fails because 2 is not above
// 2. In the last row the index 1.7 is cut to 1; rounding it to 2 would read the wrong counter.
INSTANTIATE_TEST_SUITE_P(Table, CounterCondition,
                         ::testing::Values(ConditionCase{{1, 2, 0}, false}, ConditionCase{{1, 3, 0}, true},  // differs
                                           ConditionCase{{1, 2, 1}, true}, ConditionCase{{1, 3, 1}, false},  // equals
                                           ConditionCase{{1, 3, 2}, true}, ConditionCase{{1, 2, 2}, false},  // below
                                           ConditionCase{{1, 1, 3}, true}, ConditionCase{{1, 2, 3}, false},  // above
                                           ConditionCase{{1, 2, 9}, true},                                   // no rule
                                           ConditionCase{{1.7f, 2, 1}, true}));  // whole index

// The conditions are joined by "and", so one that fails rejects the event. Situation flags are
// asked for by numbers from 1: {3} reads eventCondition[2], and {16} lies past the last flag and
// is rejected.
TEST_F(Events, EveryCounterConditionAndEverySituationFlagMustHold) {
  Counter(1) = 2;
  Counter(2) = 0;
  EXPECT_TRUE(ev->CheckEventCondition({{1, 2, 1}, {2, 0, 1}}, {}));
  EXPECT_FALSE(ev->CheckEventCondition({{1, 2, 1}, {2, 1, 1}}, {}));

  c->data.windowOpen = false;
  c->data.spice = true;
  ev->CalculateEventCondition();
  EXPECT_TRUE(ev->CheckEventCondition({}, {1}));
  EXPECT_FALSE(ev->CheckEventCondition({}, {1, 3})) << "the character has spice";
  EXPECT_FALSE(ev->CheckEventCondition({}, {14})) << "flag 13 never holds";
  EXPECT_TRUE(ev->CheckEventCondition({}, {15}));
  EXPECT_FALSE(ev->CheckEventCondition({}, {16})) << "there is no such flag";
  c->data.windowOpen = true;
  // The flags are worked out by this call, so it has to follow a change in the room before the
  // conditions are checked again.
  ev->CalculateEventCondition();
  EXPECT_FALSE(ev->CheckEventCondition({}, {1}));
}

TEST_F(Events, SituationFlagsReadTheRoom) {
  c->data.eat->s = true;
  c->data.coffeeMachine = true;
  c->data.tulpaSettings->pillowNum = 2;
  c->data.tulpaSettings->type = 2;
  c->data.tulpaSettings->jealousy = 1;
  c->player->cAction = 3;
  ev->CalculateEventCondition();
  // A reference, so the last check sees the recalculated flags. Indexes count from 0 here: f[10]
  // is what an event asks for as condition 11.
  const auto& f = ev->eventCondition;
  EXPECT_FALSE(f[1]) << "food in the room";
  EXPECT_FALSE(f[3]);
  EXPECT_TRUE(f[8]);
  EXPECT_TRUE(f[9]) << "in bed";
  EXPECT_FALSE(f[7]);
  EXPECT_TRUE(f[10]) << "a placed pillow of the bad kind";
  EXPECT_FALSE(f[11]);
  EXPECT_TRUE(f[12]);
  EXPECT_FALSE(f[14]);
  c->data.tulpaSettings->pillowNum = 0;
  ev->CalculateEventCondition();
  EXPECT_FALSE(f[10]) << "no pillow is placed";
}

struct TimeCase {
  int from, to, hour;
  bool expected;
};

class TimeWindow : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeWindow, AcceptsTheHoursBetweenItsEnds) {
  const TimeCase& p = GetParam();
  EXPECT_EQ(EventsCont::IsEventTimeValid(p.from, p.to, p.hour), p.expected)
      << p.from << "-" << p.to << " at " << p.hour;
}

// A window that starts later than it ends runs over midnight: 22-6 accepts 23 and 5 but not 12.
// The starting hour belongs to the window, and 0-8 accepts 8 but rejects 9. 0-0 means no limit at
// all, whereas 18-0 still rejects 17.
INSTANTIATE_TEST_SUITE_P(Table, TimeWindow,
                         ::testing::Values(TimeCase{22, 6, 23, true}, TimeCase{22, 6, 5, true},
                                           TimeCase{22, 6, 12, false}, TimeCase{22, 6, 22, true},
                                           TimeCase{22, 6, 7, false}, TimeCase{0, 0, 0, true}, TimeCase{0, 0, 13, true},
                                           TimeCase{0, 0, 23, true}, TimeCase{0, 8, 0, true}, TimeCase{0, 8, 8, true},
                                           TimeCase{0, 8, 9, false}, TimeCase{18, 0, 17, false},
                                           TimeCase{18, 0, 23, true}, TimeCase{9, 17, 8, false},
                                           TimeCase{9, 17, 9, true}, TimeCase{9, 17, 18, false}));

TEST_F(Events, TheTimeWindowReadsTheGameClock) {
  EXPECT_TRUE(ev->IsEventTimeValid(11, 13));  // it is noon
  EXPECT_FALSE(ev->IsEventTimeValid(22, 6));
}

// One requirement is broken at a time and the earlier ones are restored, so each rejection has a
// single cause. Minimums are inclusive: 100 in hand meets a minMoney of 100 but not of 101.
TEST_F(Events, EligibilityNeedsMoneyTimeAQuietLoanAndTheRightHour) {
  const int i = AddEvent(Story("Candidate"));
  auto& e = ev->eventsBase.events[size_t(i)];
  c->data.money = 100;
  c->data.allTime = 1000;
  EXPECT_TRUE(ev->IsEligible(i));
  e.minMoney = 101;
  EXPECT_FALSE(ev->IsEligible(i));
  e.minMoney = 100;
  e.minAllTime = 1001;
  EXPECT_FALSE(ev->IsEligible(i));
  e.minAllTime = 0;
  e.loan = true;
  c->data.loan->num = 1;
  EXPECT_FALSE(ev->IsEligible(i)) << "one loan at a time";
  c->data.loan->num = 0;
  EXPECT_TRUE(ev->IsEligible(i));
  // The game clock stands at noon, outside 22-6; the {0, 0} below lifts the limit again.
  e.timeLimit = {22, 6};
  EXPECT_FALSE(ev->IsEligible(i));
  e.timeLimit = {0, 0};
  // Asks for the counter of event 1 to equal 1, while it is set to 0 on the next line.
  e.previousEventCheck = {{1, 1, 1}};
  Counter(1) = 0;
  EXPECT_FALSE(ev->IsEligible(i));
}

// ---------------------------------------------------------------------------------------
// After the save is read

TEST(EventsAfterLoad, AnEventShownWhenTheGameClosedIsShownAgain) {
  // These tests start the game themselves, because the fixture's Start closes the open text and
  // empties the queue, which would remove what is looked for here.
  json save = SavedGame();
  save["cEvent"] = 2;  // "A letter"
  auto h = StartFromSave(save);
  EventsCont* ev = EventsCont::use();
  GUIManager* gui = GUIManager::use();
  ASSERT_EQ(ev->cEvents.size(), 1u);
  EXPECT_EQ(ev->cEvents[0].num, 2);
  // Other start-up texts may be queued after it and shown first.
  const int firstAnswer = ev->eventsBase.events[1].answer[0].nameNum;
  bool shown = false;
  // An attempt runs 10 frames of 0.05 s and closes whatever other text is in front, so the next
  // can come up. Ten attempts limit the search to 5 s of game time.
  for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
    h->Frames(10, 0.05f);
    shown = !gui->helpTextOption.empty() && gui->helpTextOption[0].nameNum == firstAnswer;
    if (!shown) gui->ForceResetText();
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(h->cont()->data.cEvent, 2);
}

// The visitor is put back into cEvents with its saved number, but cEvent stays 0 because it is
// waiting and not on screen.
TEST(EventsAfterLoad, AVisitorKeepsWaitingBehindTheDoor) {
  json save = SavedGame();
  save["doorEvent"] = 6;  // the stray cat
  auto h = StartFromSave(save);
  EventsCont* ev = EventsCont::use();
  ASSERT_EQ(ev->cEvents.size(), 1u);
  EXPECT_EQ(ev->cEvents[0].num, 6);
  EXPECT_EQ(h->cont()->data.doorEvent, 6);
  EXPECT_EQ(h->cont()->data.cEvent, 0);
}

TEST(EventsAfterLoad, AVisitorTheListNoLongerHasIsSentAway) {
  json save = SavedGame();
  save["doorEvent"] = 999;
  save["cEvent"] = 999;
  auto h = StartFromSave(save);
  EXPECT_EQ(h->cont()->data.doorEvent, 0) << "nobody could ever open the door for it";
  EXPECT_EQ(h->cont()->data.cEvent, 0);
  EXPECT_TRUE(EventsCont::use()->cEvents.empty());
}

// The saved 43000 s and the 300 s spent closed make 43300, just over half a day (43200). The draw
// is still held back at 2.9 s and has happened by 2.9 + 6.5 = 9.4 s.
TEST(EventsAfterLoad, HalfADayWithoutEventsDrawsOneAFewSecondsAfterTheStart) {
  json save = SavedGame();
  save["lastEventTime"] = 43000.0;
  auto h = StartFromSave(save, 300);  // 43300 s since the last event
  EXPECT_FALSE(h->Logged("Random event draw"));
  h->Run(2.9, 0.1f);
  EXPECT_FALSE(h->Logged("Random event draw")) << "not before three seconds";
  h->Run(6.5, 0.1f);
  EXPECT_TRUE(h->Logged("Random event draw"));
}

// 42000 + 300 = 42300 s is below the half day of 43200, so ten seconds pass without a draw.
TEST(EventsAfterLoad, ARecentEventDrawsNothing) {
  json save = SavedGame();
  save["lastEventTime"] = 42000.0;
  auto h = StartFromSave(save, 300);
  h->Run(10, 0.1f);
  EXPECT_FALSE(h->Logged("Random event draw"));
}

// ---------------------------------------------------------------------------------------
// Animated changes of the needs

TEST_F(Events, ChangesAgainstThePendingDirectionWaitForTheForcedApply) {
  quillow::Player* p = c->player;
  Mood() = 0.5 * kLimit;
  // The two changes sum to 10 - 30 = -20, so the pending direction is down. The 30 falling steps
  // are taken while the rise is held back, which leaves +10 pending. ForcePlusStates then applies
  // it, and the mood goes from 20 to 30 percent.
  p->PlusStates(2, 10);
  p->PlusStates(2, -30);
  h->Frames(40, 0.0f);
  EXPECT_DOUBLE_EQ(Mood(), 0.5 * kLimit - 30 * kPercent) << "the rise took no step at all";
  EXPECT_EQ(p->cPlusStates[2], 10);
  p->ForcePlusStates();
  EXPECT_DOUBLE_EQ(Mood(), 0.5 * kLimit - 20 * kPercent);
  EXPECT_EQ(p->cPlusStates[2], 0);
  EXPECT_TRUE(h->Logged("PlusStates: 2, -30"));
}

// A pending change moves into the state in steps of 1296. Two frames apply part of the 3 percent,
// and five more finish it: 90000 + 3888 = 93888.
TEST_F(Events, AChangeStepsOnePercentAFrame) {
  quillow::Player* p = c->player;
  const double start = (*c->data.states)[1];
  p->PlusStates(1, 3);
  EXPECT_EQ(p->cPlusStates[1], 3) << "pending at once";
  h->Frames(1, 0.0f);
  h->Frames(1, 0.0f);
  EXPECT_GT((*c->data.states)[1], start);
  EXPECT_LT((*c->data.states)[1], start + 3 * kPercent);
  h->Frames(5, 0.0f);
  EXPECT_DOUBLE_EQ((*c->data.states)[1], start + 3 * kPercent);
}

// The base is the value after pending changes: 50 - 10 = 40, half of which is 20, so the pending
// sum becomes -30. PlusStateFromCurrent takes the percent first and the state second, the reverse
// of PlusStates.
TEST_F(Events, APercentOfTheCurrentValueCountsWhatIsStillPending) {
  quillow::Player* p = c->player;
  Mood() = 0.5 * kLimit;
  p->PlusStates(2, -10);
  p->PlusStateFromCurrent(-50, 2);  // half of the 40 % the mood is heading for
  EXPECT_EQ(p->cPlusStates[2], -30);
  p->ForcePlusStates();
  EXPECT_DOUBLE_EQ(Mood(), 0.5 * kLimit - 30 * kPercent);
}

// ---------------------------------------------------------------------------------------
// The content

TEST(EventsContent, EventsAndDialogsReferToWhatExists) {
  std::ifstream eventsFile(std::string(QUILLOW_ASSETS_DIR) + "/content/events.json");
  std::ifstream actionsFile(std::string(QUILLOW_ASSETS_DIR) + "/content/action-events.json");
  json events = json::parse(eventsFile);
  json actions = json::parse(actionsFile);
  ASSERT_GE(events.size(), 27u) << "the greeting is event 26";
  ASSERT_GE(actions.size(), 37u) << "dialogs up to 36 (buying water) are started by number";
  const int count = int(events.size());
  int doors = 0, timed = 0, conditional = 0;
  for (const json& e : events) {
    // A bool adds 0 or 1. The totals are checked after the loop, so content that has lost its
    // doors, hours or conditions does not pass unnoticed.
    doors += e.value("door", false);
    timed += e.contains("timeLimit");
    conditional += e.contains("additionalConditions") || e.contains("previousEventCheck");
    for (const json& check : e.value("previousEventCheck", json::array())) {
      // The first number of a check is an event index, so with 27 events the highest one allowed
      // is 26.
      EXPECT_GE(check[0].get<int>(), 0);
      EXPECT_LT(check[0].get<int>(), count);
    }
    for (int k : e.value("additionalConditions", std::vector<int>{})) {
      // Condition numbers start at 1, unlike event indexes.
      EXPECT_GE(k, 1);
      EXPECT_LE(k, EventsCont::kSituationFlags);
    }
    // A missing endEvent reads as 0. Just the upper end is checked, since a negative value is
    // accepted and ends nothing.
    for (const json& a : e["answer"]) EXPECT_LT(a.value("endEvent", 0), count);
  }
  EXPECT_GT(doors, 3);
  EXPECT_GT(timed, 3);
  EXPECT_GT(conditional, 3);
  EXPECT_EQ(events[26].value("nameNum", 0), 0) << "the greeting's title is written by its start";
  EXPECT_TRUE(events[2].value("loan", false)) << "the neighbour's loan";
}

}  // namespace
