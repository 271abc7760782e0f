#pragma once
// The computer on the desk. Its catalogue (`item`, indexed by category) is the shop's.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/economy/ShopItem.h"

namespace quillow {

class ShopScreen;

class PC : public engine::Component {
 public:
  PC();
  ~PC() override;
  void Configure(const nlohmann::json& fields) override;
  void Update() override;
  void OnGUI() override;

  std::vector<MainItem> item;        // the catalogue
  ShopScreen* shopScreen = nullptr;  // the shop drawn on the computer

 private:
  std::unique_ptr<ShopScreen> ownedShopScreen_;
};

}  // namespace quillow
