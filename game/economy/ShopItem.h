#pragma once
// The shop catalogue: categories (`MainItem`) of entries (`ShopItem`), indexed by position.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/GameData.h"

namespace quillow {

struct ShopItem : ClassWithNameNum {
  bool hide = false;  // not shown in the computer shop
  int price = 0;      // 0 = free
  std::string tex;    // picture reference
  float texDiff = 0, texDiffY = 0;
  std::string about;  // description, unless aboutNum names a text
  int aboutNum = 0;
  std::string cont;     // target object of `message`; empty = the computer
  std::string message;  // pressing the tile calls this operation
  int eventNum = 0;     // pressing the tile starts this event
};

struct MainItem : ShopItem {
  float leadTime = 0;  // seconds from order to delivery for every item of the category
  int diffCUse = 0;    // added to an item's 1-based position before comparing with cUse
  std::vector<ShopItem> item;
};

void from_json(const nlohmann::json& j, ShopItem& s);
void from_json(const nlohmann::json& j, MainItem& m);

}  // namespace quillow
