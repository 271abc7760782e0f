#pragma once
// A hologram's look: the colours and numbers its material is drawn with. A preset is laid
// over a material as a whole; what it does not name stays as it was.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/GuiTypes.h"
#include "engine/Material.h"

namespace quillow {

struct HologramPreference {
  std::map<std::string, engine::Color> colors;
  std::map<std::string, float> floats;

  void Apply(engine::Material& m) const {
    for (auto& [name, c] : colors) m.SetColor(name, c);
    for (auto& [name, f] : floats) m.SetFloat(name, f);
  }
};

// {"colors": {"_HoloColor": [r, g, b, a]}, "floats": {"_Flicker": 0.2}}
void from_json(const nlohmann::json& j, HologramPreference& p);

}  // namespace quillow
