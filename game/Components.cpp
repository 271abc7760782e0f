#include "game/Components.h"

#include "engine/ComponentRegistry.h"
#include "game/core/Cont.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/Player.h"
#include "game/core/TimeCont.h"
#include "game/economy/PC.h"
#include "game/events/EventsCont.h"
#include "game/online/Loading.h"
#include "game/ui/FreezeScene.h"
#include "game/ui/GUIManager.h"
#include "game/ui/Localization.h"

namespace quillow {

void RegisterComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Cont>("Cont");
  ComponentRegistry::Register<TimeCont>("TimeCont");
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<PC>("PC");
  ComponentRegistry::Register<EventsCont>("EventsCont");
  ComponentRegistry::Register<CoroutineRunner>("CoroutineRunner");
  ComponentRegistry::Register<Loading>("Loading");
  ComponentRegistry::Register<FreezeScene>("FreezeScene");
  ComponentRegistry::Register<GUIManager>("GUIManager");
  ComponentRegistry::Register<Localization>("Localization");
}

}  // namespace quillow
