/*
 * Reads a hologram preset from JSON and writes it to a material. Both directions walk the same
 * EachProperty table, so a property added there is read and applied with no change here; the
 * curved-screen switch and the textures are handled separately.
 */
#include "game/room/HologramPreference.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentReaders.h"

namespace quillow {

void HologramPreference::Apply(engine::Material& m, engine::TexturePtr mainTexture) const {
  if (customMainTexture)
    m.SetTexture("_MainTex", customMainTexture);
  else if (mainTexture)
    m.SetTexture("_MainTex", std::move(mainTexture));
  EachProperty(
      *this, [&](const char* property, const char*, const engine::Color& c) { m.SetColor(property, c); },
      [&](const char* property, const char*, float f) { m.SetFloat(property, f); });
  m.SetFloat("_EnableCurvedScreen", enableCurvedScreen ? 1.0f : 0.0f);
  // Set even when null, so a map left by an earlier preset does not stay on the material; the
  // switch below follows it.
  m.SetTexture("_DepthMap", depthMap);
  m.SetFloat("_EnableDepthMap", depthMap ? 1.0f : 0.0f);
  // Comes last so that properties named directly win: a "_Transparency" of 0.5 in floats replaces
  // the 0.8 default written above.
  Apply(m);
}

void from_json(const nlohmann::json& j, HologramPreference& p) {
  if (!j.is_object()) return;
  if (auto t = ReadTexture(j, "customMainTexture")) p.customMainTexture = t;
  if (auto t = ReadTexture(j, "depthMap")) p.depthMap = t;
  HologramSettings::EachProperty(
      p, [&](const char*, const char* key, engine::Color& into) { ReadColor(j, key, into); },
      [&](const char*, const char* key, float& into) {
        // A value of the wrong type is passed over and the field keeps what it had.
        if (auto it = j.find(key); it != j.end() && it->is_number()) into = it->get<float>();
      });
  if (auto it = j.find("enableCurvedScreen"); it != j.end() && it->is_boolean()) p.enableCurvedScreen = it->get<bool>();
  if (auto it = j.find("colors"); it != j.end() && it->is_object())
    for (auto& [name, value] : it->items()) p.colors[name] = engine::ReadColorValue(value);
  if (auto it = j.find("floats"); it != j.end() && it->is_object())
    for (auto& [name, value] : it->items())
      if (value.is_number()) p.floats[name] = value.get<float>();
}

}  // namespace quillow
