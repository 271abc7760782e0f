#pragma once
// The computer's shop: a full-screen carousel over the catalogue in which the player opens a
// category, looks at an item, orders it, uses what was bought and lists what is bought or on
// its way. This class keeps the carousel's state and its rules and follows the drag; the
// interface draws it and takes its presses.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Texture.h"
#include "game/economy/OrderItem.h"
#include "game/economy/ShopItem.h"

namespace quillow {

class Cont;
class ScrollController;
struct Item;

// An entry of the cheat menu: a controller operation by name with its number.
struct ShopCheat {
  std::string name;
  int nameNum = 0;  // shown instead of name when set
  std::string message;
  int messageNum = 0;
};

class ShopScreen {
 public:
  explicit ShopScreen(std::vector<MainItem>& catalogue);
  ~ShopScreen();

  // "shop" (pictures: [0] the screen while shopping, [1] the price tag, [2] the carousel's
  // left edge, [3] the scroll hint, [4] a tile's frame), "cheat" (entries) and "cheatSequence" (the presses that
  // open the cheat menu: true the bought-items button, false the ordered-items button).
  void Configure(const nlohmann::json& fields);

  // Every frame while the computer is on: the carousel slides to the open item or follows a
  // drag, and the shop comes back after the message that hid it.
  void Frame(float dt);
  // Draws the shop while the menu manager shows it.
  void OnGUI();
  // The shop's drawing is the interface's: it registers it at start, and without it (the
  // rules alone) nothing is drawn.
  static inline void (*draw)(ShopScreen& screen) = nullptr;

  void SetCategory(int v);
  void GetOrder(int v);  // 1 bought items, 2 ordered items
  void ShopBack();
  void UseItem(int g, int i);
  void Buy(int mi, int i);
  void ContinueBuy();
  void CheatActivate(bool v);
  std::string OrderText(int n, double v) const;

  // One tile of the shown list: its entry, its saved state (none at the category level),
  // the category and index it stands for, and its 1-based position in the list.
  struct Tile {
    const ShopItem* item = nullptr;
    Item* saved = nullptr;
    int group = 0;
    int index = 0;
    int position = 0;
  };
  // The visible tiles of the list being shown (hidden and missing entries take no place).
  std::vector<Tile> Tiles();
  // The length of the list being shown, hidden entries included.
  int ListLength() const;
  // The computer model the shop is drawn for (the saved computer in use).
  int Model() const;

  // What the drawn shop's presses do and what it shows.
  // A press on a tile (at visibleIndex among the shown ones): opens it, its category or its
  // offer, or sends its message.
  void PressTile(const Tile& tile, int visibleIndex);
  void CloseShop();
  // The picture of this name, made once.
  const engine::TexturePtr& Picture(const std::string& name);
  Cont* cont() const;
  std::vector<MainItem>& catalogue() { return item_; }
  // The scroll position when the pointer went down: a drag that moved the row is no press.
  float lineAtPress() const { return lineAtPress_; }

  // The open item rests this far right of its place in the row.
  static constexpr float kOpenShift = 0.65f;

  // State.
  float line = 0, lineTarget = 0;    // scroll position in tiles and the target of its slide
  int openMainItem = 0;              // open category, 1-based; 0 = the category list
  int openItem = 0;                  // open item, 1-based position in the list; 0 = none
  bool openOrder = false;            // the bought-items or ordered-items list is shown
  std::vector<OrderItem> cOrders;    // that list
  float lineLimit = 0;               // the largest scroll position
  std::pair<int, int> cBuy{-1, -1};  // category and item being bought
  int ch = 0;                        // how far the cheat sequence has come; 11 shows the cheats
  bool hideShop = false;             // closed for a message, to open again after it
  std::shared_ptr<ScrollController> scrollController;

  // Content.
  std::vector<engine::TexturePtr> shop;
  std::vector<ShopCheat> cheat;
  std::vector<bool> cheatSequence;

  // What the computer does for the shop (its screen and its model); unset does nothing.
  std::function<void()> resetScreen;
  std::function<void()> activatePC;

 private:
  // Orders item i of category mi when the money is there; true when the order was placed.
  bool PlaceOrder(int mi, int i);
  void SetEventPrice(int v, int mi, int i);
  std::unordered_map<std::string, engine::TexturePtr> pictures_;
  float lineAtPress_ = 0;  // the scroll position when the pointer went down

  std::vector<MainItem>& item_;
};

}  // namespace quillow
