/*
 * Runs story and random events from start to end: an event is queued into the text window, the
 * chosen answer changes money, mood and window, and the ending updates a saved counter that later
 * draws test. Random starts pass through DrawCandidates, a weighted choice and a wait for room 0,
 * then join story events in StartEvent. Progress lives in the controller's saved data: doorEvent
 * and cEvent hold event numbers (index + 1, 0 for none), while counters, StartEvent(int) and
 * EndEvent take plain indexes. Awake must run first, since it finds the controller, numbers the
 * list and hooks the loading of saves.
 */
#include "game/events/EventsCont.h"

#include <cmath>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/controller/TextWindow.h"
#include "game/data/ContentRecords.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/living/Tulpa.h"
#include "game/room/door.h"
#include "game/text/Localization.h"

namespace quillow {

using engine::Log;

void from_json(const nlohmann::json& j, LoanOption& o) {
  o.num = j.value("num", 0);
  o.t = j.value("t", 0.0f);
  o.money = j.value("money", 0);
  o.win = j.value("win", 0);
  o.coof = j.value("coof", 0.0f);
}

namespace {

// The game clock decides the day and the hour; while no TimeCont exists the static Now() stands
// in, so callers need no null check.
engine::DateTime EventsToday() { return TimeCont::use ? TimeCont::use->time : TimeCont::Now(); }

}  // namespace

void EventsCont::Configure(const nlohmann::json& fields) {
  ReadField(fields, "eventsBase", eventsBase);
  ReadField(fields, "loans", loans);
}

void EventsCont::Awake() {
  _instance = this;
  // The Cont on the same object is preferred, then the global one. c can still end up null, which
  // is why the methods below test it.
  c = gameObject()->GetComponent<Cont>();
  if (!c) c = Cont::use();
  AssignNums();
  // The pending visitor and event can be restored only when the save's data is there, so that work
  // waits for this callback.
  if (c) c->SavesLoaded.push_back([this](GameData& data) { OnSavesLoaded(data); });
  // Answers reach these handlers by name: ChildEventStart sends an answer's message to this same
  // object, so renaming one breaks the content that uses it.
  OnMessage("ResetEvents", [this](const engine::MessageArg&) { ResetEvents(); });
  OnMessage("StartEvent", [this](const engine::MessageArg& a) { StartEvent(a.AsInt()); });
  OnMessage("StartRandomEvent", [this](const engine::MessageArg&) { StartRandomEvent(); });
  OnMessage("EndEvent", [this](const engine::MessageArg& a) { EndEvent(a.AsInt()); });
  OnMessage("EndEventWithNum", [this](const engine::MessageArg& a) { EndEventWithNum(a.AsInt()); });
}

// Numbers are one above the index so that 0 can mean "no event" in the save: the event at index 4
// gets number 5.
void EventsCont::AssignNums() {
  for (size_t i = 0; i < eventsBase.events.size(); ++i) eventsBase.events[i].num = int(i) + 1;
}

// The pointer leads into the list's own storage, so it must not be kept across a change of the
// list. Number 0 and numbers past the end give null.
MainEventWithConditions* EventsCont::EventByNum(int num) {
  if (num < 1 || size_t(num) > eventsBase.events.size()) return nullptr;
  return &eventsBase.events[size_t(num - 1)];
}

// Reading never creates or grows the counters, unlike CounterSlot, so judging events leaves the
// save unchanged.
int EventsCont::Counter(int v) const {
  if (!c || !c->data.events || v < 0 || size_t(v) >= c->data.events->size()) return 0;
  return (*c->data.events)[size_t(v)];
}

int* EventsCont::CounterSlot(int v) {
  if (!c || v < 0) return nullptr;
  auto& counters = c->data.events;
  if (!counters) counters.emplace();
  // A save from an older version may count fewer events than the list has.
  if (size_t(v) >= counters->size()) {
    // The index is checked against the event list before growing, so a wrong one cannot inflate
    // the save. With 40 counters and 60 events, index 45 grows the vector to 60 and the new
    // entries start at 0.
    if (size_t(v) >= eventsBase.events.size()) return nullptr;
    counters->resize(eventsBase.events.size(), 0);
  }
  return &(*counters)[size_t(v)];
}

// ---------------------------------------------------------------------------------------
// Starting events

void EventsCont::StartEvent(int num) {
  if (num < 0 || size_t(num) >= eventsBase.events.size()) {
    Log::Error("No event " + std::to_string(num));
    return;
  }
  // doorEvent, cEvent and the later lookup all depend on this number, so it is set again in case
  // the list changed after AssignNums.
  eventsBase.events[size_t(num)].num = num + 1;
  StartEvent(eventsBase.events[size_t(num)]);
}

void EventsCont::StartEvent(const MainEventWithConditions& eventObject) {
  TextWindow* gui = TextWindow::Get();
  if (!gui) {
    Log::Error("No menu manager to start the event " + eventObject.name);
    return;
  }
  // 1. The computer's shop makes way for the event.
  if (gui->shop) gui->shop = false;
  // 2.
  gui->ForceResetText();
  // The list's own record is shown when it has one, so that what the event's start changes
  // (a greeting that learns the player's name) is what the player sees.
  const int num = eventObject.num;
  // The queued step may run after the caller's object is gone, so it shares a copy. resolve looks
  // the event up when it is called instead of holding a pointer that a change of the list would
  // leave dangling.
  auto copy = std::make_shared<MainEventWithConditions>(eventObject);
  auto resolve = [num, copy]() -> MainEventWithConditions& {
    EventsCont* events = EventsCont::use();
    MainEventWithConditions* live = events ? events->EventByNum(num) : nullptr;
    return live ? *live : *copy;
  };
  // 3. A visitor knocks first; the door shows the event when it is opened.
  if (eventObject.door) {
    gui->SetTextInOrder([num] {
      if (Cont* cont = Cont::use()) cont->data.doorEvent = num;
      if (EventsCont* events = EventsCont::use()) events->DoorKnockText();
    });
    return;
  }
  // 4.
  gui->SetTextInOrder([num, resolve] {
    // cEvent has to be set before Start: an event with an automatic answer can end inside Start,
    // and FullEnd's 0 would then be overwritten, so the finished event would be shown again after
    // a load.
    if (Cont* cont = Cont::use()) cont->data.cEvent = num;
    resolve().Start();
    // Events 101 to 149 belong to the hologram companion, whose voice joins here.
    if (Cont* cont = Cont::use(); cont && num >= 101 && num <= 149) cont->TulpaSound(true);
  });
  if (gui->menu) gui->OpenMenu();
}

void EventsCont::StartRandomEvent() {
  // Everything has happened often enough: the story starts over next time.
  if (DrawCandidates() == 0) ResetEvents();
  Log::Info("Random event draw: " + std::to_string(candidates.size()));
  // After a reset candidates is still empty, because ResetEvents clears counters without drawing
  // again, so this call ends here.
  if (candidates.empty() || gameFlags.gameError) return;
  StartCoroutine(RandomEventInMainRoom());
}

// The situation flags are refreshed first because IsEligible reads them through
// CheckEventCondition; old flags would judge the room as it was at the previous draw.
size_t EventsCont::DrawCandidates() {
  CalculateEventCondition();
  candidates.clear();
  for (size_t i = 0; i < eventsBase.events.size(); ++i)
    if (IsEligible(int(i))) candidates.push_back(int(i));
  return candidates.size();
}

engine::Routine EventsCont::RandomEventInMainRoom() {
  while (c && c->cRoom != 0) co_await engine::NextFrame();
  // Another draw may have refilled or emptied candidates during the wait, so the test is repeated
  // before choosing.
  if (candidates.empty()) co_return;
  const int chosen = SelectCandidate();
  // cEvents is filled in the order of candidates, so the chosen position fits both. With
  // candidates {3, 17, 20} and chosen 1, cEvents[1] is the event at index 17 with number 18.
  cEvents.clear();
  for (int i : candidates) {
    cEvents.push_back(eventsBase.events[size_t(i)]);
    cEvents.back().num = i + 1;
  }
  cEvent = chosen;
  StartEvent(cEvents[size_t(cEvent)]);
}

namespace {

// The first whose running sum of probabilities reaches r, or -1.
template <class Probability>
int Pick(size_t n, Probability p, float r) {
  // With probabilities 1, 2, 1 and r = 2.5 the sums run 1, 3 and index 1 is returned. An entry's
  // share of the range is as wide as its probability.
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += p(i);
    if (r <= sum) return int(i);
  }
  return -1;
}

// Fewer than two entries return 0 without drawing, so callers must rule out an empty list
// themselves. When the probabilities add up to nothing, or rounding leaves r above the last sum,
// the choice is made by index alone.
template <class Probability>
int Select(size_t n, Probability p) {
  if (n < 2) return 0;
  engine::Random& random = engine::Engine::Get().random();
  float sum = 0;
  for (size_t i = 0; i < n; ++i) sum += p(i);
  if (sum <= 0) return random.Range(0, int(n));
  const int picked = Pick(n, p, random.Range(0.0f, sum));
  return picked >= 0 ? picked : random.Range(0, int(n));
}

}  // namespace

