#pragma once
// A pet as the controller knows it: its information event, description, name entry, the
// advert that feeds it, its looks and the pet in the room.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/GameData.h"
#include "game/economy/SelectItem.h"

namespace quillow {

class Animal;

// A look of a pet, bought in the room's selection list.
struct AnimalSkin : ItemBuy {
  std::string tex;  // the preview picture
  std::string texDownloadableContent;
};

struct AnimalEditor : ClassWithNameNum {
  int eventNum = 0;  // the pet's information dialog
  int aboutNum = 0;
  std::string animalPath;  // the pet in the scene
  Animal* animal = nullptr;
  int selectName = 0;  // the name-entry kind that renames it
  int feedAdNum = 0;   // the rewarded advert that feeds it
  std::vector<AnimalSkin> skins;
};

void from_json(const nlohmann::json& j, AnimalSkin& s);
void from_json(const nlohmann::json& j, AnimalEditor& e);

}  // namespace quillow
