/*
 * Keeps a wall lamp's `stat`, its light and its saved entry in agreement. LampTurn flips `stat`,
 * applies it and writes it to lampStat; Update goes the other way and takes over a saved value
 * changed elsewhere. Without a saved entry the lamp follows its own `stat`.
 */
#include "game/room/lamp.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/room/LampObj.h"
#include "game/room/Power.h"

namespace quillow {

void lamp::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  lampObj = fields.value("lampObj", lampObj);
  saveNum = fields.value("saveNum", saveNum);
  actionNum = fields.value("actionNum", actionNum);
  actionNum2 = fields.value("actionNum2", actionNum2);
  stat = fields.value("stat", stat);
}

void lamp::Awake() {
  OnMessage("LampTurn", [this](const engine::MessageArg&) { LampTurn(); });
}

void lamp::Start() {
  // Saved leaves `stat` alone when there is no entry, so the scene's value stands.
  Saved(stat);
  Apply();
}

// A saved lamp follows what is saved: the state read from the save at start, and the fuse
// box putting it out.
void lamp::Update() {
  bool saved = stat;
  if (Saved(saved) && saved != stat) {
    stat = saved;
    Apply();
  }
}

void lamp::LampTurn() {
  // Only switching on needs power.
  if (!stat && PowerCut()) {
    SayNoPower();
    return;
  }
  stat = !stat;
  Apply();
  if (Cont* c = Cont::use(); c && saveNum >= 0) {
    if (!c->data.lampStat) c->data.lampStat = std::vector<bool>{};
    auto& states = *c->data.lampStat;
    while (states.size() <= size_t(saveNum)) states.push_back(false);
    // Without this write the next Update would turn a saved lamp back. The list was first filled
    // with false up to the index: saveNum 2 on an empty list makes three entries.
    states[size_t(saveNum)] = stat;
  }
}

void lamp::Apply() {
  engine::GameObject* object = lampObj.empty() ? nullptr : engine::GameObject::FindByPath(lampObj);
  if (!object) {
    engine::Log::Warning("The wall lamp has no light at " + lampObj);
    return;
  }
  if (auto* model = object->GetComponent<LampObj>())
    model->Lamp(stat);
  else
    engine::SetLights(object, stat);
}

std::vector<MenuEntryLook> lamp::EntryLooks() const {
  MenuEntryLook look;
  look.index = actionNum;
  look.child = actionNum2;
  look.enabled = !PowerCut();
  // Green while lit, white while off.
  look.color = stat ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
  return {look};
}

bool lamp::Saved(bool& into) const {
  Cont* c = Cont::use();
  if (!c || saveNum < 0 || !c->data.lampStat || size_t(saveNum) >= c->data.lampStat->size()) return false;
  into = (*c->data.lampStat)[size_t(saveNum)];
  return true;
}

}  // namespace quillow
