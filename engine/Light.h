#pragma once
// A light in the room, as data: its colour and intensity; it shines while enabled on an
// active object. The drawing program lights the room with the enabled ones.
#include "engine/Component.h"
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

}  // namespace engine
