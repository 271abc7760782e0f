#include "game/room/lampTurn.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "game/core/Cont.h"

namespace quillow {

namespace {

void SetLights(engine::GameObject* object, bool on) {
  if (!object) return;
  for (auto& c : object->components())
    if (auto* light = dynamic_cast<engine::Light*>(c.get())) light->SetEnabled(on);
  for (auto& child : object->children()) SetLights(child.get(), on);
}

}  // namespace

void lampTurn::Configure(const nlohmann::json& fields) {
  customLamp = fields.value("customLamp", customLamp);
  main = fields.value("main", main);
}

void lampTurn::Awake() {
  // The character has arrived at the switch: flip it.
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) {
    Cont* c = Cont::use();
    Lamp(!(c && c->data.lamp));
  });
}

void lampTurn::Lamp(bool v) {
  engine::GameObject* lamp = customLamp.empty() ? nullptr : engine::GameObject::FindByPath(customLamp);
  if (!lamp) engine::Log::Warning("The light switch has no lamp at " + customLamp);
  SetLights(lamp, v);
  if (main)
    if (Cont* c = Cont::use()) c->data.lamp = v;
}

}  // namespace quillow
