/*
 * Loads selection entries from JSON or copies them from a catalogue category, then opens the list
 * on the entry the save marks as in use. Everything is linked by position: the shown index is
 * compared directly with the saved one, so entry order has to be kept.
 */
#include "game/economy/SelectItem.h"

#include <nlohmann/json.hpp>

#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"

namespace quillow {

void from_json(const nlohmann::json& j, ItemBuy& b) {
  ReadNamed(j, b);
  b.price = j.value("price", 0);
  b.aboutNum = j.value("aboutNum", 0);
  b.locked = j.value("locked", false);
  b.hide = j.value("hide", false);
  b.lockedReasonTextNum = j.value("lockedReasonTextNum", 0);
}

void SelectItem::Start(std::vector<ItemBuy> cis, int sn, engine::GameObject* c, std::string s, bool animal) {
  cItems = std::move(cis);
  shopNum = sn;
  cont = c;
  setM = std::move(s);
  isAnimal = animal;
  // Comes after shopNum and isAnimal are set, because InUse reads both; a result of -1 leaves the
  // list not open.
  cItem = InUse();
  if (Cont* controller = Cont::use()) controller->ItemText();
}

int SelectItem::InUse() const {
  Cont* c = Cont::use();
  if (!c || shopNum < 0) return -1;
  const GameData& d = c->data;
  if (isAnimal) return d.a && size_t(shopNum) < d.a->size() ? (*d.a)[size_t(shopNum)].skin : -1;
  return d.shop && size_t(shopNum) < d.shop->size() ? (*d.shop)[size_t(shopNum)].cUse : -1;
}

// Hidden entries are copied too, so index i stays the item's catalogue position.
std::vector<ItemBuy> SelectItem::FromCategory(const MainItem& category) {
  std::vector<ItemBuy> out;
  out.reserve(category.item.size());
  for (const ShopItem& item : category.item) {
    ItemBuy b;
    b.name = item.name;
    b.nameNum = item.nameNum;
    b.price = item.price;
    b.aboutNum = item.aboutNum;
    b.hide = item.hide;
    out.push_back(std::move(b));
  }
  return out;
}

bool SelectItem::IsSelected() const { return cItem >= 0 && cItem == InUse(); }

}  // namespace quillow
