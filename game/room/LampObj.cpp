/*
 * Keeps a lamp's visible parts in step with its lights. Lamp switches the lights, the lit and
 * unlit objects and the animation together, while LightsOn reads the state back; LateUpdate
 * compares that with on_ and calls Lamp when other code has switched the lights.
 */
#include "game/room/LampObj.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "game/data/ContentRecords.h"

namespace quillow {

namespace {

void ShowLampPart(const std::string& path, bool v) {
  if (path.empty()) return;
  if (engine::GameObject* o = engine::GameObject::FindByPath(path)) o->SetActive(v);
}

}  // namespace

void LampObj::Configure(const nlohmann::json& fields) {
  engine::Component::Configure(fields);
  ReadField(fields, "lightObj", lightObj);
  ReadField(fields, "lampMesh", lampMesh);
  ReadField(fields, "lampOffObj", lampOffObj);
  ReadField(fields, "rot", rot);
}

void LampObj::Start() { Lamp(LightsOn()); }

void LampObj::LateUpdate() {
  if (LightsOn() != on_) Lamp(!on_);
}

void LampObj::Lamp(bool v) {
  on_ = v;
  for (auto& path : lightObj)
    engine::ForEachLight(engine::GameObject::FindByPath(path), [v](engine::Light& light) { light.SetEnabled(v); });
  ShowLampPart(lampMesh, v);
  ShowLampPart(lampOffObj, !v);
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) {
    // A lamp without this clip is still lit, just not animated.
    if (v && a->HasClip("lamp"))
      a->Play("lamp");
    else if (!v)
      a->Stop();
  }
  ShowLampPart(rot, v);
}

bool LampObj::LightsOn() const {
  bool on = false;
  bool any = false;
  for (auto& path : lightObj)
    engine::ForEachLight(engine::GameObject::FindByPath(path), [&](engine::Light& light) {
      // The first light found speaks for the whole lamp. With none found the result is on_ itself,
      // so LateUpdate sees no change and leaves the lamp as last set.
      if (!any) on = light.enabled();
      any = true;
    });
  return any ? on : on_;
}

}  // namespace quillow
