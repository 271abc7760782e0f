// The controller's side of the character's actions: the coin interval, the speed-up with
// nootropic pills, the automatic activity and stopping what the character does.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/data/MoneyMath.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

// Keeps the money and pill side of the character's actions. The handlers registered here change
// the shared save data (coins, pills, speed-up seconds, automatic mode) and answer through the
// TextWindow, which may be absent, so it is tested before use. A pill goes either to a speed-up,
// run as a coroutine that ends by awaiting Sync, or to a waiting order.
void Cont::RegisterActionMessages() {
  OnMessage("UseNootrop", [this](const engine::MessageArg&) { UseNootrop(); });
  OnMessage("SpeedInfo", [this](const engine::MessageArg& a) { SpeedInfo(a.AsInt()); });
  OnMessage("NootropSkipDay", [this](const engine::MessageArg&) { NootropSkipDay(); });
  OnMessage("AutoMode", [this](const engine::MessageArg&) { AutoMode(); });
  OnMessage("StopAction", [this](const engine::MessageArg&) { StopAction(); });
}

// Earnings fall linearly with v plus the saved stage, which counts as 0 without a record. With
// earning 10, learMin 0.5, v 1 and stage 2 the result is 10 - 0.5 * 3 = 8.5.
float Cont::GetWorkEarning(int v) const {
  const DiffLevel& level = CurrentDiff();
  const int stage = data.wl ? data.wl->n : 0;
  return level.earning - level.learMin * float(v + stage);
}

void Cont::PlusMoney() {
  data.money = AddMoney(data.money, 1);
  if (TextWindow* gui = TextWindow::Get()) gui->plusRub = 1;
}

void Cont::StopAction() {
  if (!player) return;
  player->DisableAction();
  // cAction is read after DisableAction, so this call and the desk check work with whatever value
  // that call leaves.
  player->Anim(player->cAction, 0);
  // At the desk the screen goes back to its idle picture.
  if (player->cAction == 2 && pc) pc->ResetScreen();
}

void Cont::UseNootrop() { StartCoroutine(UseNootropRoutine()); }

engine::Routine Cont::UseNootropRoutine() {
  if (!player || player->dead) co_return;
  TextWindow* gui = TextWindow::Get();
  if (gui) gui->ForceResetText();
  // A running speed-up only shows its remaining time: no pill is spent and periods never stack.
  if (data.speedTime > 0) {
    SpeedInfo(186);
    co_return;
  }
  if (data.nootrop <= 0) {
    SpeedInfo(185);
    co_return;
  }
  data.nootrop -= 1;
  data.speedTime += 86400;
  if (DailyTaskManager* tasks = DailyTaskManager::use) {
    tasks->GetCallback(TaskType::UseSpeed, 0, 1);
    tasks->GetCallback(TaskType::UseSpeed, 2, 1);
  }
  player->PlusStates(1, 25);
  // Must follow the change of speedTime, because the text prints the time left from it.
  SpeedInfo(178);
  if (gui) gui->helpText[1] += nl + FormatText(Localization::GetText(192), {Localization::GetText(15), "25%"});
  co_await engine::Seconds(1);
  co_await Sync(0);
}

void Cont::SpeedInfo(int v) {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  std::string body = Localization::GetText(v);
  // Text 185 answers a lack of pills, so it gets no timer line.
  if (v != 185) {
    Localization* loc = Localization::use();
    body +=
        nl + Localization::GetText(227) + Localization::Space() + (loc ? loc->TextTimer(data.speedTime, false) : "");
  }
  gui->SetText(Localization::GetText(177), body);
}

void Cont::AppendToShownText(const std::string& more) {
  if (TextWindow* gui = TextWindow::Get()) gui->helpText[1] += more;
}

void Cont::NootropSkipDay() {
  // Without pills the event opens and the order is left alone; below, a pill is spent only if
  // SkipOrderTime reports success.
  if (data.nootrop <= 0) {
    EventStart(4);
    return;
  }
  // The order that arrives first comes a day sooner, and the order window shows it.
  if (SkipOrderTime(86400)) data.nootrop -= 1;
}

void Cont::AutoMode() { data.autoMode = !data.autoMode; }

}  // namespace quillow
