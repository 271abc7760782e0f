// The controller's side of the computer: the upgrade of the upgradable computer, paid
// through the purchase like every other payment.
#include <string>

#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"

namespace quillow {

void Cont::RegisterComputerMessages() {
  // The upgrade offer's answer.
  OnMessage("Upgrade", [this](const engine::MessageArg&) { UpgradePC(); });
  OnMessage("UpgradePC", [this](const engine::MessageArg&) { UpgradePC(); });
}

void Cont::UpgradePC() {
  if (!pc || data.pcUpg >= int(pc->upgradeCoof.size()) - 1) return;
  const int price = pc->NextUpgradePrice();
  if (!Purchase(price)) return;  // the purchase has shown why
  data.pcUpg += 1;
  engine::Log::Info("The computer is upgraded to level " + std::to_string(data.pcUpg));
  pc->UpgradeEvent();
  StartCoroutine(Sync(0));
}

}  // namespace quillow
