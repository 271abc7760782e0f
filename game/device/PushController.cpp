/*
 * Decides which reminders the player gets and when, and how the reminder switches look in the
 * menu. InitPushService fetches the service; afterwards messages flip the switches, and looks_ is
 * refreshed and passed to MenuChanged. SetPushes turns the state of the game into a list of texts,
 * each with a time in seconds from now, and hands it over. The send flag holds back a second list
 * from a service that cannot replace the first, until ClearPush lowers it.
 */
#include "game/device/PushController.h"

#include "engine/Log.h"
#include "game/content/SaveConditions.h"
#include "game/controller/Cont.h"
#include "game/device/DesktopPushService.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/online/PlatformServices.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {

constexpr int kLearning = 8;         // the character's activity while learning at the computer
constexpr size_t kAquarium = 4;      // shop group of the aquarium
constexpr size_t kPlant = 12;        // shop group of the plant
constexpr int kRemindersOff = 4440;  // "reminders are off on this computer"
constexpr int kRemindersTitle = 3001;

// The shop group's first item is owned and the group is in use.
bool OwnedAndInUse(const GameData& d, size_t group) {
  // A group missing from the save counts as not owned, so it brings no reminders.
  const ShopSave* g = save::ShopGroup(d, int(group));
  return g && save::ItemOwned(*g, 0) && g->cUse == 0;
}

// A nameNum of 0 means there is no numbered text, and the plain name is used.
std::string Name(const ClassWithNameNum& v) { return v.nameNum != 0 ? T(v.nameNum) : v.name; }

// "Apple pie" gives "Apple"; without a space, find returns npos and the whole text is kept.
std::string FirstWord(const std::string& v) { return v.substr(0, v.find(' ')); }

}  // namespace

void PushController::Awake() {
  OnMessage("PushSettings", [this](const engine::MessageArg&) { UpdateButtonState(); });
  OnMessage("ChangeLocalPush", [this](const engine::MessageArg&) { ChangeLocalPush(); });
  OnMessage("ChangeTelegramPush", [this](const engine::MessageArg&) { ChangeTelegramPush(); });
  OnMessage("PushRegister", [this](const engine::MessageArg&) { PushRegister(); });
}

void PushController::InitPushService() {
  // 1.
  c = Cont::use();
  pushService = PlatformServices::PushService();
  // The handler has to be in place before the ClearPush below: that call may be the first to look
  // for the user's timers, and their absence is announced only once.
  if (auto* desktop = dynamic_cast<DesktopPushService*>(pushService))
    desktop->TimersMissing = [] {
      if (Cont* cont = Cont::use()) cont->ShowMessage(kRemindersTitle, kRemindersOff);
    };
  // 2.
  if (pushService && pushService->Stat()) ClearPush();
  // 3.
  auto* local = pushService ? pushService->As<IPushServiceLocal>() : nullptr;
  auto* telegram = pushService ? pushService->As<IPushServiceWithTelegram>() : nullptr;
  const bool telegramAvailable = telegram && telegram->IsTelegramPushAvailable();
  // A Telegram side that exists but is not available counts as absent, so the entry is hidden when
  // it would lead to no usable switch.
  looks_.entryHidden = !local && !telegramAvailable;
  looks_.localHidden = !local;
  looks_.telegramHidden = !telegramAvailable;
  // 4.
  UpdateButtonState();
}

void PushController::UpdateButtonState() {
  auto* local = pushService ? pushService->As<IPushServiceLocal>() : nullptr;
  auto* telegram = pushService ? pushService->As<IPushServiceWithTelegram>() : nullptr;
  looks_.localColor = local && local->IsLocalPushEnabled() ? 1 : 0;
  looks_.telegramColor = telegram && telegram->HasTelegramPushEnabled() ? 1 : 0;
  looks_.entryColor = Stat() ? 1 : 0;
  if (MenuChanged) MenuChanged(looks_);
}

void PushController::ClearPush() {
  if (pushService) pushService->ClearPush();
  send = false;
}

