#pragma once
// What the kinds of content ask of the saved game to decide whether they are worth
// preloading: a shop group, its item in use, whether an item is owned.
#include "game/data/GameData.h"

namespace quillow::save {

// Shop group n of the save, or none when the save has no such group.
inline const ShopSave* ShopGroup(const GameData& gameData, int n) {
  if (!gameData.shop || n < 0 || n >= int(gameData.shop->size())) return nullptr;
  return &(*gameData.shop)[size_t(n)];
}

inline int ItemCount(const ShopSave& group) { return group.items ? int(group.items->size()) : 0; }

// Item i of the group exists and is owned.
inline bool ItemOwned(const ShopSave& group, int i) {
  return i >= 0 && i < ItemCount(group) && (*group.items)[size_t(i)].s;
}

// The gold toilet is bought and in use: shop group 13 has a choice beyond the first, more
// than one item, and its item 0 owned.
inline bool GoldToiletInUse(const GameData& gameData) {
  const ShopSave* group = ShopGroup(gameData, 13);
  return group && group->cUse > 0 && ItemCount(*group) > 1 && ItemOwned(*group, 0);
}

}  // namespace quillow::save
