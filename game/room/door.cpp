/*
 * Opens and closes a door and keeps what depends on it in step. Open and Close flip `work`, play
 * the clip and turn the leaf at once; Update reads `work` each frame to show the group behind the
 * door and set the light. Click, which also handles the arrival message, branches on num: the
 * front door asks DoorEvents, the neighbour's door runs a timed visit, and the toilet door opens
 * and stays open while its menu does.
 */
#include "game/room/door.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/room/ActionMenu.h"

namespace quillow {

void door::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  num = fields.value("num", num);
  // "neighbour" wins over "num".
  if (fields.value("neighbour", false)) num = 1;
  workGroup = fields.value("workGroup", workGroup);
  light = fields.value("light", light);
  openYRot = fields.value("openYRot", openYRot);
  clickable = fields.value("clickable", clickable);
  openAngle = fields.value("openAngle", openAngle);
}

void door::Awake() {
  // The room object walks the character here and reports the arrival.
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) { Click(); });
  OnMessage("Open", [this](const engine::MessageArg&) { Open(); });
  OnMessage("Close", [this](const engine::MessageArg&) { Close(); });
  a_ = gameObject()->GetComponent<engine::Animator>();
}

void door::Start() {
  if (!workGroup.empty()) workGroup_ = engine::GameObject::FindByPath(workGroup);
  if (!light.empty())
    if (engine::GameObject* o = engine::GameObject::FindByPath(light)) light_ = o->GetComponent<engine::Light>();
  if (light_) lIntensity = light_->intensity;
}

void door::Open() {
  // Opening an open door must not restart the clip.
  if (work) return;
  work = true;
  if (a_) a_->Play(num == 2 ? "open2" : "open", 0, true);
  transform().localRotation = glm::angleAxis(glm::radians(openAngle), glm::vec3(0, 1, 0));
}

void door::Close() {
  engine::Log::Info("CloseDoor");
  if (!work) return;
  work = false;
  if (a_) a_->Play(num == 2 ? "close2" : "close", 0, true);
  // Shut is the identity rotation, so the scene has to place the shut leaf with no local rotation
  // of its own.
  transform().localRotation = glm::quat(1, 0, 0, 0);
}

void door::Click() {
  if (!clickable) return;
  switch (num) {
    case 0: {
      DoorEvents* events = DoorEvents::use();
      if (events && events->DoorStat(true) && !work) events->CheckDoorOpen();
      break;
    }
    case 1:
      StartCoroutine(NeighbourVisit());
      break;
    case 2:
      Open();
      break;
  }
}

// menuOpen_ comes from MenuShown; if it is still false at the first update after Click opened the
// toilet door, the door closes again.
void door::Update() {
  // The toilet door swings shut by itself once its menu is closed.
  if (num == 2 && work && !menuOpen_) Close();
  // The prefix test covers "open2" and "close2" as well, so the group stays visible until the
  // closing clip ends.
  const bool moving =
      a_ && a_->isPlaying() && (a_->playing().rfind("open", 0) == 0 || a_->playing().rfind("close", 0) == 0);
  if (workGroup_ && workGroup_->activeSelf() != (work || moving)) workGroup_->SetActive(work || moving);
  if (light_) {
    // The leaf's angle as the light sees it: 90 shut, 90 - openAngle wide open; the light is
    // full from openYRot down.
    const float angle = 90 - (work ? openAngle : 0);
    // With openYRot 30 and openAngle 30 the open angle is 60 and k = 1 - 30 / 60 = 0.5; with
    // openAngle 90, k is 1.5 and is clamped to 1.
    const float k = 1 - (angle - openYRot) / (90 - openYRot);
    light_->intensity = lIntensity * std::clamp(k, 0.0f, 1.0f);
    light_->SetEnabled(light_->intensity > 0);
  }
}

// The neighbour opens, looks at the character and slams the door.
engine::Routine door::NeighbourVisit() {
  Cont* c = Cont::use();
  Player* p = c ? c->player : nullptr;
  // Off for the 0.85 seconds of the visit, so a second tap cannot start another.
  SetClickable(false);
  Open();
  co_await engine::Seconds(0.1f);
  if (p) p->Anim(0, 2);
  co_await engine::Seconds(0.25f);
  Close();
  co_await engine::Seconds(0.5f);
  if (p) p->Anim(0, 3);
  SetClickable(true);
  if (c) c->ShowMessage(375, 443);
  if (p) p->PlusStateFromCurrent(-50, 2);
}

void door::SetClickable(bool v) {
  clickable = v;
  for (auto& component : gameObject()->components())
    if (auto* menu = dynamic_cast<ActionMenu*>(component.get())) menu->component().SetEnabled(v);
}

}  // namespace quillow