int EventsCont::PickByProbability(const std::vector<MainEventWithConditions>& events, float r) {
  return Pick(
      events.size(), [&](size_t i) { return events[i].probability; }, r);
}

int EventsCont::SelectEventWithProbability(const std::vector<MainEventWithConditions>& events) {
  return Select(events.size(), [&](size_t i) { return events[i].probability; });
}

// The weights are read from the event list through the stored indexes, so cEvents need not be
// filled yet.
int EventsCont::SelectCandidate() const {
  return Select(candidates.size(), [&](size_t i) { return eventsBase.events[size_t(candidates[i])].probability; });
}

void EventsCont::DoorKnockText() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  gui->SetText(Localization::GetText(72),
               Localization::GetText(73) + Localization::Space() + Localization::GetText(26));
}

// ---------------------------------------------------------------------------------------
// Answers

bool EventsCont::IsProtected() const {
  if (!c) return false;
  const GameData& d = c->data;
  // Either a mask with t above 0 or shop record 5 with cUse 8 is enough. The size is tested before
  // the record is read, since a save may hold fewer than six.
  if (d.mask && d.mask->t > 0) return true;
  return d.shop && d.shop->size() > 5 && (*d.shop)[5].cUse == 8;
}

// Applies an answer in a fixed order: message, action, price, mood, window, ending. The ending
// comes after the others because FullEnd saves the game, and the changes made before it should be
// in place by then.
void EventsCont::ChildEventStart(const ChildEvent& answer) {
  // The answer may replace the very answers it came from.
  const ChildEvent v = answer;
  TextWindow* gui = TextWindow::Get();

  // 1.
  const bool received = v.message.empty() || gameObject()->SendMessage(v.message, v.messageNum);
  if (v.action) v.action(v.messageNum);

  // 2. A price the player cannot pay is refused (the purchase says so), but the answer still counts.
  if (v.money != 0 && c) c->Purchase(v.money);

  // 3-4. Mood.
  const bool isProtected = v.doorEffect && IsProtected();
  Player* player = c ? c->player : nullptr;
  if (player) {
    if (v.minusMoodPercent < 0) {
      player->PlusStates(2, -v.minusMoodPercent);
    } else if (v.minusMoodPercent > 0) {
      // Protection leaves three quarters of the loss, cut to a whole number: 30 becomes 22, and 1
      // becomes 0.
      int p = isProtected ? int(0.75f * float(v.minusMoodPercent)) : v.minusMoodPercent;
      player->PlusStateFromCurrent(float(-p), 2);
    }
  }

  if (gui) {
    // 5. The reply replaces the body; the answers become the plain ones.
    if (v.answerNum != 0 || !v.answer.empty()) {
      gui->helpText[1] = v.answerNum != 0 ? Localization::GetText(v.answerNum) : v.answer;
      gui->SetOption(nullptr);
    }
    // 6. Notes, each one more row.
    int n = 0;
    // n counts the added notes so that a fixed windowSize grows with them: 4 with both notes
    // becomes 6. The automatic size measures the finished body, so it has to come after the notes.
    if (isProtected && v.minusMoodPercent != 0) {
      gui->helpText[1] += TextWindow::NewLine + Localization::GetText(513);
      ++n;
    }
    if (v.minusMoodPercent > 0) {
      std::string plant = PlantNote();
      if (!plant.empty()) {
        gui->helpText[1] += plant;
        ++n;
      }
    }
    // 7.
    if (v.autoCalcutaleSize)
      gui->windowSize = gui->GetWindowSizeFromText(gui->helpText[1], 1);
    else if (v.windowSize > 0)
      gui->windowSize = n + v.windowSize;
  }

  // 8. Ending.
  if (v.endEvent > 0) {
    // With endEvent 7, a customEndEvent of 3 stores 3 in counter 7, while 0 adds one to it. An
    // endEvent of 0 is also the default for "ends nothing", so event 0 is ended here only together
    // with a positive customEndEvent.
    if (v.customEndEvent == 0)
      EndEvent(v.endEvent);
    else
      EndEvent(v.endEvent, v.customEndEvent);
  } else if (v.endEvent == 0 && v.customEndEvent > 0) {
    EndEvent(0, v.customEndEvent);
  }
  // An empty message counts as received, so this notice concerns only a named message that nothing
  // on the object took.
  if (!received && gui) gui->NotInTheGameYet(v.message);
}

