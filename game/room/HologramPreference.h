#pragma once
// A hologram's look: the colours and numbers its material is drawn with. The same presets
// dress the companion above its pillow and the screens of the holographic computer.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/GuiTypes.h"
#include "engine/Material.h"
#include "engine/Texture.h"
#include "game/room/HologramSettings.h"

namespace quillow {

struct HologramPreference : HologramSettings {
  engine::TexturePtr customMainTexture;  // replaces the picture passed to Apply
  engine::TexturePtr depthMap;           // pushes pixels sideways by its brightness when given

  // Further properties a preset names by the material's own names ("colors", "floats").
  std::map<std::string, engine::Color> colors;
  std::map<std::string, float> floats;

  // The whole look: "_MainTex" becomes the custom picture when there is one, else
  // `mainTexture` when given (otherwise it stays), then every property in turn.
  void Apply(engine::Material& m, engine::TexturePtr mainTexture) const;
  // Only the properties the preset names by the material's names; a screen that fades
  // itself in keeps its own transparency.
  void Apply(engine::Material& m) const {
    for (auto& [name, c] : colors) m.SetColor(name, c);
    for (auto& [name, f] : floats) m.SetFloat(name, f);
  }
};

// {"hologramColor": [0, 0.65, 1, 1], "transparency": 0.8, "customMainTexture": "room/x",
//  "colors": {"_HoloColor": [r, g, b, a]}, "floats": {"_Flicker": 0.2}}; what is missing
// keeps its default.
void from_json(const nlohmann::json& j, HologramPreference& p);

}  // namespace quillow
