/*
 * Runs the food orders, the front and neighbour's doors, the neighbour's loan, the daily gift and
 * a set of small named story effects. Awake ties message names to methods, so a button or event
 * reaches this code by name with a number. The lasting state sits in the controller's data, which
 * each method fetches anew and tests for null. Food goes from EatMenu through EatSelect, EatOrder
 * and EatEvent to EatYes, which pays; DoorRoutine later brings the meal in, and EatYes then serves
 * to eat it. Work that takes time runs as coroutines.
 */
#include "game/events/DoorEvents.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/data/GuiPictures.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/room/ActionMenu.h"
#include "game/room/door.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

using engine::Log;

// Missing keys take defaults, but the picture is replaced only when "tex" is a string.
void from_json(const nlohmann::json& j, EatClass& e) {
  ReadNamed(j, e);
  e.aboutNum = j.value("aboutNum", 0);
  e.price = j.value("price", 0);
  e.obj = j.value("obj", std::string());
  if (auto it = j.find("tex"); it != j.end() && it->is_string()) e.tex = TextureNamed(it->get<std::string>());
  e.delivery = j.value("delivery", DoorEvents::kFoodDelivery);
  // Written as a negated comparison so that NaN is caught along with negative times; a delivery of
  // 0 is kept and arrives at once.
  if (!(e.delivery >= 0)) e.delivery = DoorEvents::kFoodDelivery;
  e.trash = j.value("trash", 0);
}

namespace {

const std::string& NL() { return TextWindow::NewLine; }

// Without a localization the fraction is cut off, so 59.9 gives "59".
std::string DoorTimer(double seconds) {
  Localization* l = Localization::use();
  return l ? l->TextTimer(float(seconds), true, true) : std::to_string(int(seconds));
}

// The length is capped by the string's own, so a shorter string comes back whole: "abcdef" gives
// "abcd", "ab" stays "ab".
std::string FirstFour(const std::string& v) { return v.substr(0, std::min<size_t>(4, v.size())); }

engine::DateTime Today() { return TimeCont::use ? TimeCont::use->time : TimeCont::Now(); }

// Creates the food record on first use, so callers can write to it without testing the optional.
// DoorStat is const and tests the optional itself instead.
Item& Eat(GameData& d) {
  if (!d.eat) d.eat.emplace();
  return *d.eat;
}

}  // namespace

Cont* DoorEvents::cont() const { return Cont::use(); }

void DoorEvents::Configure(const nlohmann::json& fields) {
  ReadField(fields, "eats", eats);
  if (auto it = fields.find("foodIcon"); it != fields.end() && it->is_string())
    foodIcon = TextureNamed(it->get<std::string>());
  // The current path doubles as the default, so a key left out keeps the path already set.
  frontDoorPath = fields.value("frontDoor", frontDoorPath);
  neighbourDoorPath = fields.value("neighbourDoor", neighbourDoorPath);
  windowPath = fields.value("window", windowPath);
}

