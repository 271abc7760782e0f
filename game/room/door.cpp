#include "game/room/door.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/events/DoorEvents.h"

namespace quillow {

void door::Configure(const nlohmann::json& fields) {
  neighbour = fields.value("neighbour", neighbour);
  clickable = fields.value("clickable", clickable);
  openAngle = fields.value("openAngle", openAngle);
}

void door::Awake() {
  // The room object walks the character here and reports the arrival.
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) { Click(); });
  OnMessage("Open", [this](const engine::MessageArg&) { Open(); });
  OnMessage("Close", [this](const engine::MessageArg&) { Close(); });
}

void door::Open() {
  if (open_) return;
  open_ = true;
  transform().localRotation = glm::angleAxis(glm::radians(openAngle), glm::vec3(0, 1, 0));
}

void door::Close() {
  if (!open_) return;
  open_ = false;
  transform().localRotation = glm::quat(1, 0, 0, 0);
}

void door::Click() {
  if (!clickable || neighbour) return;
  DoorEvents* events = DoorEvents::use();
  if (events && events->DoorStat(true)) events->CheckDoorOpen();
}

}  // namespace quillow
