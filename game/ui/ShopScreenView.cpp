// The shop carousel on screen: the top buttons (or the cheat menu), the row of tiles with
// names and prices, the open item with its description and action, and the back button.
// Sizes are multiples of the interface unit g.
#include "game/ui/ShopScreenView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopScreen.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

using engine::Color;
using engine::Rect;

namespace {

// All four lengths here are in units of g, so the row keeps its proportions on every screen size.
constexpr float kTile = 1.25f;     // a tile's side
// The 0.05 beyond kTile is the gap between two neighbouring tiles.
constexpr float kPitch = 1.3f;     // from one tile to the next
constexpr float kRowTop = 0.875f;  // the row's top above the middle
constexpr float kOpenShift = ShopScreen::kOpenShift;
const Color kStatusColor{1, 0.45f, 0, 1};

// A text number of 0 means the item has no localized name, and the plain one is shown instead.
std::string NameOf(const ShopItem& s) { return s.nameNum != 0 ? Localization::GetText(s.nameNum) : s.name; }

// No message is open over the shop.
bool NoMessage(const GUIManager* gui) { return !gui || gui->helpText[0].empty(); }

// Draws the description to the right of the open tile and at most one action under it. The action
// depends on the saved state first (ordered or not yet bought), and only then on whether the item
// is in use. Both tile.item and the menu manager must exist; DrawShopScreen has already returned
// if the latter does not.
void DrawOpenItem(ShopScreen& screen, const ShopScreen::Tile& tile, int dcu, float x, float top) {
  GUIManager* gui = GUIManager::use();
  Cont* c = screen.cont();
  engine::Gui& ui = Gui();
  const float g = GUIManager::guiX;
  const ShopItem& s = *tile.item;
  engine::GUIStyle label = gui && gui->skin ? gui->skin->label : engine::GUIStyle{};
  label.fontSize = int(g * 14 / 100);
  label.wordWrap = true;
  engine::GUIStyle button = gui && gui->skin ? gui->skin->button : engine::GUIStyle{};
  button.fontSize = int(g * 14 / 100);
  const std::string about = s.aboutNum != 0 ? Localization::GetText(s.aboutNum) : s.about;
  const float left = x + (kTile + 0.1f) * g;
  ui.Label({left, top, 2.2f * g, kTile * g - 0.1f * g}, about, label);
  const Rect action{left, top + kTile * g - 0.05f * g, 1.6f * g, 0.45f * g};
  const Item* saved = tile.saved;
  // Only a priced item that is saved but not bought gets in here. The return at the end keeps it
  // away from the use button below, while free items and those without a saved entry go straight
  // there.
  if (saved && !saved->s && s.price > 0) {
    if (saved->o) {
      if (ui.Button(action, Localization::GetText(106), button)) {
        gui->SetText(Localization::GetText(106), screen.OrderText(s.nameNum, saved->t));
        screen.CloseShop();
      }
    } else if (ui.Button(action, Localization::GetText(129), button)) {
      screen.Buy(tile.group, tile.index);
    }
    return;
  }
  // Without shop data, or with a group outside it, the number in use counts as 0. A negative group
  // becomes a huge size_t and fails the same bounds test.
  const int inUse =
      c && c->data.shop && size_t(tile.group) < c->data.shop->size() ? (*c->data.shop)[size_t(tile.group)].cUse : 0;
  // cUse counts through the whole group, while position counts within the open list, so dcu
  // bridges the two: with dcu 3 and position 2 the item is in use when cUse is 5. An item in use
  // gets no use button. In the order list the comparison is skipped and the button is offered
  // regardless.
  if (screen.openOrder || dcu + tile.position != inUse) {
    if (ui.Button(action, Localization::GetText(82), button)) screen.UseItem(tile.group, tile.index);
  } else if (tile.group == 2 && tile.index == 1) {
    // The second computer is upgraded where it stands.
    if (ui.Button(action, Localization::GetText(312), button) && c && c->pc &&
        !c->pc->gameObject()->SendMessage("UpgradeEvent", 0, false))
      gui->NotInTheGameYet("UpgradeEvent");
  }
}

// Draws the row from left to right, or just the open tile when there is one, and sets the scroll
// limit in the screen on the way. The scroll position screen.line is counted in tiles, not pixels.
void ShopRenderer(ShopScreen& screen, const std::vector<ShopScreen::Tile>& tiles, int dcu) {
  GUIManager* gui = GUIManager::use();
  engine::Gui& ui = Gui();
  const float g = GUIManager::guiX;
  const float mx = HalfW(), my = HalfH();
  const float top = my - kRowTop * g;
  const bool nothingOpen = screen.openItem == 0;
  const int model = screen.Model();
  engine::GUIStyle label = gui && gui->skin ? gui->skin->label : engine::GUIStyle{};
  label.fontSize = int(g * 14 / 100);
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.wordWrap = true;
  // A tile is pressed anywhere on it; its name sits at its top over the picture.
  engine::GUIStyle tileStyle = label;
  tileStyle.alignment = engine::TextAnchor::UpperCenter;
  // The button is drawn after the picture, so a background of its own would hide it.
  tileStyle.background = nullptr;
  // An empty list shows one message and leaves the scroll values untouched.
  if (tiles.empty()) {
    ui.Label({mx - 1.5f * g, top, 3 * g, kTile * g}, Localization::GetText(130), label);
    return;
  }
  // The scroll range; a short list does not scroll.
  if (nothingOpen) {
    if (tiles.size() > 2) {
      // Five tiles give a limit of 3, so the last two stay in view at the end. The size test above
      // also keeps the unsigned subtraction from wrapping round.
      screen.lineLimit = float(tiles.size() - 2);
      if (screen.shop.size() > 3 && screen.shop[3])
        ui.DrawTexture({mx - 0.375f * g, my + (model == 4 ? 2.1f : 1.1f) * g, 0.75f * g, 0.75f * g}, screen.shop[3]);
    } else {
      screen.lineLimit = 0;
      // An offset left from a longer list would otherwise push these few tiles out of the row.
      screen.line = 0;
    }
  }
  // A tile starting at or left of this x keeps its full width; further right it is cut to the end
  // of the row.
  const float wholeUpTo = mx + (0.3f + (model != 0 ? 0.2f : 0.0f)) * g;
  for (size_t k = 0; k < tiles.size(); ++k) {
    const ShopScreen::Tile& tile = tiles[k];
    const bool open = screen.openItem == tile.position;
    if (!nothingOpen && !open) continue;
    const float x = mx - g + kPitch * g * (float(k) - screen.line);
    if (nothingOpen && x < mx - 1.675f * g) continue;
    float width = kTile * g;
    if (x > wholeUpTo) {
      if (x > mx + 1.7f * g) continue;
      // A tile starting at mx + 0.6g is cut to g. One at mx + 1.65g passes the test above but
      // would get a negative width, so it is skipped.
      width = std::min(width, mx + 1.6f * g - x);  // cut where the row ends
      if (width <= 0) continue;
    }
    const Rect r{x, top, width, kTile * g};
    const ShopItem& s = *tile.item;
    // The picture inside the tile; pressing the tile opens it.
    const float dx = s.texDiff * g, dy = s.texDiffY * g;
    if (screen.shop.size() > 4 && screen.shop[4]) ui.DrawTexture(r, screen.shop[4]);
    // The inset is taken off both sides, and a narrow cut tile could make the width negative,
    // hence the lower bound of 0.
    if (const engine::TexturePtr& picture = screen.Picture(s.tex))
      ui.DrawTexture({x + dx, top + dy, std::max(width - 2 * dx, 0.0f), kTile * g - 2 * dy}, picture,
                     engine::ScaleMode::ScaleToFit);
    // The button comes first in the condition so that it is drawn whatever the other tests say.
    // The press counts only if the row has moved less than 0.05 of a tile since it began, so
    // dragging the row does not open the tile under the finger.
    if (ui.Button(r, NameOf(s), tileStyle) && NoMessage(gui) && std::abs(screen.line - screen.lineAtPress()) < 0.05f)
      screen.PressTile(tile, int(k));
    // Its status on the price tag.
    if (tile.saved && s.price > 0) {
      // Bought is tested before ordered, so an item with both flags shows as bought; with neither
      // it shows its price.
      std::string status;
      if (tile.saved->s)
        status = Localization::GetText(131);
      else if (tile.saved->o)
        status = Localization::GetText(132);
      else
        status = std::to_string(s.price) + Localization::Space() + Localization::CurrencySymbol();
      // The tag takes the cut width of its tile, so it ends where the tile does.
      const Rect tag{x, top + kTile * g - 0.3f * g, width, 0.3f * g};
      if (screen.shop.size() > 1 && screen.shop[1]) ui.DrawTexture(tag, screen.shop[1]);
      engine::GUIStyle price = label;
      price.textColor = kStatusColor;
      ui.Label(tag, status, price);
    }
    // The details wait until the scroll has come to rest, within 0.01, at kOpenShift before its
    // target; while the tile is still moving it is drawn alone.
    if (open && screen.line <= screen.lineTarget - kOpenShift + 0.01f &&
        screen.line >= screen.lineTarget - kOpenShift - 0.01f)
      DrawOpenItem(screen, tile, dcu, x, top);
  }
  // The left edge of the carousel.
  const float edge = (model == 0 ? 0.675f : 1.0f) * g;
  // Drawn after the tiles so that it covers those sliding out on the left. At model 0 it reaches
  // to mx - 1.675g, exactly where the loop stops drawing them.
  if (screen.shop.size() > 2 && screen.shop[2])
    ui.DrawTexture({mx - g - edge, top - 0.05f * g, edge, kTile * g + 0.1f * g}, screen.shop[2]);
}

}  // namespace

