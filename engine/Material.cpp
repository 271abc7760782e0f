/*
 * Stores a material's values in one map per kind, keyed by property name, and builds materials
 * from scene JSON. The getters look a name up without adding it and give a neutral value when it
 * is absent. ReadMaterial checks the kind of each part before it goes through the setters, so a
 * bad part is skipped and the rest still loads.
 */
#include "engine/Material.h"

#include <nlohmann/json.hpp>

namespace engine {

TexturePtr Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

// A null texture is stored too, and HasTexture then answers true although GetTexture gives null.
void Material::SetTexture(const std::string& property, TexturePtr texture) { textures_[property] = std::move(texture); }

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

void Material::SetColor(const std::string& property, Color color) { colors_[property] = color; }

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

glm::vec2 Material::GetTextureOffset(const std::string& property) const {
  auto it = offsets_.find(property);
  return it == offsets_.end() ? glm::vec2{0.0f, 0.0f} : it->second;
}

void Material::SetTextureOffset(const std::string& property, glm::vec2 offset) { offsets_[property] = offset; }

glm::vec2 Material::GetTextureScale(const std::string& property) const {
  auto it = scales_.find(property);
  // The neutral scale is 1, not 0: the picture appears once across the surface.
  return it == scales_.end() ? glm::vec2{1.0f, 1.0f} : it->second;
}

void Material::SetTextureScale(const std::string& property, glm::vec2 scale) { scales_[property] = scale; }

// With [1, 0.5, 0] alpha becomes 1; [1, 0.5] is too short and gives the fallback. Entries past the
// fourth are not used, but one that is no number still rejects the whole list.
Color ReadColorValue(const nlohmann::json& j, Color fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  for (auto& part : j)
    if (!part.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

// The result is never null: JSON that is no object gives an empty material.
MaterialPtr ReadMaterial(const nlohmann::json& j) {
  auto material = std::make_shared<Material>();
  if (!j.is_object()) return material;
  if (auto it = j.find("name"); it != j.end() && it->is_string()) material->name = it->get<std::string>();
  // Each entry gets a Texture object of its own, even when two properties name the same picture.
  // An empty name is skipped, so HasTexture stays false for it.
  if (auto it = j.find("textures"); it != j.end() && it->is_object())
    for (auto& [property, value] : it->items())
      if (value.is_string() && !value.get<std::string>().empty())
        material->SetTexture(property, std::make_shared<Texture>(Texture{value.get<std::string>()}));
  // A list that ReadColorValue rejects is still stored, as the default colour.
  if (auto it = j.find("colors"); it != j.end() && it->is_object())
    for (auto& [property, value] : it->items())
      if (value.is_array()) material->SetColor(property, ReadColorValue(value));
  if (auto it = j.find("floats"); it != j.end() && it->is_object())
    for (auto& [property, value] : it->items())
      if (value.is_number()) material->SetFloat(property, value.get<float>());
  if (auto it = j.find("offsets"); it != j.end() && it->is_object())
    for (auto& [property, value] : it->items())
      if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        material->SetTextureOffset(property, {value[0].get<float>(), value[1].get<float>()});
  return material;
}

}  // namespace engine
