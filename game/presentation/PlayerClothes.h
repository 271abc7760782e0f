#pragma once
// What the character wears: the clothes of shop group 5, the face accessory of group 7 and the
// mask, put on every body variant. Sits on the character's object beside Player and hears the
// "SetClothes", "SetFace" and "SetActiveMask" messages of the menus.
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Component.h"
#include "game/presentation/ClothesData.h"

namespace quillow {

class PlayerPos;

class PlayerClothes : public engine::Component {
 public:
  // Scene field: "clothesDataList", the clothes assets by index of shop group 5.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;

  // Loads clothes v from the asset store; when they arrive (on a later frame) every body
  // variant is dressed with them and the sprite sorters below the character collect their
  // sprites again. A choice made while an older one still loads wins: the older is dropped.
  void SetClothes(int v);
  // Face accessory v on every variant; it becomes the one in use of shop group 7.
  void SetFace(int v);
  void SetActiveMask(bool on);
  // The saved clothes, face accessory and mask, once the character has started.
  void PutOnSaved();

  std::vector<PlayerPos*> Variants() const;

  std::vector<std::string> clothesDataList;  // asset references ("content/clothes-home")
  std::shared_ptr<const ClothesData> current;
  int currentIndex = -1;

 private:
  void Dress(int v, std::shared_ptr<const ClothesData> data);

  engine::AssetOperationPtr _clothesLoad;                  // the load of the latest choice, until it answers
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // late answers check it
};

}  // namespace quillow
