#pragma once
// What a renderer paints with: named textures, colours and floats, and a texture offset per
// texture name (a scrolling view slides its picture by changing the offset). The engine only
// keeps these values; the program that draws the room reads them.
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/GuiTypes.h"
#include "engine/Texture.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string materialName = {}) : name(std::move(materialName)) {}

  std::string name;

  // Missing names read as no texture, white, 0, an offset of (0, 0) and a scale of (1, 1).
  TexturePtr GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, TexturePtr texture);
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color color);
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  glm::vec2 GetTextureOffset(const std::string& property) const;
  void SetTextureOffset(const std::string& property, glm::vec2 offset);
  // How many times the picture repeats across the surface.
  glm::vec2 GetTextureScale(const std::string& property) const;
  void SetTextureScale(const std::string& property, glm::vec2 scale);
  bool HasTexture(const std::string& property) const { return textures_.count(property) != 0; }

  // "_MainTex" and "_Color", the names most materials are drawn by.
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

  const std::map<std::string, TexturePtr>& textures() const { return textures_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, glm::vec2>& offsets() const { return offsets_; }

 private:
  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec2> offsets_;
  std::map<std::string, glm::vec2> scales_;
};
using MaterialPtr = std::shared_ptr<Material>;

// A material of a scene file:
//   {"name": "WindowDay", "textures": {"_MainTex": "room/window"},
//    "colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_Glossiness": 0.5},
//    "offsets": {"_MainTex": [0, 0]}}
// Parts that are missing or of the wrong kind are left out.
MaterialPtr ReadMaterial(const nlohmann::json& j);
// [r, g, b] or [r, g, b, a]; `fallback` when it is not such a list.
Color ReadColorValue(const nlohmann::json& j, Color fallback = {});

}  // namespace engine
