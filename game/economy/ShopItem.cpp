/*
 * Reads catalogue entries and categories from JSON; a category is read as an entry first, then
 * gets its own fields and nested items.
 */
#include "game/economy/ShopItem.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentRecords.h"

namespace quillow {

void from_json(const nlohmann::json& j, ShopItem& s) {
  ReadNamed(j, s);
  s.hide = j.value("hide", false);
  s.price = j.value("price", 0);
  s.tex = j.value("tex", std::string{});
  s.texDiff = j.value("texDiff", 0.0f);
  s.texDiffY = j.value("texDiffY", 0.0f);
  s.about = j.value("about", std::string{});
  s.aboutNum = j.value("aboutNum", 0);
  s.cont = j.value("cont", std::string{});
  s.message = j.value("message", std::string{});
  s.eventNum = j.value("eventNum", 0);
}

void from_json(const nlohmann::json& j, MainItem& m) {
  // The cast selects the ShopItem overload; without it the call would resolve to this same
  // function and recurse endlessly.
  from_json(j, static_cast<ShopItem&>(m));
  m.leadTime = j.value("leadTime", 0.0f);
  m.diffCUse = j.value("diffCUse", 0);
  ReadField(j, "item", m.item);
}

}  // namespace quillow
