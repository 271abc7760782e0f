/*
 * Drives one lamp from a wall switch. The arrival message asks Lamp for the opposite of the saved
 * state; Lamp checks the power, Turn switches the lamp, and a main switch then saves the state and
 * sets its lever. Update keeps turning the lever to the saved state but does not touch the lamp's
 * light.
 */
#include "game/room/lampTurn.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/room/LampObj.h"
#include "game/room/Power.h"

namespace quillow {

namespace {

glm::vec3 ReadAngles(const nlohmann::json& fields, const char* key, glm::vec3 fallback) {
  auto it = fields.find(key);
  // Anything but an array of exactly three elements gives the fallback.
  if (it == fields.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

void lampTurn::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  customLamp = fields.value("customLamp", customLamp);
  main = fields.value("main", main);
  needLight = fields.value("needLight", needLight);
  changeRotation = fields.value("changeRotation", changeRotation);
  turnOnRotation = ReadAngles(fields, "turnOnRotation", turnOnRotation);
  turnOffRotation = ReadAngles(fields, "turnOffRotation", turnOffRotation);
}

void lampTurn::Awake() {
  // The character has arrived at the switch: flip it.
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) {
    Cont* c = Cont::use();
    // Without a controller the state counts as off, so the switch asks for light.
    Lamp(!(c && c->data.lamp));
  });
}

// The switch's lever shows the saved state, whoever changed it (the start, the fuse box).
void lampTurn::Update() {
  if (!main || !changeRotation) return;
  if (Cont* c = Cont::use()) transform().SetLocalEulerAngles(c->data.lamp ? turnOnRotation : turnOffRotation);
}

void lampTurn::Lamp(bool v) {
  // Refused before anything changes, so the light, the saved state and the lever stay as they
  // were; switching off needs no power.
  if (needLight && v && PowerCut()) {
    SayNoPower();
    return;
  }
  Turn(v);
  if (main) {
    if (Cont* c = Cont::use()) c->data.lamp = v;
    if (changeRotation) transform().SetLocalEulerAngles(v ? turnOnRotation : turnOffRotation);
  }
}

void lampTurn::Turn(bool v) {
  engine::GameObject* lamp = customLamp.empty() ? nullptr : engine::GameObject::FindByPath(customLamp);
  if (!lamp) {
    engine::Log::Warning("The light switch has no lamp at " + customLamp);
    return;
  }
  if (auto* model = lamp->GetComponent<LampObj>())
    model->Lamp(v);
  else
    engine::SetLights(lamp, v);
}

}  // namespace quillow
