#pragma once
// The shop's categories by number and what using an item of each means. The numbers are
// the contract between the catalogue content and the saved shop: category n of the
// catalogue is entry n of the saved `shop`.
namespace quillow {

class Cont;

enum class ShopCategory {
  Pillows = 0,
  Posters = 1,
  Computers = 2,
  Figures = 3,
  Aquarium = 4,
  Clothes = 5,
  Wallpapers = 6,
  Face = 7,
  Chairs = 8,
  Lamps = 9,
  Carpets = 10,
  Other = 11,
  Plant = 12,
  GoldToilet = 13,
  Rack = 14,
  Clocks = 15,
  Pets = 16
};

// Where an item is used from: picked in the computer shop, or just handed over at the door.
enum class UseFrom { Shop, Delivery };

class ShopCategories {
 public:
  // Uses item i of category g. Returns false when the category has no rule of its own
  // (the item is only owned).
  static bool Use(Cont& c, int g, int i, UseFrom from);
  // The category's saved list follows a selection list rather than the catalogue.
  static bool HasSelectionList(int g);
};

}  // namespace quillow