void PushController::ChangeLocalPush() {
  auto* local = pushService ? pushService->As<IPushServiceLocal>() : nullptr;
  if (local) {
    // Read before the setter changes it, because the old state also chooses the branch below.
    const bool wasOn = local->IsLocalPushEnabled();
    local->SetLocalPushEnabled(!wasOn);
    if (wasOn)
      ClearPush();
    else
      PushRegister();
  } else {
    ClearPush();
  }
  UpdateButtonState();
}

void PushController::ChangeTelegramPush() {
  auto* telegram = pushService ? pushService->As<IPushServiceWithTelegram>() : nullptr;
  if (!telegram) return;
  // The menu is refreshed when the service reports back. The callback asks for the current
  // controller instead of capturing this one, so it keeps no pointer to it.
  telegram->SetTelegramPushEnabled(!telegram->HasTelegramPushEnabled(), [] {
    if (PushController* p = PushController::use()) p->UpdateButtonState();
  });
}

void PushController::PushRegister() { StartCoroutine(RequestAuthorization()); }

engine::Routine PushController::RequestAuthorization() {
  if (pushService) {
    co_await pushService->RequestAuthorization([](bool granted) {
      PushController* p = PushController::use();
      // A grant needs no action, since the switch is already on when the player has just turned it
      // on. A refusal turns it off again, and the refresh at the end of the routine shows that.
      if (granted || !p || !p->pushService) return;
      if (auto* local = p->pushService->As<IPushServiceLocal>()) local->SetLocalPushEnabled(false);
    });
  } else {
    co_await engine::NextFrame();
  }
  UpdateButtonState();
}

// The fish that runs out first sets the time: values of 500, 300 and 800 give 300. Without
// aquarium data the answer is 0.
double PushController::FishLastTime() const {
  double f = 0;
  if (c && c->data.aquaData)
    for (double v : *c->data.aquaData)
      if (f == 0 || v < f) f = v;
  return f;
}

void PushController::SetPushes() {
  // 1.
  if (!pushService || !pushService->Stat() || (send && pushService->SendType() == PushSendType::NonReplaceble)) return;
  if (!c) c = Cont::use();
  if (!c) return;
  // 2. A frozen game has one reminder, and it may come again.
  if (c->data.fr) {
    // This path leaves send as it was, so the same reminder can be handed over at the next call
    // too.
    pushService->SetPushes({{kTwoWeeks, T(910)}});
    return;
  }
  // 3-12.
  std::vector<Push> pushList = BuildPushes();
  // 13.
  engine::Log::Info("Reminders handed over: " + std::to_string(pushList.size()));
  pushService->SetPushes(pushList);
  // Set after the full list has gone out; from here on a non-replaceable service gets nothing more
  // until ClearPush.
  send = true;
}

