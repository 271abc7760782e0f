#pragma once
// The in-room selection list: wallpapers, carpets, clocks, clothes and pet looks are browsed
// one at a time with a preview, then used or bought on the spot.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/GameData.h"
#include "game/economy/ShopItem.h"

namespace engine {
class GameObject;
}

namespace quillow {

// One entry of a selection list.
struct ItemBuy : ClassWithNameNum {
  int price = 0;
  int aboutNum = 0;
  bool locked = false;          // cannot be bought now
  bool hide = false;            // skipped unless already owned
  int lockedReasonTextNum = 0;  // shown instead of the price while locked
};

void from_json(const nlohmann::json& j, ItemBuy& b);

class SelectItem {
 public:
  // Opens the list over `cis` for category (or pet) `sn`; `s` is the preview operation
  // called on `c` with an entry index. The entry in use is shown first.
  void Start(std::vector<ItemBuy> cis, int sn, engine::GameObject* c, std::string s, bool animal);
  // The shown entry is the one in use.
  bool IsSelected() const;
  // The index in use: the pet's look or the category's cUse.
  int InUse() const;
  bool Open() const { return cItem >= 0 && size_t(cItem) < cItems.size(); }
  // The entries of a catalogue category, as a selection list shows them.
  static std::vector<ItemBuy> FromCategory(const MainItem& category);

  std::vector<ItemBuy> cItems;
  int cItem = -1;
  int shopNum = 0;
  engine::GameObject* cont = nullptr;
  bool isAnimal = false;
  std::string setM;
};

}  // namespace quillow
