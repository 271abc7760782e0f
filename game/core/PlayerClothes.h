#pragma once
// What the character wears: the clothes of shop group 5, the face accessory of group 7 and the
// mask, put on every body variant. Sits on the character's object beside Player and hears the
// "SetClothes", "SetFace" and "SetActiveMask" messages of the menus.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/ClothesData.h"

namespace quillow {

class PlayerPos;

class PlayerClothes : public engine::Component {
 public:
  // Scene field: "clothesDataList", the clothes assets by index of shop group 5.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;

  // Loads clothes v and dresses every body variant with them; then the sprite sorters below
  // the character collect their sprites again.
  void SetClothes(int v);
  // Face accessory v on every variant; it becomes the one in use of shop group 7.
  void SetFace(int v);
  void SetActiveMask(bool on);
  // The saved clothes, face accessory and mask, once the character has started.
  void PutOnSaved();

  std::vector<PlayerPos*> Variants() const;

  std::vector<std::string> clothesDataList;
  std::shared_ptr<const ClothesData> current;
  int currentIndex = -1;
};

}  // namespace quillow