// Draws nothing unless the shop is open and no message lies over it. The presses act on the screen
// at once, so what is drawn later in the same call already sees the new state.
void DrawShopScreen(ShopScreen& screen) {
  GUIManager* gui = GUIManager::use();
  Cont* c = screen.cont();
  if (!gui || !c || !gui->shop || !NoMessage(gui)) return;
  const float g = GUIManager::guiX;
  engine::Gui& ui = Gui();
  const std::shared_ptr<engine::GUISkin> menuSkin = ui.skin;
  engine::GUIStyle label = gui->skin ? gui->skin->label : engine::GUIStyle{};
  engine::GUIStyle button = gui->skin ? gui->skin->button : engine::GUIStyle{};
  label.fontSize = int(g * 14 / 100);
  button.fontSize = int(g * 14 / 100);
  const float mx = HalfW(), my = HalfH();
  if (screen.ch == 11) {
    // 1. The cheat menu.
    ui.Label({mx - 1.5f * g, my - 2.2f * g, 3 * g, 0.4f * g}, "Cheats:", label);
    float y = my - 1.75f * g;
    for (const ShopCheat& entry : screen.cheat) {
      // An entry without a message still shows its button, but pressing it does nothing.
      if (ui.Button({mx - 1.5f * g, y, 3 * g, 0.4f * g},
                    entry.nameNum != 0 ? Localization::GetText(entry.nameNum) : entry.name, button) &&
          !entry.message.empty())
        c->gameObject()->SendMessage(entry.message, entry.messageNum);
      y += 0.45f * g;
    }
  } else {
    // 2. The bought-items and ordered-items buttons, then the carousel.
    button.fontSize = int(g * 20 / 100);
    for (int v = 1; v <= 2; ++v) {
      const Rect r{v == 1 ? mx - 1.65f * g : mx + 0.05f * g, my - 2.1f * g, 1.6f * g, 0.5f * g};
      if (ui.Button(r, Localization::GetText(v == 1 ? 131 : 132), button)) {
        screen.GetOrder(v);
        screen.CheatActivate(v == 1);
        // The new list starts from its beginning with nothing open. Leaving openItem set would
        // make ShopRenderer look for a single tile of the old list.
        screen.lineTarget = 0;
        screen.openMainItem = 0;
        screen.openItem = 0;
        screen.openOrder = true;
      }
    }
    // openMainItem counts from 1, with 0 for none, so 3 reads catalogue entry 2. The order list
    // keeps the offset at 0.
    int dcu = 0;
    if (!screen.openOrder && screen.openMainItem > 0 && size_t(screen.openMainItem - 1) < screen.catalogue().size())
      dcu = screen.catalogue()[size_t(screen.openMainItem - 1)].diffCUse;
    ShopRenderer(screen, screen.Tiles(), dcu);
  }
  // 3. The back button at the bottom right (a desktop window has no safe area to keep clear).
  ui.skin = menuSkin;
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  // The message is checked a second time because a press handled above may have changed the text
  // since the call began.
  if (NoMessage(gui) && ui.Button({W - 1.7f * g, H - 0.7f * g, 1.5f * g, 0.5f * g}, Localization::GetText(81), button))
    screen.ShopBack();
}

}  // namespace quillow
