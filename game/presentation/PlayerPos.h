#pragma once
// One body variant of the character (standing, at the desk, lying, with a pet): the sprites
// that clothes re-skin, the face accessory and the mask. Clothes are put on every variant,
// shown or not, so that a change of pose shows the same clothes.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "game/presentation/ClothesData.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace quillow {

class PlayerPos : public engine::Component {
 public:
  // Scene fields: "posId", "sprites" (paths of the body parts from a scene root, in the
  // order of the clothes' tex), "face" and "mask" (paths), "faces" (sprite names by face
  // accessory), "maskPref" (mask placements by face accessory).
  void Configure(const nlohmann::json& fields) override;

  void SetClothes(std::shared_ptr<const ClothesData> clothesData);
  void SetFace(int v);
  // The mask shown or hidden.
  void SetActiveMask(bool on);
  // The transform at `path` below the variant's root, creating every missing level; nullptr
  // for an empty path.
  engine::Transform* FindObjectInHierarchy(const std::string& path);

  std::string posId;
  engine::GameObject* object = nullptr;          // the variant's root (this object)
  std::vector<engine::SpriteRenderer*> sprites;  // entries may be missing (nullptr)
  engine::SpriteRenderer* face = nullptr;
  std::vector<engine::TexturePtr> faces;
  engine::SpriteRenderer* mask = nullptr;
  std::vector<MaskPreference> maskPref;
  std::shared_ptr<const ClothesData> currentClothesData;
  std::vector<engine::GameObject*> currentActiveAdditionals;

 private:
  // Paths are resolved on first use: a variant that starts hidden is dressed before it wakes.
  void Resolve();
  void ApplyAdditional(const AdditionalObjectData& d);
  void ApplyMask(const ClothesStateForPos& state);

  bool resolved_ = false;
  std::vector<std::string> spritePaths_;
  std::string facePath_, maskPath_;
};

}  // namespace quillow
