#pragma once
// The computer on the desk. Its catalogue (`item`, indexed by category) is the shop's.
#include <vector>

#include "engine/Component.h"
#include "game/economy/ShopItem.h"

namespace quillow {

class PC : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;

  std::vector<MainItem> item;  // the catalogue
};

}  // namespace quillow