// ---------------------------------------------------------------------------------------
// Ending events

void EventsCont::EndEvent(int v) {
  int* counter = CounterSlot(v);
  // An index outside the list may have no slot; Finish still runs, so the window's buttons and
  // cEvent are released.
  if (counter) *counter += 1;
  Finish(v, "End event: ");
}

// The stored value can steer later events: cee = 3 lets through an event whose previousEventCheck
// holds (v, 3, 1). A value above kMaxRepeats takes event v out of the draw.
void EventsCont::EndEvent(int v, int cee) {
  int* counter = CounterSlot(v);
  if (counter) *counter = cee;
  Finish(v, "Custom End event: ");
}

void EventsCont::EndEventWithNum(int v) {
  int* counter = CounterSlot(v);
  if (counter) *counter = kMaxRepeats + 1;
  Finish(v, nullptr);
}

// The counter is already updated: nothing that goes wrong from here may undo the answer.
void EventsCont::Finish(int v, const char* logPrefix) {
  try {
    // v is an index and EventByNum wants a number, hence the + 1. An unknown index still goes
    // through FullEnd, but leaves the door alone.
    const MainEventWithConditions* e = EventByNum(v + 1);
    if (!e)
      Log::Warning("No event " + std::to_string(v) + " to end");
    else if (logPrefix)
      Log::Info(logPrefix + e->name);
    FullEnd(e && e->door);
  } catch (const std::exception& ex) {
    Log::Warning(std::string("Ending event ") + std::to_string(v) + " failed: " + ex.what());
  }
}

