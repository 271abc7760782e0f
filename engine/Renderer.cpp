/*
 * Fills renderers from JSON scene fields. The base step reads the carried materials, the sorting
 * order and the worn material; the mesh and sprite versions run it first, then read their own
 * fields. A material list, number, name or flag of the wrong JSON type is passed over.
 */
#include "engine/Renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void Renderer::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("materials"); it != fields.end() && it->is_array()) {
    materials_.clear();
    for (auto& m : *it) materials_.push_back(ReadMaterial(m));
  }
  if (auto it = fields.find("sortingOrder"); it != fields.end() && it->is_number_integer())
    sortingOrder = it->get<int>();
  // Runs even when "materials" is absent, so configuring again puts the first carried material
  // back on unless "material" names another. A name that is not carried leaves this default.
  sharedMaterial_ = materials_.empty() ? nullptr : materials_.front();
  if (auto it = fields.find("material"); it != fields.end() && it->is_string())
    if (MaterialPtr worn = FindMaterial(it->get<std::string>())) sharedMaterial_ = worn;
}

MaterialPtr Renderer::FindMaterial(const std::string& name) const {
  // With two materials of one name, the earlier in the list wins.
  for (auto& m : materials_)
    if (m && m->name == name) return m;
  return nullptr;
}

void MeshRenderer::Configure(const nlohmann::json& fields) {
  Renderer::Configure(fields);
  if (auto it = fields.find("mesh"); it != fields.end() && it->is_string()) mesh = it->get<std::string>();
}

void SpriteRenderer::Configure(const nlohmann::json& fields) {
  Renderer::Configure(fields);
  if (auto it = fields.find("sprite"); it != fields.end() && it->is_string() && !it->get<std::string>().empty())
    sprite = std::make_shared<Texture>(Texture{it->get<std::string>()});
  if (auto it = fields.find("color"); it != fields.end()) color = ReadColorValue(*it, color);
  if (auto it = fields.find("flipX"); it != fields.end() && it->is_boolean()) flipX = it->get<bool>();
}

}  // namespace engine
