#include "game/economy/ShopCategories.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"

namespace quillow {

namespace {

// The room customisation does the visible part of these rules; until
// they are in the room the item is kept as owned, the saved state is kept right and the
// missing step is logged.
void Pending(const std::string& call) { engine::Log::Info("Shop: " + call + " is not in the room yet"); }

std::string Call(const char* name, int v) { return std::string(name) + "(" + std::to_string(v) + ")"; }

}  // namespace

bool ShopCategories::HasSelectionList(int g) {
  auto k = ShopCategory(g);
  return k == ShopCategory::Clothes || k == ShopCategory::Wallpapers || k == ShopCategory::Carpets ||
         k == ShopCategory::Clocks;
}

bool ShopCategories::Use(Cont& c, int g, int i, UseFrom from) {
  switch (ShopCategory(g)) {
    case ShopCategory::Pillows:
      // The pillow goes on the bed (from the shop) or into the character's arms (delivery).
      c.SetCUseItem(i + 1, g);
      Pending(Call(from == UseFrom::Shop ? "PillowSet" : "GetPillow", i));
      return true;
    case ShopCategory::Posters:
      // The poster goes to the wall to be placed.
      c.StartCoroutine(c.Posters(i, true));
      return true;
    case ShopCategory::Computers:
      // The computer on the desk changes model (the shop also switches the model on).
      c.SetCUseItem(i + 1, g);
      if (c.pc) c.pc->ActivatePC();
      return true;
    case ShopCategory::Figures:
      // A new figure goes straight to the shelf to be placed.
      c.FiguresMode(i);
      return true;
    case ShopCategory::Aquarium:
    case ShopCategory::Plant:
      // Delivered, the aquarium or the plant stands in the room from the next frame on.
      return from == UseFrom::Delivery;
    case ShopCategory::Face:
      // The character puts the accessory on at once (and the category records it in use).
      if (!c.player || !c.player->gameObject()->SendMessage("SetFace", i, false)) c.SetCUseItem(i, g);
      return true;
    case ShopCategory::Chairs:
      c.ChairSet(i);
      return true;
    case ShopCategory::Lamps:
      c.LampSet(i);
      return true;
    case ShopCategory::Pets:
      // The pet comes home at the door; from the shop it shows what it is.
      if (from == UseFrom::Delivery)
        c.AnimalBuy(i, 0);
      else
        c.AnimalInfo(i);
      return true;
    case ShopCategory::Rack:
      if (from == UseFrom::Delivery) {
        c.ShowRack(true);
        c.CheckRack();
      }
      return from == UseFrom::Delivery;
    default:
      return false;
  }
}

}  // namespace quillow
