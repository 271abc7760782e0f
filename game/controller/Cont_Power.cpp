// The flat's electricity: the fuse box cuts it and brings it back. Without power the wall
// lamps go out, the computer shuts down and the night view of the street stays dark.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"

namespace quillow {

void Cont::RegisterPowerMessages() {
  OnMessage("SwitchBox", [this](const engine::MessageArg&) { SwitchBox(); });
}

void Cont::SwitchBox() { SwitchBox(data.lOff); }

void Cont::SwitchBox(bool v) {
  data.lOff = !v;
  engine::Log::Info(std::string("SwitchBox ") + (v ? "on" : "off"));
  if (!v) {
    // What the character was doing stops: it stands up.
    if (player) {
      player->DisableAction();
      player->StartAction(0);
    }
    // The wall lamps that burned go out, and are remembered so.
    if (data.lampStat)
      for (size_t i = 0; i < data.lampStat->size(); ++i) (*data.lampStat)[i] = false;
    if (pc && pc->startPC) pc->EndPC();
  }
  // The lit windows of the street at night need power too.
  if (times.size() > 1)
    for (auto& path : times[1].objs)
      if (engine::GameObject* o = engine::GameObject::FindByPath(path)) o->SetActive(v && cTime == DayStat::Night);
  // The main switch follows the power.
  data.lamp = v;
  SwitchLight(0, v);
  SwitchLight(1, v && cTime == DayStat::Night);
}

}  // namespace quillow
