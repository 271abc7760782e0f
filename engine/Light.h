#pragma once
// A light in the room, as data: its colour and intensity; it shines while enabled on an
// active object. The drawing program lights the room with the enabled ones.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/GuiTypes.h"

namespace engine {

class Light : public Component {
 public:
  // Scene fields: "color" ([r, g, b, a]), "intensity", "range"; "enabled" as for any component.
  void Configure(const nlohmann::json& fields) override;

  // On an active object and enabled.
  bool shining() const { return isActiveAndEnabled(); }

  Color color;
  float intensity = 1.0f;
  float range = 10.0f;
};

// Calls f on every light of the object and of its children, active or not (none: nothing).
template <class F>
void ForEachLight(GameObject* object, F&& f) {
  if (!object) return;
  for (auto& c : object->components())
    if (auto* light = dynamic_cast<Light*>(c.get())) f(*light);
  for (auto& child : object->children()) ForEachLight(child.get(), f);
}

// Switches every light of the object and of its children on or off.
inline void SetLights(GameObject* object, bool on) {
  ForEachLight(object, [on](Light& light) { light.SetEnabled(on); });
}

}  // namespace engine
