#include "game/Components.h"

#include "engine/Camera.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/NavAgent.h"
#include "engine/Light.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "game/core/Cont.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/Player.h"
#include "game/core/bed.h"
#include "game/core/eat.h"
#include "game/core/TimeCont.h"
#include "game/economy/PC.h"
#include "game/events/EventsCont.h"
#include "game/online/Loading.h"
#include "game/ui/ClickInfo.h"
#include "game/ui/ClickObject.h"
#include "game/ui/FreezeScene.h"
#include "game/ui/GUIManager.h"
#include "game/ui/Localization.h"

namespace quillow {

void RegisterComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Cont>("Cont");
  ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<engine::Light>("Light");
  ComponentRegistry::Register<TimeCont>("TimeCont");
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<bed>("bed");
  ComponentRegistry::Register<eat>("eat");
  ComponentRegistry::Register<engine::Animator>("Animator");
  ComponentRegistry::Register<engine::NavAgent>("NavAgent");
  ComponentRegistry::Register<PC>("PC");
  ComponentRegistry::Register<EventsCont>("EventsCont");
  ComponentRegistry::Register<CoroutineRunner>("CoroutineRunner");
  ComponentRegistry::Register<Loading>("Loading");
  ComponentRegistry::Register<FreezeScene>("FreezeScene");
  ComponentRegistry::Register<GUIManager>("GUIManager");
  ComponentRegistry::Register<Localization>("Localization");
  ComponentRegistry::Register<engine::Camera>("Camera");
  ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
  ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
  ComponentRegistry::Register<ClickObject>("ClickObject");
  ComponentRegistry::Register<ClickInfo>("ClickInfo");
}

}  // namespace quillow