void EventsCont::FullEnd(bool closeDoor) {
  if (TextWindow* gui = TextWindow::Get()) gui->blockButton = false;
  if (!c) return;
  // These fields must be set before Save, or the next load would show the finished event again.
  // Zeroing lastEventTime restarts the pause that OnSavesLoaded tests.
  c->data.cEvent = 0;
  c->data.lastEventDay = engine::DayOfYear(EventsToday());
  c->data.lastEventTime = 0;
  if (closeDoor) StartCoroutine(CloseDoorAfterText());
  c->Save();
  c->StartCoroutine(c->Sync(0));
}

engine::Routine EventsCont::CloseDoorAfterText() {
  if (TextWindow* gui = TextWindow::Get()) gui->blockButton = false;
  while (true) {
    TextWindow* gui = TextWindow::Get();
    // An empty title is the sign that the window has closed. The window is fetched anew in each
    // frame because it may disappear during the wait.
    if (!gui || gui->helpText[0].empty()) break;
    co_await engine::NextFrame();
  }
  if (DoorEvents* doors = DoorEvents::use())
    if (door* front = doors->FrontDoor()) front->Close();
  Log::Info("Door closed");
}

void EventsCont::ResetEvents() {
  if (c && c->data.events) {
    auto& counters = *c->data.events;
    // Counters beyond the end of the list have no notReset flag to consult and are cleared too;
    // testing the size first keeps the lookup in range.
    for (size_t i = 0; i < counters.size(); ++i)
      if (i >= eventsBase.events.size() || !eventsBase.events[i].notReset) counters[i] = 0;
  }
  Log::Info("Events Reset");
  if (c) c->Save();
}

