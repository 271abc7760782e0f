#pragma once
// Renderers: what an object looks like, as data. A renderer wears one shared material at a
// time and may carry others it can change into (a window has a day and a night look);
// sprites are drawn back to front by sorting order. The drawing program reads these.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  // Scene fields: "materials": [material, ...] (see ReadMaterial), "material": the name of
  // the one worn at start (default: the first), "sortingOrder".
  void Configure(const nlohmann::json& fields) override;

  // The material drawn; shared, so a change to it shows on every renderer wearing it.
  const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(MaterialPtr material) { sharedMaterial_ = std::move(material); }
  // The materials this renderer carries, by name; nullptr when it has none of that name.
  MaterialPtr FindMaterial(const std::string& name) const;
  const std::vector<MaterialPtr>& materials() const { return materials_; }

  int sortingOrder = 0;

 private:
  std::vector<MaterialPtr> materials_;
  MaterialPtr sharedMaterial_;
};

class MeshRenderer : public Renderer {
 public:
  // Adds "mesh": the model's asset name.
  void Configure(const nlohmann::json& fields) override;
  std::string mesh;
};

class SpriteRenderer : public Renderer {
 public:
  // Adds "sprite" (a picture's asset name), "color" ([r, g, b, a]), "flipX".
  void Configure(const nlohmann::json& fields) override;
  TexturePtr sprite;
  Color color;
  bool flipX = false;
};

}  // namespace engine
