/*
 * Fills pet records and their looks from JSON, with defaults for absent optional keys; the pet in
 * the scene is stored only as a path.
 */
#include "game/living/AnimalEditor.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "game/data/ContentRecords.h"

namespace quillow {

void from_json(const nlohmann::json& j, AnimalSkin& s) {
  // The cast picks the base's overload; without it this function would call itself without end.
  from_json(j, static_cast<ItemBuy&>(s));
  s.tex = j.value("tex", std::string{});
  s.texDownloadableContent = j.value("texDownloadableContent", std::string{});
}

void from_json(const nlohmann::json& j, AnimalEditor& e) {
  ReadNamed(j, e);
  e.eventNum = j.value("eventNum", 0);
  e.aboutNum = j.value("aboutNum", 0);
  e.animalPath = j.value("animal", std::string{});
  // A number is taken as it is; a name becomes its index in the list ("DogName" gives 7), so the
  // order matters. An unknown name changes nothing.
  if (auto it = j.find("selectName"); it != j.end()) {
    static const char* const kinds[] = {"None",      "PlayerName",  "CatName",     "Register",
                                        "EnterMenu", "NewPassword", "CityName",    "DogName",
                                        "NewLogin",  "MergeMenu",   "RareCatName", "CaracalName"};
    if (it->is_number()) e.selectName = it->get<int>();
    for (int k = 0; it->is_string() && k < int(std::size(kinds)); ++k)
      if (*it == kinds[k]) e.selectName = k;
  }
  e.feedAdNum = j.value("feedAdNum", 0);
  if (auto it = j.find("looks"); it != j.end()) it->get_to(e.skins);
}

}  // namespace quillow