void DoorEvents::Awake() {
  _instance = this;
  // The handler holds its own copy of f, because it is called long after Awake and this helper
  // have ended.
  auto on = [this](const char* name, std::function<void(int)> f) {
    OnMessage(name, [f](const engine::MessageArg& a) { f(a.AsInt()); });
  };
  on("EatSelect", [this](int v) { EatSelect(v); });
  on("EatMenu", [this](int) { EatMenu(); });
  on("EatOrder", [this](int v) { EatOrder(v); });
  on("EatYes", [this](int v) { EatYes(v); });
  // EatFalse is a coroutine and must be started as one; the other food handlers run to their end
  // within the message.
  on("EatFalse", [this](int) { StartCoroutine(EatFalse()); });
  on("CheckDoorOpen", [this](int) { CheckDoorOpen(); });
  on("DoorOpen", [this](int) { DoorOpen(); });
  on("DoorKnockText", [](int) {
    if (EventsCont* e = EventsCont::use()) e->DoorKnockText();
  });
  on("OpenNeighbourDoor", [this](int) { OpenNeighbourDoor(); });
  on("Loan", [this](int) { Loan(); });
  // Both answers lead to one method; v is the zero-based offer, which NeighborLoan stores plus
  // one.
  on("LoanYes", [this](int v) { NeighborLoan(true, v); });
  on("LoanNo", [this](int v) { NeighborLoan(false, v); });
  on("GiftEveryDay", [this](int) { GiftEveryDay(); });
  on("WhatsNew", [this](int) { WhatsNew(); });
  on("WhatsNewForce", [this](int) { WhatsNewForce(); });
  on("SelectVision", [this](int) { SelectVision(); });
  on("CheckVisionEvent", [this](int) { CheckVisionEvent(); });
  on("OpenWindow", [this](int) { OpenWindow(); });
  on("CloseDoor", [](int) {
    if (EventsCont* e = EventsCont::use()) e->StartCoroutine(e->CloseDoorAfterText());
  });
  on("Spice", [this](int) { Spice(); });
  on("CoffeeShop", [this](int) { CoffeeShop(); });
  on("FixLamp", [this](int) { FixLamp(); });
  on("Hello", [this](int) { Hello(); });
  on("PlusFullness", [this](int v) { PlusFullness(v); });
  on("PlusCheerfulness", [this](int v) { PlusCheerfulness(v); });
  on("BrokenInternet", [this](int) { BrokenInternet(); });
  on("FixInternet", [this](int) { FixInternet(); });
  on("RollGift", [this](int) { RollGift(); });
  on("RemoveFood", [this](int) { RemoveFood(); });
  on("EntranceCat", [this](int) { EntranceCat(); });
  on("StartTulpa", [this](int) { StartTulpa(); });
  // The companion's story.
  on("SetTulpaType", [this](int v) {
    if (Cont* c = cont()) c->SetTulpaType(v);
  });
  on("SetTulpaStage", [this](int v) {
    if (Cont* c = cont()) c->SetTulpaStage(v);
  });
  on("DisableTulpa", [this](int) {
    if (Cont* c = cont()) c->DisableTulpa();
  });
  on("RestoreTulpaPillow", [this](int) {
    if (Cont* c = cont()) c->RestoreTulpaPillow();
  });
  on("EndTulpaJealousy", [this](int) {
    if (Cont* c = cont()) c->EndTulpaJealousy();
  });
}

void DoorEvents::Start() {
  // Each kind's object on the table shows the kind's picture unless the room gives it one.
  for (const EatClass& kind : eats) {
    engine::GameObject* obj = engine::GameObject::FindByPath(kind.obj);
    auto* sprite = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (sprite && !sprite->sprite) sprite->sprite = kind.tex;
  }
}

void DoorEvents::Update() {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
  if (!c || !gui || c->data.doorEvent == 0) return;
  // A triangle wave of 0.2 s: the knock shakes the indicator.
  const double t = std::clamp(std::fmod(engine::Time::time(), 0.2), 0.0, 0.2);
  // The value climbs from 0 to 0.1 and falls back: t = 0.05 gives 0.05, t = 0.1 gives 0.1 and t =
  // 0.15 gives 0.05 again.
  gui->knockPingPong = float(0.1 - std::abs(t - 0.1));
}

// Looks the door up on each call instead of keeping a pointer, so the result is current but may be
// null when the object or its door component is missing.
door* DoorEvents::FrontDoor() const {
  engine::GameObject* g = engine::GameObject::FindByPath(frontDoorPath);
  return g ? g->GetComponent<door>() : nullptr;
}