// ---------------------------------------------------------------------------------------
// Conditions

void EventsCont::CalculateEventCondition() {
  // The flags start out false, so without a controller no event that lists additionalConditions
  // can pass. Content counts them from 1: eventCondition[4] is asked for as 5.
  eventCondition.fill(false);
  if (!c) return;
  const GameData& d = c->data;
  const Player* player = c->player;
  const int pose = player ? player->cAction : 0;
  const TulpaSettings tulpa = d.tulpaSettings.value_or(TulpaSettings{});
  // The companion's kind: its pillow's own, or the story's for a pillow of any kind.
  const int hologramKind = Tulpa::KindOf(tulpa, c->pillowsSet);
  const bool foodInRoom = d.eat && d.eat->s;
  const bool foodOrdered = d.eat && d.eat->o;

  eventCondition[0] = !d.windowOpen;
  eventCondition[1] = !foodOrdered && !foodInRoom;
  eventCondition[2] = !d.spice;
  eventCondition[3] = !d.coffeeMachine;
  eventCondition[4] = c->cTime == DayStat::Night && d.lamp && !d.lOff;
  // A save without shop data, or with nine records or fewer, also sets this flag, since record 9
  // cannot be in use there.
  eventCondition[5] = !d.shop || d.shop->size() <= 9 || (*d.shop)[9].cUse <= 0;
  eventCondition[6] = d.a && !d.a->empty() && (*d.a)[0].s;
  eventCondition[7] = pose == 2;
  eventCondition[8] = foodInRoom;
  eventCondition[9] = pose == 3;
  eventCondition[10] = hologramKind == 2;
  eventCondition[11] = hologramKind == 1;
  eventCondition[12] = tulpa.jealousy == 1;
  eventCondition[13] = false;
  eventCondition[14] = tulpa.jealousy != 1;
}