// Needs c to be set, which SetPushes checks first. Reminders are added by kind, not in order of
// time.
std::vector<Push> PushController::BuildPushes() const {
  const GameData& d = c->data;
  const Player* player = c->player;
  Localization* loc = Localization::use();
  std::vector<Push> pushList;
  // Times are cut to whole seconds, so 59.9 becomes 59.
  auto add = [&](double t, std::string text) { pushList.push_back({int(t), std::move(text)}); };

  // 3.
  const double R = c->PlayerLastTime(true);
  // 4. A knock at the door fills the needs that rise: each says when it is full.
  if (d.doorEvent > 0 && d.coof && d.states) {
    const double limit = c->CurrentDiff().limit;
    for (size_t i = 0; i < d.coof->size() && i < d.states->size(); ++i) {
      const double coof = (*d.coof)[i];
      // A negative rate means the need is rising. The third need is left out whatever its rate.
      if (i == 2 || coof >= 0) continue;
      // The room left divided by the speed of the rise: with a limit of 100, a state of 40 and a
      // rate of -0.5 this is 60 / 0.5 = 120 seconds.
      const double t = (limit - (*d.states)[i]) / -coof;
      if (int(t) <= 0) continue;
      const std::string name = player && i < player->states.size() ? Name(player->states[i]) : "";
      add(t, name + ": " + T(25));
    }
  }
  // 5.
  const double F = FishLastTime();
  const bool aquarium = OwnedAndInUse(d, kAquarium);
  const bool plant = OwnedAndInUse(d, kPlant);
  // Each mark is a warning that many seconds ahead of an end: with R at 10000, a mark of 3600
  // gives a reminder after 6400 seconds. An end nearer than the mark gets none.
  for (const int m : kMarks) {
    // 5.1
    if (R > m)
      add(R - m, FormatText(T(218), {loc ? loc->TextTimer(float(m), false) : std::to_string(m)}) + " " + T(414));
    // 5.2
    if (m < F && aquarium) add(F - m, c->OtherStat(true, m, T(494), false, false));
    // 5.3 The pets; one the character is playing with eats twice as fast.
    for (size_t v = 0; v < 2; ++v) {
      if (!d.a || v >= d.a->size() || !d.aTimes || v >= d.aTimes->size()) continue;
      const AnimalClass& pet = (*d.a)[v];
      const double A = (*d.aTimes)[v];
      if (!pet.s || pet.h || A <= m) continue;
      // player->animal counts from 1, so 1 is the pet at index 0, and 0 matches neither pet.
      const bool busy = player && player->animal == int(v) + 1;
      // With A at 2000 and a mark of 600, an idle pet gives 1400 and a busy one 1000 - 600 = 400.
      // With A at 1000 the busy result is -100, which the next check drops.
      const double t = busy ? A / 2 - m : A - m;
      // Half of the food may already be less than the mark: that moment is past.
      if (int(t) <= 0) continue;
      add(t, c->OtherStat(true, m, T(495 + int(v)), busy, false));
    }
    // 5.4
    if (d.plantData && d.plantData->size() > 1 && (*d.plantData)[0] > m && plant)
      add((*d.plantData)[0] - m, c->OtherStat(true, m, T(690), false, false));
  }
  // 6. No need falls: the character never runs out.
  if (R > 0) add(R, T(101));
  // 7.
  if (d.eat && d.eat->o && d.eat->t > 0 && d.eat->t < R) {
    DoorEvents* doors = DoorEvents::use();
    std::string food;
    if (doors && d.cEat >= 0 && size_t(d.cEat) < doors->eats.size()) food = Name(doors->eats[size_t(d.cEat)]);
    add(d.eat->t, FormatText(T(108), {FirstWord(food)}));
  }
  // 8.
  if (d.shop)
    for (size_t g = 0; g < d.shop->size(); ++g) {
      const auto& items = (*d.shop)[g].items;
      if (!items) continue;
      for (size_t i = 0; i < items->size(); ++i) {
        const Item& item = (*items)[i];
        // As with the food above, only a time before R earns a reminder: with R at 3600, an item
        // due in 1800 seconds is announced and one due in 4000 is not.
        if (!item.o || item.t <= 0 || item.t >= R) continue;
        std::string name;
        if (c->pc && g < c->pc->item.size() && i < c->pc->item[g].item.size()) {
          const ShopItem& entry = c->pc->item[g].item[i];
          name = entry.nameNum != 0 ? T(entry.nameNum) : entry.name;
        }
        add(item.t, FormatText(T(108), {name}));
      }
    }
  // 9.
  if (d.speedTime > 0) add(d.speedTime, T(225));
  // 10. Handed over as computed, even when the stage is already over.
  if (d.action == kLearning && d.wl) {
    // A negative stage number is raised to 0 before it becomes an unsigned index, where it would
    // otherwise turn into a huge value. A stage past the end of the list has length 0.
    const size_t stage = size_t(std::max(d.wl->n, 0));
    const double length = stage < c->workStages.size() ? c->workStages[stage] : 0;
    add(length - d.speedTime - d.wl->t, FormatText(T(370), {PC::FactorText(c->GetWorkEarning(1))}));
  }
  // 11.
  if (d.doorEvent > 0) add(10, T(371));
  // 12.
  add(kTwoWeeks, T(909));
  // The two-week reminder is added without a condition, so the list is never empty.
  return pushList;
}

}  // namespace quillow