door* DoorEvents::NeighbourDoor() const {
  engine::GameObject* g = engine::GameObject::FindByPath(neighbourDoorPath);
  return g ? g->GetComponent<door>() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Food

void DoorEvents::EatMenu() {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
  if (!c || !gui) return;
  // The same refusal stands in EatSelect, since lOff can change while the menu is open.
  if (c->data.lOff) {
    gui->Error(426);
    return;
  }
  gui->ForceResetText();
  gui->SetText(T(67), T(kEatMenuText));
  // Every kind with its price; the answer asks about that kind before anything is paid.
  std::vector<ChildEvent> answers;
  for (size_t i = 0; i < eats.size(); ++i) {
    const EatClass& kind = eats[i];
    const std::string name = kind.nameNum != 0 ? T(kind.nameNum) : kind.name;
    const std::string sp = Localization::Space();
    // The kind's index in eats travels as the button's number and comes back as the argument of
    // EatSelect, so the order of eats must not change while the menu is shown.
    ChildEvent a =
        gui->CreateButton(name + " (" + std::to_string(kind.price) + sp + T(234) + ")", 0, "EatSelect", int(i));
    // A positive cPurchase is taken off the money first, a negative one counts as 0. With money
    // 100, cPurchase 30 and price 80, 70 is left and the row turns grey. This sets only the
    // colour; Purchase in EatYes decides the payment.
    if (c->data.money - std::max(c->cPurchase, 0) < kind.price) a.color = {0.5f, 0.5f, 0.5f, 1};
    answers.push_back(std::move(a));
  }
  if (!gui->defaultOption.empty()) answers.push_back(gui->defaultOption[0]);
  gui->SetOption(std::move(answers));
  // One answer a row, the window tall enough for all of them.
  gui->bigOptionButton = true;
  // Three kinds give 7; an empty list would give 4 and is raised to 5.
  gui->windowSize = std::max(5, int(eats.size()) + 4);
  gui->backButton = true;
}

// With no meal on the table this opens the order for kind v. With one there, v is ignored and the
// question is about the meal in cEat, asked only while the player's cAction is 2.
void DoorEvents::EatSelect(int v) {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
  if (!c || !gui) return;
  Item& food = Eat(c->data);
  if (!food.s) {
    if (c->data.lOff)
      gui->Error(426);
    else
      EatOrder(v);
  } else if (c->player && c->player->cAction == 2) {
    EatEvent(c->data.cEat, 82);
  }
}

void DoorEvents::EatOrder(int n) {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
  if (!c || !gui) return;
  Item& food = Eat(c->data);
  // Only here does n matter: with nothing ordered it is the kind on offer. Once an order exists
  // the method shows its state, which is why EatYes can pass 0.
  if (!food.o) {
    EatEvent(n, 129);
    return;
  }
  // An order with no time left is still an order until DoorRoutine hands it over, so it gets the
  // other text and no timer or extra button.
  const bool running = food.t > 0;
  const std::string body =
      running ? T(68) + NL() + T(111) + Localization::Space() + DoorTimer(food.t) : FormatText(T(69), {T(97)});
  gui->SetText(T(67), body);
  if (running) {
    gui->windowSize = 5;
    std::vector<ChildEvent> answers;
    answers.push_back(gui->CreateButton(T(gui->SkipPointsVsAdTextMapper(188)), 0, "ShowAd", 14));
    if (!gui->defaultOption.empty()) answers.push_back(gui->defaultOption[0]);
    gui->SetOption(std::move(answers));
  }
  gui->backButton = true;
}

// Asks a yes-or-no question by rewriting the first action event in place. tNum picks the wording:
// 129 to order, 82 to eat. An index outside eats asks nothing.
void DoorEvents::EatEvent(int v, int tNum) {
  TextWindow* gui = TextWindow::Get();
  if (!gui || gui->actionEvents.empty() || v < 0 || size_t(v) >= eats.size()) return;
  gui->ForceResetText();
  const EatClass& kind = eats[size_t(v)];
  std::string name = kind.nameNum != 0 ? T(kind.nameNum) : kind.name;
  // The eating question uses only the first word. A name without a space stays whole, because find
  // then returns npos and substr takes everything.
  if (tNum == 82) name = name.substr(0, name.find(' '));
  MainEvent& e = gui->actionEvents[0].event;
  e.name = name;
  // The number is cleared because a nonzero one would stand for a localized name and compete with
  // the text just set.
  e.nameNum = 0;
  e.text = (kind.aboutNum != 0 ? T(kind.aboutNum) : std::string()) + NL() + T(tNum) + "?";
  e.textNum = 0;
  // The first answer carries the kind's index, so the choice travels with the answer and is not
  // stored before it is given.
  if (!e.answer.empty()) e.answer[0].messageNum = v;
  e.backButton = true;
  e.Start();
}

// One "yes" serves both questions: with a meal on the table it means eat, otherwise it means pay
// for kind v. The food.s test must therefore come first.
void DoorEvents::EatYes(int v) {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
  if (!c) return;
  Item& food = Eat(c->data);
  if (food.s) {
    // The meal is already being eaten: a second "yes" adds nothing.
    if (c->player && c->player->EatStat()) return;
    const int kind = c->data.cEat;
    // The third state is the mood; a save without it counts as 0.
    const double mood = c->data.states && c->data.states->size() > 2 ? (*c->data.states)[2] : 0;
    const int percent = c->Percent(mood);
    // Plain food is no comfort to a sad character.
    if ((kind == 0 && percent <= 25) || (kind == 1 && percent <= 10)) {
      c->KilledAction(2);
      return;
    }
    if (gui) gui->StartCoroutine(gui->ResetText(false));
    if (DailyTaskManager* tasks = DailyTaskManager::use) {
      // Reported twice, once under 0 for a meal of whatever kind and once under the kind plus one,
      // so that kind 0 reports as 1 and does not clash with the general entry.
      tasks->GetCallback(TaskType::UseEat, 0, 1);
      tasks->GetCallback(TaskType::UseEat, kind + 1, 1);
    }
    // The meal leaves the table at once; the plate is cleared a second later.
    HideFood();
    // The wrapping goes into the bin.
    if (kind >= 0 && size_t(kind) < eats.size()) c->TrashPlus(eats[size_t(kind)].trash);
    // food.s stays true for that second, which is why the EatStat test above has to stop a
    // repeated answer.
    StartCoroutine(EatFalse());
    if (c->player) c->player->StartCoroutine(c->player->Eat());
    return;
  }
  // Only one delivery at a time: a second tap of the answer pays nothing.
  if (food.o) {
    EatOrder(0);
    return;
  }
  if (v < 0 || size_t(v) >= eats.size()) return;
  // The order is written only after the purchase succeeds, so a refused payment leaves no trace.
  // The closing call finds food.o set and shows the delivery state instead of asking again.
  if (c->Purchase(eats[size_t(v)].price)) {
    food.o = true;
    food.t = eats[size_t(v)].delivery;
    c->data.cEat = v;
    EatOrder(0);
  }
}

engine::Routine DoorEvents::EatFalse() {
  co_await engine::Seconds(1);
  // The controller is fetched after the wait, as it may have gone in the meantime.
  if (Cont* c = cont()) Eat(c->data).s = false;
}

void DoorEvents::HideFood() {
  for (const EatClass& kind : eats)
    if (engine::GameObject* obj = engine::GameObject::FindByPath(kind.obj)) obj->SetActive(false);
}

// Shows the object of the kind in cEat and hides the others, so cEat must be set before the call.
// An index outside the list hides them all.
void DoorEvents::ShowBag() {
  Cont* c = cont();
  if (!c) return;
  const int kind = c->data.cEat;
  for (size_t i = 0; i < eats.size(); ++i)
    if (engine::GameObject* obj = engine::GameObject::FindByPath(eats[i].obj)) obj->SetActive(int(i) == kind);
}

// ---------------------------------------------------------------------------------------
// The front door

bool DoorEvents::DoorStat(bool open) const {
  // With open false this tells whether anything is on its way, with open true whether something
  // can be handed over now. Food with 40 seconds left gives true for the first and false for the
  // second; a waiting visitor counts for both. Outside room 0 the answer is false.
  Cont* c = cont();
  if (!c || c->cRoom != 0) return false;
  const GameData& d = c->data;
  if (d.eat && d.eat->o && (!open || d.eat->t <= 0)) return true;
  if (c->CurrentOrder.o && (!open || c->CurrentOrder.t <= 0)) return true;
  if (d.doorEvent != 0) return true;
  return d.loan && d.loan->num != 0 && (!open || c->loanEnd);
}

void DoorEvents::CheckDoorOpen() { DoorOpen(); }

void DoorEvents::DoorOpen() {
  door* front = FrontDoor();
  // A door that is already open has been handled: a second opening hands over nothing.
  if (front && front->IsOpen()) return;
  StartCoroutine(DoorRoutine());
}

engine::Routine DoorEvents::DoorRoutine() {
  Cont* c = cont();
  if (!c) co_return;
  GameData& d = c->data;
  // 1.
  if (door* front = FrontDoor()) front->Open();
  // 2. Shop deliveries.
  c->DeliverOrders();
  // 3. The visitor comes in.
  if (d.doorEvent != 0) {
    c->doorTimer = 0;
    // Copied because doorEvent is cleared at the end of the frame, while cEvent goes on naming the
    // visitor's event.
    d.cEvent = d.doorEvent;
    if (EventsCont* events = EventsCont::use())
      if (MainEventWithConditions* e = events->EventByNum(d.doorEvent)) e->Start();
    StartCoroutine(ClearDoorEventAtEndOfFrame());
  }
  // 4. The neighbour repays.
  if (c->loanEnd && d.loan && d.loan->num != 0) {
    EventsCont* events = EventsCont::use();
    // The loan's number counts from one, with 0 for no loan, so offer 0 is stored as 1.
    const size_t offer = size_t(d.loan->num - 1);
    // A negative price pays money in: a win of 500 is passed as -500.
    if (events && offer < events->loans.size()) c->Purchase(-events->loans[offer].win);
    d.loan->num = 0;
    c->loanEnd = false;
  }
  // 5. The food is brought in.
  const bool food = d.eat && d.eat->o && d.eat->t <= 0 && !foodArriving_;
  // Taken before the first wait, because doorEvent will be cleared by the time the door is due to
  // close. cEvent covers an event that is already running.
  const bool visitor = d.doorEvent != 0 || d.cEvent != 0;
  if (food) foodArriving_ = true;
  if (food) {
    co_await engine::Seconds(1);
    Item& eat = Eat(c->data);
    eat.s = true;
    // Leaving the ordered state and entering the served state happen together, so EatSelect goes
    // straight from showing the delivery to offering the meal.
    eat.o = false;
    foodArriving_ = false;
    ShowBag();
    // Food alone keeps the door open 1 + 1 = 2 seconds, as long as an opening with neither food
    // nor visitor.
    if (!visitor) co_await engine::Seconds(1);
  } else if (!visitor) {
    co_await engine::Seconds(2);
  }
  // 6. A visitor keeps the door open until the event ends.
  if (!visitor)
    if (door* front = FrontDoor()) front->Close();
}

// Keeps doorEvent set through the rest of the frame in which the door opened, since Update and
// DoorStat read it too.
engine::Routine DoorEvents::ClearDoorEventAtEndOfFrame() {
  co_await engine::EndOfFrame();
  if (Cont* c = cont()) c->data.doorEvent = 0;
}

void DoorEvents::OpenNeighbourDoor() {
  door* neighbour = NeighbourDoor();
  if (!neighbour) return;
  // Stops a second click from starting another conversation; NeighbourRoutine makes the door
  // clickable again when it closes it.
  neighbour->clickable = false;
  neighbour->Open();
  StartCoroutine(NeighbourRoutine());
}

engine::Routine DoorEvents::NeighbourRoutine() {
  co_await engine::Seconds(0.5f);
  door* neighbour = NeighbourDoor();
  Cont* c = cont();
  if (!neighbour || !c) co_return;
  // The player is sent to a point 1.5 units short of the door along x, not into the door itself.
  if (c->player) c->player->Go(neighbour->transform().position() - glm::vec3(1.5f, 0, 0), neighbour->gameObject());
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetCallback(TaskType::NeighborDoor, 0, 1);
  Log::Info("NeighborDoor");
  // The neighbour's door shuts behind the conversation.
  while (TextWindow* gui = TextWindow::Get()) {
    if (gui->helpText[0].empty()) break;
    co_await engine::NextFrame();
  }
  // Looked up again, as the conversation may have lasted many frames and the earlier pointer may
  // no longer hold.
  if ((neighbour = NeighbourDoor())) {
    neighbour->Close();
    neighbour->clickable = true;
  }
}

// ---------------------------------------------------------------------------------------
// Loans

void DoorEvents::NeighborLoan(bool stat, int num) {
  Cont* c = cont();
  EventsCont* events = EventsCont::use();
  if (!c || !events) return;
  GameData& d = c->data;
  // Cleared for both answers, so a refused visitor does not go on knocking.
  d.doorEvent = 0;
  if (stat && num >= 0 && size_t(num) < events->loans.size()) {
    const LoanOption& offer = events->loans[size_t(num)];
    // The answer pays the loan after this message: without the money there is nothing to
    // lend, and a loan not paid for must not be repaid.
    if (d.money - std::max(c->cPurchase, 0) < offer.money) {
      Log::Warning("Not enough money to lend " + std::to_string(offer.money));
    } else {
      if (num == 0 && d.events && d.events->size() > 2) (*d.events)[2] = 0;
      if (!d.loan) d.loan.emplace();
      d.loan->num = num + 1;
      d.loan->t = offer.t;
      // Resets the mark of an earlier loan; left set, it would let DoorRoutine repay the new loan
      // at the next opening.
      c->loanEnd = false;
    }
  }
  events->FullEnd(true);
}

void DoorEvents::Loan() {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
  EventsCont* events = EventsCont::use();
  if (!c || !events) return;
  GameData& d = c->data;
  if (!d.loan || d.loan->num == 0) return;
  std::string body;
  if (d.loan->t > 0) {
    body = FormatText(T(75), {DoorTimer(d.loan->t)}) + NL();
  } else {
    // loanEnd makes the draw happen once. Later calls skip it and show the repayment text until
    // DoorRoutine has paid and cleared the loan.
    if (!c->loanEnd) {
      c->loanEnd = true;
      d.loan->t = 0;
      const int a = engine::Engine::Get().random().Range(0, 100);
      const size_t offer = size_t(d.loan->num - 1);
      // An offer no longer in the list gets a coefficient of 0 instead of reading past the end.
      const float coof = offer < events->loans.size() ? events->loans[offer].coof : 0;
      if (!LoanRepaid(coof, a)) {
        body = T(76) + NL() + T(d.loan->num == 1 ? 77 : 78);
        // Zeroing the number ends the loan without payment and also makes the test below fail, so
        // the bad news is not overwritten.
        d.loan->num = 0;
        c->loanEnd = false;
      }
    }
    if (d.loan->num != 0) body = T(79) + NL() + FormatText(T(69), {""});
    d.lastEventDay = engine::DayOfYear(Today());
    d.lastEventTime = 0;
  }
  if (gui)
    gui->SetTextInOrder([body] {
      if (TextWindow* g = TextWindow::Get()) g->SetText(T(74), body);
    });
}

// ---------------------------------------------------------------------------------------
// Greetings

void DoorEvents::Greet() {
  GiftEveryDay();
  if (T(126).empty()) return;
  engine::SettingsStore& settings = engine::Engine::Get().settings();
  const std::string running = engine::Application::version();
  const bool stored = settings.HasKey("version");
  // Only a change in the first four characters brings up the news. On a first start nothing is
  // stored, so there is no news, but the version is still written below. When text 126 is empty,
  // the return above leaves the stored version as it was.
  if (stored && FirstFour(settings.GetString("version", "")) != FirstFour(running)) WhatsNew();
  if (!stored || settings.GetString("version", "") != running) settings.SetString("version", running);
}

void DoorEvents::GiftEveryDay() {
  if (!TimeCont::use) return;
  GiftEveryDay(TimeCont::use->time, TimeCont::use->oldTime);
}

void DoorEvents::GiftEveryDay(engine::DateTime today, engine::DateTime previous) {
  Cont* c = cont();
  if (!c) return;
  const int day = engine::DayOfYear(today), before = engine::DayOfYear(previous);
  // Day numbers are compared, not hours, so further calls on the same day give nothing.
  if (day == before) return;
  if (DailyTaskManager* tasks = DailyTaskManager::use) tasks->GetNewTask();
  GameData& d = c->data;
  // Only the very next day continues the run: 42 after 41 earns a gift, 44 after 41 sets the count
  // to 0 and gives none, so the following day starts at 1.
  if (day != before + 1) {
    d.giftNum = 0;
    return;
  }
  // Runs from 1 to 10 and then starts over: 9 gives 10, 10 gives 1.
  d.giftNum = d.giftNum >= 10 ? 1 : d.giftNum + 1;
  const int gift = GiftAmount(d.giftNum);
  const std::string title = T(201) + ": " + std::to_string(d.giftNum);
  std::string body = T(202) + NL();
  // Days 3, 6 and 9 add one nootrop to the money; the other days show text 204 instead.
  const bool third = d.giftNum % 3 == 0;
  if (third) {
    body += T(205) + NL();
    d.nootrop += 1;
  }
  body += FormatText(T(203), {std::to_string(gift), Localization::CurrencySymbol()});
  if (!third) body += NL() + T(204);
  if (TextWindow* gui = TextWindow::Get())
    gui->SetTextInOrder([title, body] {
      if (TextWindow* g = TextWindow::Get()) g->SetText(title, body);
    });
  // The money is credited at once, whether or not there is a window to show the message.
  c->Purchase(-gift);
}

void DoorEvents::WhatsNew() {
  if (TextWindow* gui = TextWindow::Get())
    gui->SetTextInOrder([] {
      // The object is looked up when the message's turn comes, so the waiting callback holds no
      // pointer that could go stale.
      if (DoorEvents* d = DoorEvents::use()) d->WhatsNewForce();
    });
}

void DoorEvents::WhatsNewForce() {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  gui->ForceResetText();
  gui->SetText(T(125) + Localization::Space() + FirstFour(engine::Application::version()) + ":",
               FormatText(T(126), {NL()}));
  std::vector<ChildEvent> answers;
  // Borrows the third answer of the second action event; the sizes are tested first, so content
  // without it just leaves that button out.
  if (gui->actionEvents.size() > 1 && gui->actionEvents[1].event.answer.size() > 2)
    answers.push_back(gui->actionEvents[1].event.answer[2]);
  if (!gui->defaultOption.empty()) answers.push_back(gui->defaultOption[0]);
  gui->SetOption(std::move(answers));
  gui->windowSize = 8;
}

// ---------------------------------------------------------------------------------------
// The holographic computer

void DoorEvents::SelectVision() {
  Cont* c = cont();
  if (!c || !c->data.shop || c->data.shop->size() <= 2) return;
  ShopSave& group = (*c->data.shop)[2];
  // The mark is set even when the item is already in use, because the return below would otherwise
  // skip it.
  if (group.items && group.items->size() > 3 && !(*group.items)[3].s) (*group.items)[3].s = true;
  // Already in use means nothing to change, so neither the save nor the update of the answer is
  // repeated.
  if (group.cUse == 4) return;
  group.cUse = 4;
  // The computer takes up its new look when the computer's screens exist.
  c->Save();
  CheckVisionEvent();
}

// Sets the first answer of action event 31 from the saved choice: grey with text 906 while the
// item is in use, white with 905 otherwise. Both cases are written each time, so the answer also
// turns back when another item is chosen.
void DoorEvents::CheckVisionEvent() {
  Cont* c = cont();
  TextWindow* gui = TextWindow::Get();
  if (!c || !gui || gui->actionEvents.size() <= 31 || gui->actionEvents[31].event.answer.empty()) return;
  const bool inUse = c->data.shop && c->data.shop->size() > 2 && (*c->data.shop)[2].cUse == 4;
  ChildEvent& answer = gui->actionEvents[31].event.answer[0];
  answer.color = inUse ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
  answer.nameNum = inUse ? 906 : 905;
}

// ---------------------------------------------------------------------------------------
// Named handlers

void DoorEvents::OpenWindow() { StartCoroutine(OpenWindowRoutine()); }

engine::Routine DoorEvents::OpenWindowRoutine() {
  if (TextWindow* gui = TextWindow::Get()) gui->StartCoroutine(gui->ResetText(false));
  // Gives the closing text one frame before the window object is clicked.
  co_await engine::NextFrame();
  engine::GameObject* window = engine::GameObject::FindByPath(windowPath);
  if (!window) co_return;
  window->SendMessage("Click", 0, false);
  // Waits for the menu to open, for 600 frames at most, so a menu that stays shut cannot hold the
  // routine for good. "Window" is sent in either case.
  for (int frames = 0; frames < 600; ++frames) {
    auto* menu = window->GetComponent<ActionMenu>();
    if (!menu || menu->MenuStat()) break;
    co_await engine::NextFrame();
  }
  window->SendMessage("Window", 0, false);
  EventsCont* events = EventsCont::use();
  TextWindow* gui = TextWindow::Get();
  // The cast turns a negative cEvent into a huge number, so this one comparison rejects both ends
  // of the range.
  if (events && gui && size_t(events->cEvent) < events->cEvents.size()) {
    const MainEventWithConditions& e = events->cEvents[size_t(events->cEvent)];
    gui->SetText(e.nameNum != 0 ? T(e.nameNum) : e.name, T(149));
  }
}

void DoorEvents::Spice() {
  if (Cont* c = cont()) c->data.spice = true;
}

void DoorEvents::CoffeeShop() {
  // The machine itself is placed by the room's special objects when they exist.
  if (Cont* c = cont()) c->data.coffeeMachine = true;
}

// The handyman fixes the swinging ceiling lamp: it hangs still.
void DoorEvents::FixLamp() {
  // Does nothing when the lamp or an animator beneath it is missing.
  if (engine::GameObject* lamp = engine::GameObject::FindByPath(swingingLampPath))
    if (auto* anim = lamp->GetComponentInChildren<engine::Animator>()) anim->Play("fixlamp");
}

void DoorEvents::Hello() {
  Cont* c = cont();
  EventsCont* events = EventsCont::use();
  if (!c || !events) return;
  // Puts the saved name into the title of event 27. The number is cleared so that this text is
  // used instead of a localized title; it has to run before the event is shown.
  if (MainEventWithConditions* e = events->EventByNum(27)) {
    e->name = FormatText(T(277), {c->data.name});
    e->nameNum = 0;
  }
}

void DoorEvents::PlusFullness(int v) {
  // State 0 is fullness and state 1, used below, is cheerfulness; both follow the order of the
  // states list, whose entry 2 EatYes reads as mood.
  if (Cont* c = cont(); c && c->player) c->player->PlusStates(0, v);
}

void DoorEvents::PlusCheerfulness(int v) {
  if (Cont* c = cont(); c && c->player) c->player->PlusStates(1, v);
}

void DoorEvents::BrokenInternet() {
  Cont* c = cont();
  if (!c) return;
  // The current action is stopped before the fault is set, and the save follows at once so that a
  // restart does not undo it.
  c->StopAction();
  c->data.brokenInternet = 300;
  c->Save();
}

void DoorEvents::FixInternet() {
  Cont* c = cont();
  if (!c) return;
  c->data.brokenInternet = 0;
  c->Save();
}

void DoorEvents::RollGift() {
  Cont* c = cont();
  if (!c) return;
  // Puts kind 2 on the table with no order or payment. cEat is set before ShowBag, which reads it
  // to choose the object.
  Eat(c->data).s = true;
  c->data.cEat = 2;
  ShowBag();
}

void DoorEvents::RemoveFood() {
  Cont* c = cont();
  if (!c) return;
  Eat(c->data).s = false;
  // The kind is read before cEat is reset, or the wrong object would be hidden. Unlike EatFalse
  // this clears the meal without a delay.
  const int kind = c->data.cEat;
  if (kind >= 0 && size_t(kind) < eats.size())
    if (engine::GameObject* obj = engine::GameObject::FindByPath(eats[size_t(kind)].obj)) obj->SetActive(false);
  c->data.cEat = 0;
}

void DoorEvents::EntranceCat() {
  // The cat at the entrance wears the first pet's third skin once pet skins are loaded.
  Log::Info("EntranceCat");
}

void DoorEvents::StartTulpa() {
  if (Cont* c = cont()) c->StartTulpa();
}

}  // namespace quillow
