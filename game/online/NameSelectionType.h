#pragma once
// Which text field the menu manager draws under the open window: a name, the city, or one
// of the account dialogs' fields.

namespace quillow {

enum class NameSelectionType {
  None = 0,
  PlayerName = 1,
  CatName = 2,
  Register = 3,
  EnterMenu = 4,
  NewPassword = 5,
  CityName = 6,
  DogName = 7,
  NewLogin = 8,
  MergeMenu = 9,
  RareCatName = 10,
  CaracalName = 11
};

}  // namespace quillow
