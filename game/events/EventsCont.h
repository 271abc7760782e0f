#pragma once
// The event runner: it queues story and random events into the text window, applies the
// answers the player chooses (money, mood, replies) and ends events, counting them in the
// saved game so that later events can depend on what happened before. It lives on the
// controller's object, so the messages of answers reach the controller and the menus too.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/data/GameData.h"
#include "game/events/EventsBase.h"

namespace quillow {

class Cont;

class EventsCont : public engine::Singleton<EventsCont> {
 public:
  static constexpr int kSituationFlags = 15;
  // A counter above this keeps an event out of the random draw.
  static constexpr int kMaxRepeats = 4;
  // Seconds after the last event before a start draws a random one.
  static constexpr float kRandomEventPause = 43200;

  // Engine callbacks.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  // Starting events.
  void StartEvent(int num);  // eventsBase.events[num]
  void StartEvent(const MainEventWithConditions& eventObject);
  // The random draw among the events whose conditions hold now.
  void StartRandomEvent();
  // The index of the chosen candidate: by probability, or evenly when none has any.
  static int SelectEventWithProbability(const std::vector<MainEventWithConditions>& events);
  // The same choice for a drawn r in [0, sum of probabilities]; -1 when rounding leaves none.
  static int PickByProbability(const std::vector<MainEventWithConditions>& events, float r);
  // The eligible events now, as indexes of the list (kept in `candidates`); their count.
  size_t DrawCandidates();
  // The choice among `candidates`, as SelectEventWithProbability chooses.
  int SelectCandidate() const;
  std::vector<int> candidates;
  // The knock of a visitor waiting behind the door.
  void DoorKnockText();

  // The player chose an answer.
  void ChildEventStart(const ChildEvent& answer);

  // Ending events: counter v grows by one, takes `cee`, or is set to 5 (not drawn again
  // until the counters are reset).
  void EndEvent(int v);
  void EndEvent(int v, int cee);
  void EndEventWithNum(int v);
  void FullEnd(bool closeDoor);
  // Waits until the text window is closed, then the front door closes.
  engine::Routine CloseDoorAfterText();
  void ResetEvents();

  // Conditions of the random draw.
  void CalculateEventCondition();
  bool CheckEventCondition(const std::vector<glm::vec3>& v, const std::vector<int>& conditions) const;
  bool IsEventTimeValid(int from, int to) const;  // by the hour of the game clock
  static bool IsEventTimeValid(int from, int to, int hour);
  bool IsEligible(int i) const;
  // Whether the character wears something that softens a visitor's rudeness.
  bool IsProtected() const;

  // After the save is read: numbers, the visitor at the door, the event that was shown,
  // and a random event when none came for half a day.
  void OnSavesLoaded(GameData& data);

  // Authoring helpers for the event list.
  void ApplyAutoCalcutaleSize();
  void ApplyNotReset();

  // The counter of event v (0 when it has none).
  int Counter(int v) const;
  // The event with this number (index + 1), or none.
  MainEventWithConditions* EventByNum(int num);

  EventsBase eventsBase;
  std::vector<LoanOption> loans;
  Cont* c = nullptr;
  std::vector<MainEventWithConditions> cEvents;  // candidates of the last draw, or the pending event
  int cEvent = 0;                                // the chosen candidate in cEvents
  std::array<bool, kSituationFlags> eventCondition{};

 private:
  void AssignNums();
  int* CounterSlot(int v);
  void Finish(int v, const char* logPrefix);
  // The note a living plant adds to a mood loss (empty without one).
  std::string PlantNote() const;
  engine::Routine RandomEventAfterLoad();
  engine::Routine RandomEventInMainRoom();
};

}  // namespace quillow
