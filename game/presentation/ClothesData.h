#pragma once
// Clothes as content: per body variant, the pictures of the body parts, the extra objects the
// clothes switch on, the drawing layers of named parts and where the mask sits. They are JSON
// assets of the store ("content/clothes-hoodie"), loaded when the character puts them on.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Texture.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace quillow {

// An extra object of the clothes, at a "/"-separated path below the variant's root.
struct AdditionalObjectData {
  std::string hierarchyPath;
  engine::TexturePtr sprite;
  int orderInLayer = 0;
  glm::vec3 localPosition{0.0f};
  glm::vec3 localRotation{0.0f};  // Euler angles in degrees
  glm::vec3 localScale{1.0f};
  bool hasPlayerTitle = false;
};

struct AdditionalObjectDataMain : AdditionalObjectData {
  std::vector<AdditionalObjectData> childObjects;
};

struct SpriteLayerData {
  std::string hierarchyPath;
  int layer = 0;
};

// Where an object sits for each face accessory (shop group 7).
struct ClothesObjPosData {
  std::vector<glm::vec2> positions;
  // Places obj at the position for the face accessory in use (position 0 when that index
  // has none; left where it is when there are no positions).
  void Set(engine::GameObject* obj) const;
};

struct MaskObjectData {
  std::string hierarchyPath;
  int orderInLayer = 0;
  ClothesObjPosData objPosData;
};

struct ClothesStateForPos {
  std::string posName;
  std::vector<AdditionalObjectDataMain> additionalObjects;
  std::vector<SpriteLayerData> spriteLayers;
  std::vector<engine::TexturePtr> tex;  // one per body part, in the order of the variant's sprites
  MaskObjectData maskObject;
};

struct ClothesData {
  std::string clothesName;
  std::vector<ClothesStateForPos> posStates;
  // The state for that body variant; nullptr when the clothes have none for it.
  const ClothesStateForPos* StateFor(const std::string& posName) const;
};

// How the mask sits with one face accessory.
struct MaskPreference {
  glm::vec2 pos{0.0f};
  glm::vec3 rot{0.0f};
  glm::vec3 scale{1.0f};
  void Set(engine::Transform& t) const;
};

// The face accessory in use (shop group 7), 0 without a save.
int CurrentFaceIndex();

void from_json(const nlohmann::json& j, AdditionalObjectData& d);
void from_json(const nlohmann::json& j, AdditionalObjectDataMain& d);
void from_json(const nlohmann::json& j, SpriteLayerData& d);
void from_json(const nlohmann::json& j, ClothesObjPosData& d);
void from_json(const nlohmann::json& j, MaskObjectData& d);
void from_json(const nlohmann::json& j, ClothesStateForPos& d);
void from_json(const nlohmann::json& j, ClothesData& d);
void from_json(const nlohmann::json& j, MaskPreference& d);

// The clothes in a loaded JSON asset; clothes that do not read are logged and give nullptr.
std::shared_ptr<ClothesData> ClothesFromAsset(const nlohmann::json& data, const std::string& reference);

}  // namespace quillow
