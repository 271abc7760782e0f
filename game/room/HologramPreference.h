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

namespace quillow {

struct HologramPreference {
  engine::TexturePtr customMainTexture;  // replaces the picture passed to Apply
  engine::Color hologramColor{0, 0.65f, 1, 1};
  engine::Color ignoreColor1{0, 0, 0, 1}, ignoreColor2{0, 1, 0, 1};
  float tolerance1 = 0.1f, tolerance2 = 0.1f;
  float smoothEdge1 = 0.05f, smoothEdge2 = 0.05f;
  float contourRemovalWidth = 1, contourTolerance = 0.15f;
  engine::Color keepColor{1, 1, 1, 1};
  float keepTolerance = 0.1f, keepSmoothEdge = 0.05f, keepThreshold = 0.5f;
  float scanLineFrequency = 30, scanLineSpeed = 2;
  float jitterStrength = 0.01f;
  float circularJitter = 0.005f, circularJitterSpeed = 3, circularJitterFrequency = 10;
  float glitchAmount = 0.3f, glitchUV = 0.3f, glitchUVIntensity = 0.3f;
  float transparency = 0.8f;
  float edgeFadeX = 0.1f, edgeFadeY = 0.1f, edgeSmoothness = 0.05f;
  bool enableCurvedScreen = false;
  float curvatureAmount = 0.1f, curvatureOffset = 0;
  engine::TexturePtr depthMap;
  float depthStrength = 0.5f, depthOffset = 0, viewDepthFactor = 1;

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
