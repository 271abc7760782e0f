#pragma once
// A display copy of a catalogue entry in the bought-items and ordered-items lists: it
// remembers which category and item it stands for.
#include "game/economy/ShopItem.h"

namespace quillow {

struct OrderItem : ShopItem {
  int groupNum = 0;  // category
  int itemNum = 0;   // index inside the category

  OrderItem() = default;
  OrderItem(const ShopItem& source, int group, int index) : ShopItem(source), groupNum(group), itemNum(index) {}
};

}  // namespace quillow