// All flags and all checks must hold, and empty lists pass. A flag number outside 1 to
// kSituationFlags fails the event instead of being ignored.
bool EventsCont::CheckEventCondition(const std::vector<glm::vec3>& v, const std::vector<int>& conditions) const {
  for (int k : conditions)
    if (k < 1 || k > kSituationFlags || !eventCondition[size_t(k - 1)]) return false;
  // x is the event index, y the value and z the comparison: 0 wants the counter to differ from y,
  // 1 to equal it, 2 to be below, 3 to be above. (12, 2, 3) passes once counter 12 reaches 3.
  // Other codes do not restrict anything.
  for (const glm::vec3& check : v) {
    const int counter = Counter(int(std::floor(check.x)));
    const float y = check.y;
    switch (int(check.z)) {
      case 0:
        if (float(counter) == y) return false;
        break;
      case 1:
        if (float(counter) != y) return false;
        break;
      case 2:
        if (!(float(counter) < y)) return false;
        break;
      case 3:
        if (!(float(counter) > y)) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// A limit of 0 means that end is open, and both limits are included. From 22 to 6 accepts hours 23
// and 3 but not 12; from 8 to 0 accepts 8 and later.
bool EventsCont::IsEventTimeValid(int from, int to, int hour) {
  if (from == 0 && to == 0) return true;
  if (from == 0) return hour <= to;
  if (to == 0) return hour >= from;
  if (from <= to) return hour >= from && hour <= to;
  return hour >= from || hour <= to;  // across midnight
}

bool EventsCont::IsEventTimeValid(int from, int to) const {
  return IsEventTimeValid(from, to, engine::Hour(EventsToday()));
}

bool EventsCont::IsEligible(int i) const {
  if (!c || i < 0 || size_t(i) >= eventsBase.events.size()) return false;
  const MainEventWithConditions& e = eventsBase.events[size_t(i)];
  const GameData& d = c->data;
  if (e.storyOnly) return false;
  if (!CheckEventCondition(e.previousEventCheck, e.additionalConditions)) return false;
  // An event that offers a loan is left out while a loan with a nonzero num is on record.
  if (e.loan && d.loan && d.loan->num != 0) return false;
  if (d.money < e.minMoney) return false;
  if (d.allTime < double(e.minAllTime)) return false;
  // Counters 0 to 4 still pass, so an event that gains one per ending drops out after its fifth.
  if (Counter(i) > kMaxRepeats) return false;
  return IsEventTimeValid(int(e.timeLimit.x), int(e.timeLimit.y));
}

// ---------------------------------------------------------------------------------------
// After the save is read

void EventsCont::OnSavesLoaded(GameData& data) {
  // At most one thing is resumed, in this order: the visitor at the door, the event last shown,
  // then a random event. Numbers are assigned first because both lookups use them.
  AssignNums();
  cEvents.clear();
  cEvent = 0;
  // The visitor behind the door keeps knocking until the door is opened.
  if (data.doorEvent != 0) {
    if (MainEventWithConditions* e = EventByNum(data.doorEvent)) {
      cEvents.push_back(*e);
      return;
    }
    // Nobody could ever open the door for a visitor the list no longer has, and mood
    // drains fast while someone knocks.
    Log::Warning("The event at the door is no longer in the list: " + std::to_string(data.doorEvent));
    data.doorEvent = 0;
  }
  // The event that was shown when the game closed is shown again.
  if (data.cEvent != 0) {
    if (MainEventWithConditions* e = EventByNum(data.cEvent)) {
      cEvents.push_back(*e);
      const int num = data.cEvent;
      // Start is called directly instead of StartEvent, so an event that came through the door
      // does not knock a second time.
      if (TextWindow* gui = TextWindow::Get())
        gui->SetTextInOrder([num] {
          if (EventsCont* events = EventsCont::use())
            if (MainEventWithConditions* shown = events->EventByNum(num)) shown->Start();
        });
      return;
    }
    Log::Warning("The event that was shown is no longer in the list: " + std::to_string(data.cEvent));
    data.cEvent = 0;
  }
  const bool dead = c && c->player && c->player->dead;
  // The pause is 43200 seconds, twelve hours, and must be exceeded, not just reached.
  if (data.lastEventTime > kRandomEventPause && !dead) StartCoroutine(RandomEventAfterLoad());
}

engine::Routine EventsCont::RandomEventAfterLoad() {
  // The draw follows the wait, so conditions are judged as they stand then and not as they were at
  // loading.
  co_await engine::Seconds(float(engine::Engine::Get().random().Range(3, 10)));
  StartRandomEvent();
}

// ---------------------------------------------------------------------------------------
// Authoring

void EventsCont::ApplyAutoCalcutaleSize() {
  // The flag takes precedence over a fixed windowSize, both when an event is shown and when an
  // answer's reply is.
  for (auto& e : eventsBase.events) {
    e.autoCalcutaleSize = true;
    for (auto& a : e.answer) a.autoCalcutaleSize = true;
  }
}

void EventsCont::ApplyNotReset() {
  // Index 51 is event number 52. Earlier events keep the flag their content gave them, and
  // ResetEvents spares the counters of those marked.
  for (size_t i = 51; i < eventsBase.events.size(); ++i) eventsBase.events[i].notReset = true;
}

std::string EventsCont::PlantNote() const {
  Cont* c = Cont::use();
  return c ? c->EffectPlantText() : std::string{};
}

}  // namespace quillow
