#include "game/economy/PC.h"

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "game/data/ContentRecords.h"
#include "game/economy/ShopScreen.h"

namespace quillow {

PC::PC() : ownedShopScreen_(std::make_unique<ShopScreen>(item)) { shopScreen = ownedShopScreen_.get(); }

PC::~PC() = default;

void PC::Configure(const nlohmann::json& fields) {
  ReadField(fields, "item", item);
  if (auto it = fields.find("shopScreen"); it != fields.end() && shopScreen) shopScreen->Configure(*it);
}

void PC::Update() {
  if (shopScreen) shopScreen->Frame(engine::Time::deltaTime());
}

void PC::OnGUI() {
  if (shopScreen) shopScreen->OnGUI();
}

}  // namespace quillow
