#pragma once
// Keeps an object made of several sprites (the bed, the desk) drawn in the right order as the
// character walks in front of or behind it: its sprites move up or down by whole layers of 10.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace quillow {

class SpriteSorter : public engine::Component {
 public:
  // Scene fields: "otherLayerObjects" (paths), "autoInit", "baseLayer".
  void Configure(const nlohmann::json& fields) override;
  void Start() override;
  void Update() override;

  // Collects the sprite renderers of this object and below it.
  void Init();
  void SearchSprite();
  void PlusSortingOrder(int v);
  // The layer offset for the character's depth, the camera's depth and the other objects.
  int Layer(float playerZ, float cameraZ) const;

  std::vector<engine::Transform*> otherLayerObjects;
  bool autoInit = true;
  int baseLayer = -1;
  std::vector<engine::SpriteRenderer*> allSprite;
  int cLayer = 0;

 private:
  std::vector<std::string> otherPaths_;
};

}  // namespace quillow
