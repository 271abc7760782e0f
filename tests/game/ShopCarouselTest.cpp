// The computer's shop carousel, played through the room: opening it, its tiles and scroll
// range, its views and back steps, buying (with and without the money, twice, and quitting
// while the money is still being counted), using bought items and the lists of bought and
// ordered items, and the cheat sequence of development builds.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopScreen.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Item;
using quillow::Localization;
using quillow::ShopScreen;

std::string Text(int n) { return Localization::GetText(n); }

// g and i count from 0. The result is a reference into the live save data, so a test can mark an
// item as bought or ordered by writing to it. It belongs to the given controller, so after a
// restart both have to be fetched again.
Item& Saved(Cont* c, int g, int i) { return (*(*c->data.shop)[size_t(g)].items)[size_t(i)]; }
ShopScreen& Screen(Cont* c) { return *c->pc->shopScreen; }
std::string ItemName(Cont* c, int g, int i) { return Text(c->pc->item[size_t(g)].item[size_t(i)].nameNum); }

// A returning player with this money, seated at the computer with the shop open on the
// category list.
std::unique_ptr<GameHarness> AtTheShop(int money, GameOptions options = {}, json extra = json::object()) {
  // The save has to be stored before StartGame(), which reads it. Keys in extra replace those of
  // the same name set here.
  auto h = std::make_unique<GameHarness>(options);
  json save = {{"money", money}, {"states", {50000.0, 50000.0, 50000.0}}};
  save.update(extra);
  h->Store("pl", save.dump());
  h->StartGame();
  h->Frames(5);
  // Clears what the start may have put on the screen before the shop is asked for.
  GUIManager::use()->ForceResetText();
  h->cont()->OpenShop(0);
  // The player first has to reach the computer, so the wait is for both the open shop and action
  // 2. It gives up after 600 steps of 0.05, which is 30 seconds of game time, without a failure of
  // its own; the checks in the tests would then show it.
  for (int i = 0; i < 600 && !(GUIManager::use()->shop && h->cont()->player->cAction == 2); ++i) h->Frames(1, 0.05f);
  h->Frames(40);  // the camera has turned to the screen
  return h;
}

bool NotEnoughMoneyShown() { return GUIManager::use()->helpText[0] == Text(2500); }

// Opens item i of category g in the carousel and waits until it has slid to its place.
void OpenItem(GameHarness& h, int g, int i) {
  Cont* c = h.cont();
  ShopScreen& s = Screen(c);
  // SetCategory() counts from 1 because 0 stands for the category list, while g counts from 0 as
  // in the catalogue.
  s.SetCategory(g + 1);
  h.Frames(1);
  // Scrolled so that the item's tile is whole in the row.
  s.line = std::min(float(i), s.lineLimit);
  h.Frames(1);
  // The tile is found by its visible name, so it must be drawn at this moment. A failed ASSERT
  // leaves this helper alone, and the calling test goes on.
  ASSERT_TRUE(h.gui().Press(ItemName(c, g, i))) << ItemName(c, g, i);
  h.Frames(90);
}

// A horizontal drag of the pointer over the carousel by dx pixels.
void Drag(GameHarness& h, float dx) {
  auto& input = h.engine().input();
  // Starts at the middle of the window so that the press lands on the carousel.
  const glm::vec2 from{float(engine::Screen::width() / 2), float(engine::Screen::height() / 2)};
  input.MovePointer(from);
  input.PressPointer();
  h.Frames(2);
  // The distance is covered in ten equal steps with a frame after each, so the carousel sees
  // movement and not one jump: a drag of -20 moves 2 pixels a frame.
  for (int k = 1; k <= 10; ++k) {
    input.MovePointer(from + glm::vec2{dx * float(k) / 10, 0});
    h.Frames(1);
  }
  input.ReleasePointer();
  h.Frames(2);
}

// ---------------------------------------------------------------------------------------
// Opening

TEST(ShopCarousel, OpensAtTheComputerOnTheAskedCategory) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  EXPECT_EQ(c->player->cAction, 2);
  EXPECT_TRUE(GUIManager::use()->shop);
  EXPECT_TRUE(h->gui().HasButton(Text(131)));
  EXPECT_TRUE(h->gui().HasButton(Text(132)));
  EXPECT_TRUE(h->gui().HasButton(Text(81)));
  EXPECT_TRUE(h->gui().HasButton(Text(c->pc->item[0].nameNum))) << "the category list";

  // From the room's menu the shop opens straight at a category.
  Screen(c).ShopBack();
  // With no category open, one step back leaves the shop, and the frames let the closing finish
  // before the shop is asked for again.
  h->Frames(40);
  ASSERT_FALSE(GUIManager::use()->shop);
  c->OpenShop(3);
  for (int i = 0; i < 100 && !GUIManager::use()->shop; ++i) h->Frames(1);
  h->Frames(40);
  // The open category counts from 1, so 3 is group 2 of the catalogue, whose first item is looked
  // for next.
  EXPECT_EQ(Screen(c).openMainItem, 3);
  EXPECT_TRUE(h->gui().HasButton(ItemName(c, 2, 0)));
}

TEST(ShopCarousel, DoesNotOpenInTheDark) {
  auto h = std::make_unique<GameHarness>();
  h->Store("pl", json{{"money", 100}, {"lOff", true}}.dump());
  h->StartGame();
  h->Frames(5);
  GUIManager::use()->ForceResetText();
  h->cont()->OpenShop(0);
  // 200 steps of 0.05 give ten seconds of game time, so a shop that merely opened late would still
  // be caught.
  h->Frames(200, 0.05f);
  EXPECT_FALSE(GUIManager::use()->shop);
  EXPECT_EQ(GUIManager::use()->helpText[1], Text(426));
}

// ---------------------------------------------------------------------------------------
// Tiles and scrolling

TEST(ShopCarousel, HiddenEntriesTakeNoPlaceAndSetTheScrollRange) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  auto& posters = c->pc->item[1].item;
  ASSERT_EQ(posters.size(), 8u);
  // Hidden before the category is opened, so the row is laid out without these two: 8 - 2 leaves 6
  // tiles.
  posters[0].hide = true;
  posters[5].hide = true;
  Screen(c).SetCategory(2);
  h->Frames(2);
  auto tiles = Screen(c).Tiles();
  ASSERT_EQ(tiles.size(), 6u);
  // A tile keeps the item's catalogue index, not its place in the row: with poster 0 hidden, the
  // first place holds index 1. Code that acts on a tile must use that index.
  EXPECT_EQ(tiles[0].index, 1) << "the first visible poster takes the first place";
  // The limit is the number of visible tiles less two, here 6 - 2 = 4, so that the last tiles
  // still fill the row at its end.
  EXPECT_EQ(Screen(c).lineLimit, 4.0f);
  EXPECT_FALSE(h->gui().HasText(ItemName(c, 1, 0)));
  EXPECT_TRUE(h->gui().HasButton(ItemName(c, 1, 1)));
  EXPECT_TRUE(h->gui().HasButton(ItemName(c, 1, 2)));
  // With poster 0 hidden, index 4 takes the fourth place, and the row has room for two and a half
  // tiles.
  EXPECT_FALSE(h->gui().HasText(ItemName(c, 1, 4))) << "far right of the row is not drawn";

  // A hidden poster that was bought is the player's all the same.
  Saved(c, 1, 0).s = true;
  // GetOrder(1) collects the bought items and GetOrder(2) those on their way. It goes by the saved
  // state, so being hidden in the row makes no difference.
  Screen(c).GetOrder(1);
  bool listed = false;
  for (auto& o : Screen(c).cOrders) listed |= o.groupNum == 1 && o.itemNum == 0;
  EXPECT_TRUE(listed);
}

TEST(ShopCarousel, ADragScrollsWithinTheRowAndAShortRowDoesNotScroll) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  ShopScreen& s = Screen(c);
  s.SetCategory(2);  // eight posters
  h->Frames(2);
  // Eight tiles with none hidden: 8 - 2 = 6.
  ASSERT_EQ(s.lineLimit, 6.0f);
  Drag(*h, -20);  // a short drag that ends on the tile it began on
  EXPECT_GT(s.line, 0.1f);
  EXPECT_EQ(s.openItem, 0) << "the tile under the finger is dragged, not pressed";
  Drag(*h, -200);
  EXPECT_GT(s.line, 0.5f) << "dragging left brings the next posters in";
  EXPECT_LE(s.line, 6.0f);
  Drag(*h, -5000);
  EXPECT_EQ(s.line, 6.0f) << "the last poster is the furthest it goes";
  EXPECT_TRUE(h->gui().HasButton(ItemName(c, 1, 7)));
  Drag(*h, 5000);
  EXPECT_EQ(s.line, 0.0f);

  // Back to the category list first, so the new row is entered as a player would enter it.
  s.ShopBack();
  s.SetCategory(5);  // the aquarium: one item
  h->Frames(2);
  Drag(*h, -5000);
  EXPECT_EQ(s.line, 0.0f);
  // One item less two would be negative, so the limit is held at 0 and the row cannot be dragged
  // at all.
  EXPECT_EQ(s.lineLimit, 0.0f);
}

TEST(ShopCarousel, TilesShowTheirPriceOrWhetherTheyAreBoughtOrOrdered) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  // The first three items cover the three states a tile can show: bought, on its way with 500
  // left, and for sale.
  Saved(c, 0, 0).s = true;
  Saved(c, 0, 1).o = true;
  Saved(c, 0, 1).t = 500;
  Screen(c).SetCategory(1);
  h->Frames(2);
  const int price = c->pc->item[0].item[2].price;
  // Texts 131 and 132 name the buttons of the two lists on the first page, and here they mark
  // tiles as bought and as ordered.
  EXPECT_TRUE(h->gui().HasText(Text(131)) && h->gui().HasText(Text(132)));
  // The row shows two and a half tiles: the third is cut at the row's end.
  Drag(*h, -120);
  EXPECT_TRUE(h->gui().HasText(std::to_string(price) + Localization::Space() + Localization::CurrencySymbol()));
}

TEST(ShopCarousel, AnEmptyListSaysSo) {
  auto h = AtTheShop(100);
  ASSERT_TRUE(h->gui().Press(Text(132)));  // nothing is on its way
  h->Frames(2);
  EXPECT_TRUE(Screen(h->cont()).openOrder);
  EXPECT_TRUE(h->gui().HasText(Text(130)));
}

// ---------------------------------------------------------------------------------------
// The open item's action

struct ActionCase {
  const char* what;
  int group, item;
  bool bought, ordered;
  // The saved number of the item in use in this category. For the groups 0 and 2 it is the item's
  // index plus one, so 0 means none; for the faces in group 7 it is the index itself, so 0 means
  // the first face.
  int cUse;
  bool listView;
  int button;  // the action's text; 0: none
};

class ShopOpenItem : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ShopOpenItem, OffersTheActionThatFits) {
  const ActionCase k = GetParam();
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  Item& saved = Saved(c, k.group, k.item);
  saved.s = k.bought;
  saved.o = k.ordered;
  // A time of 500 keeps the order on its way while the frames of the test run.
  saved.t = k.ordered ? 500 : 0;
  (*c->data.shop)[size_t(k.group)].cUse = k.cUse;
  if (k.listView) {
    // Through the bought list the same item opens in another view, which can offer a different
    // action for the same saved state.
    ASSERT_TRUE(h->gui().Press(Text(131)));
    h->Frames(2);
    ASSERT_TRUE(h->gui().Press(ItemName(c, k.group, k.item)));
    h->Frames(90);
  } else {
    OpenItem(*h, k.group, k.item);
  }
  // All four action texts are tried each time, so a case fails on an extra button as well as on a
  // missing one. With button 0, none of them may be there.
  for (int b : {129, 106, 82, 312}) EXPECT_EQ(h->gui().HasButton(Text(b)), b == k.button) << k.what << ": text " << b;
  const std::string about = Text(c->pc->item[size_t(k.group)].item[size_t(k.item)].aboutNum);
  EXPECT_TRUE(h->gui().HasText(about)) << k.what;
}

// Two cases share item 2 and cUse 3, which is the item in use: opened from its category it offers
// nothing, opened from the bought list it offers text 82. The second computer has an action of its
// own, 312, while it is in use. The last case shows that cUse 0 already means in use for a face.
INSTANTIATE_TEST_SUITE_P(Table, ShopOpenItem,
                         ::testing::Values(ActionCase{"not bought", 0, 2, false, false, 0, false, 129},
                                           ActionCase{"on its way", 0, 2, false, true, 0, false, 106},
                                           ActionCase{"bought, another in use", 0, 2, true, false, 1, false, 82},
                                           ActionCase{"bought and in use", 0, 2, true, false, 3, false, 0},
                                           ActionCase{"the second computer in use", 2, 1, true, false, 2, false, 312},
                                           ActionCase{"in use, in the bought list", 0, 2, true, false, 3, true, 82},
                                           ActionCase{"a face from 0, in use", 7, 0, true, false, 0, false, 0}));

TEST(ShopCarousel, ATileWithAnEventStartsItPricedAndTheShopComesBackAfter) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  GUIManager* gui = GUIManager::use();
  auto& rack = c->pc->item[14].item[0];
  // Set before the category opens. With an event number on it, a tile starts that event when
  // pressed and does not open as an item.
  rack.eventNum = 34;  // the rack's offer
  Screen(c).SetCategory(15);
  h->Frames(2);
  ASSERT_TRUE(h->gui().Press(Text(rack.nameNum)));
  h->Frames(30);
  EXPECT_FALSE(gui->shop);
  EXPECT_EQ(gui->helpText[0], Text(gui->actionEvents[34].event.nameNum));
  // The price is written into the event's first answer when the tile is pressed, so it follows the
  // catalogue and not a fixed text.
  EXPECT_EQ(gui->actionEvents[34].event.answer[0].name,
            Text(129) + " (" + std::to_string(rack.price) + " " + Text(234) + ")");
  // Closing the message is what brings the shop back; the frames after it give the shop time to
  // reopen at the category it had.
  gui->ResetText();
  h->Frames(60);
  EXPECT_TRUE(gui->shop);
  EXPECT_EQ(Screen(c).openMainItem, 15) << "where the player left it";
}

// ---------------------------------------------------------------------------------------
// Views and back

TEST(ShopCarousel, BackStepsOutOfTheItemTheCategoryTheListAndTheShop) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  ShopScreen& s = Screen(c);
  OpenItem(*h, 3, 6);  // the seventh figure of eight
  // openItem counts from 1 so that 0 can mean no open item: index 6 gives 7.
  EXPECT_EQ(s.openItem, 7);
  EXPECT_FALSE(h->gui().HasButton(ItemName(c, 3, 5))) << "only the open item is drawn";
  s.ShopBack();
  EXPECT_EQ(s.openItem, 0);
  // The item's position is 6 and the row was last scrolled to min(6, 6) = 6, so both candidates
  // agree and the row reopens at 6.
  EXPECT_EQ(s.line, 6.0f) << "the smaller of its position and the list's last scroll place";
  s.ShopBack();
  EXPECT_EQ(s.openMainItem, 0);
  // Category 4 was open, which is place 3 in a list that counts from 0.
  EXPECT_EQ(s.line, 3.0f) << "the category list stands at the category left";
  ASSERT_TRUE(h->gui().Press(Text(131)));
  h->Frames(2);
  EXPECT_TRUE(s.openOrder);
  // The back key steps like the back button.
  h->engine().input().PressBack();
  h->Frames(2);
  EXPECT_FALSE(s.openOrder);
  EXPECT_TRUE(GUIManager::use()->shop);
  ASSERT_TRUE(h->gui().Press(Text(81)));
  h->Frames(40);
  EXPECT_FALSE(GUIManager::use()->shop);
  EXPECT_FALSE(h->gui().HasButton(Text(131)));
}

TEST(ShopCarousel, TheListsHoldTheBoughtAndTheOrderedItemsInCatalogueOrder) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  ShopScreen& s = Screen(c);
  // Marked in a mixed order, group 9 before group 0, so the result can only be in catalogue order
  // if the list is built by walking the catalogue.
  Saved(c, 9, 2).s = true;
  Saved(c, 0, 1).s = true;
  Saved(c, 3, 4).o = true;
  Saved(c, 12, 0).o = true;
  s.GetOrder(1);
  std::vector<std::pair<int, int>> bought;
  for (auto& o : s.cOrders) bought.emplace_back(o.groupNum, o.itemNum);
  // Item 0 of the figures, wallpapers and faces is always owned.
  EXPECT_EQ(bought, (std::vector<std::pair<int, int>>{{0, 1}, {3, 0}, {6, 0}, {7, 0}, {9, 2}}));
  // The pillow's description is the one the computer wrote at start, or its numbered text.
  const auto& pillow = c->pc->item[0].item[1];
  EXPECT_EQ(s.cOrders[0].about, pillow.aboutNum != 0 ? Text(pillow.aboutNum) : pillow.about);
  EXPECT_FALSE(s.cOrders[0].about.empty());
  // Each call builds the list anew: the five bought entries are gone and the two ordered ones
  // remain.
  s.GetOrder(2);
  std::vector<std::pair<int, int>> ordered;
  for (auto& o : s.cOrders) ordered.emplace_back(o.groupNum, o.itemNum);
  EXPECT_EQ(ordered, (std::vector<std::pair<int, int>>{{3, 4}, {12, 0}}));
}

// ---------------------------------------------------------------------------------------
// Buying

TEST(ShopBuying, AnOrderPaysTheWholePriceAndTravelsForTheCategorysLeadTime) {
  auto h = AtTheShop(1000);
  Cont* c = h->cont();
  OpenItem(*h, 0, 2);  // 900
  ASSERT_TRUE(h->gui().Press(Text(129)));
  h->Frames(30);
  EXPECT_FALSE(GUIManager::use()->shop) << "the question is asked over the room";
  EXPECT_EQ(GUIManager::use()->helpText[0], ItemName(c, 0, 2));
  // Pressing the buy button only asks; money and item change after this answer.
  ASSERT_TRUE(h->gui().Press(Text(133)));
  h->Frames(120);
  // 1000 - 900 leaves 100. The sum is counted down over several frames, so it is checked after a
  // wait long enough for the count to end.
  EXPECT_EQ(c->data.money, 100);
  EXPECT_TRUE(Saved(c, 0, 2).o);
  // The order's time has been running since the answer, so the check allows 2.0 for the frames
  // passed, with a margin of 1.0.
  EXPECT_NEAR(Saved(c, 0, 2).t, c->pc->item[0].leadTime - 2.0, 1.0) << "counting down from the lead time";
  EXPECT_EQ(GUIManager::use()->helpText[0], Text(109));
  // Closing the message brings the shop back, with the order marked.
  GUIManager::use()->ResetText();
  h->Frames(60);
  EXPECT_TRUE(GUIManager::use()->shop);
  EXPECT_TRUE(h->gui().HasButton(Text(106)));
}

TEST(ShopBuying, TooLittleMoneyShowsEventTenAndChangesNothing) {
  // One less than the price of 900, to hold the exact limit.
  auto h = AtTheShop(899);
  Cont* c = h->cont();
  OpenItem(*h, 0, 2);  // 900
  ASSERT_TRUE(h->gui().Press(Text(129)));
  h->Frames(30);
  ASSERT_TRUE(h->gui().Press(Text(133)));
  h->Frames(60);
  EXPECT_TRUE(NotEnoughMoneyShown());
  EXPECT_EQ(c->data.money, 899);
  EXPECT_FALSE(Saved(c, 0, 2).o);
  EXPECT_FALSE(Saved(c, 0, 2).s);
}

TEST(ShopBuying, AYesAnsweredTwiceOrAnotherBuyDuringTheCountPaysOnlyWhatThereIs) {
  auto h = AtTheShop(1000);
  Cont* c = h->cont();
  ShopScreen& s = Screen(c);
  s.Buy(0, 2);  // 900
  h->Frames(1);
  // Both answers arrive before the next frame, so the first must settle the purchase at once; if
  // the second were accepted too, the price would be taken twice.
  c->gameObject()->SendMessage("ContinueBuy", 0);
  c->gameObject()->SendMessage("ContinueBuy", 0);
  h->Frames(1);
  ASSERT_GT(c->data.money, 100) << "the money is still being counted";
  // The same item again, and a second item that the rest of the money does not cover.
  s.Buy(0, 2);
  s.ContinueBuy();
  // While the count runs, the shown money can still be above 350 although 1000 - 900 leaves just
  // 100. The check must therefore use what remains after the purchase under way, or this item
  // would be sold for money already spent.
  s.Buy(0, 1);  // 350
  s.ContinueBuy();
  h->Frames(120);
  EXPECT_EQ(c->data.money, 100);
  EXPECT_TRUE(Saved(c, 0, 2).o);
  EXPECT_FALSE(Saved(c, 0, 1).o);
  EXPECT_TRUE(NotEnoughMoneyShown());
}

TEST(ShopBuying, QuittingWhileTheMoneyIsCountedKeepsTheWholePurchase) {
  auto h = AtTheShop(1000);
  Cont* c = h->cont();
  Screen(c).Buy(0, 2);  // 900
  h->Frames(1);
  c->gameObject()->SendMessage("ContinueBuy", 0);
  // Three frames are enough for the count to begin but not to end; the two checks below make sure
  // the test really is in between.
  h->Frames(3);
  ASSERT_GT(c->data.money, 100);
  ASSERT_LT(c->data.money, 1000) << "the quit comes in the middle of the count";
  ASSERT_GT(engine::Time::timeSinceLevelLoad(), 0.5f) << "a quit this early after the start saves nothing";
  h->Restart(1);
  // The restart builds a new controller, so the old pointer must not be used after it.
  c = h->cont();
  // The save holds the final sum, not the one shown when the game was left. The order is kept with
  // it, so neither half of the purchase can exist without the other.
  EXPECT_EQ(c->data.money, 100);
  EXPECT_TRUE(Saved(c, 0, 2).o);
  EXPECT_GT(Saved(c, 0, 2).t, c->pc->item[0].leadTime - 10);
  // No sum is left to count, so the frames that follow cannot take the price a second time.
  EXPECT_EQ(c->cPurchase, 0);
  h->Frames(120);
  EXPECT_EQ(c->data.money, 100) << "nothing is counted again after the start";
}

TEST(ShopBuying, QuittingAfterARefusedPurchaseKeepsNoneOfIt) {
  auto h = AtTheShop(300);
  Cont* c = h->cont();
  Screen(c).Buy(0, 2);  // 900
  h->Frames(1);
  c->gameObject()->SendMessage("ContinueBuy", 0);
  h->Frames(3);
  // 300 does not cover 900, so the save must hold the old sum and no order.
  h->Restart(1);
  c = h->cont();
  EXPECT_EQ(c->data.money, 300);
  EXPECT_FALSE(Saved(c, 0, 2).o);
}

// ---------------------------------------------------------------------------------------
// Using and delivering

TEST(ShopUse, UsingABoughtItemClosesTheShopAndPutsItInUse) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  // Marked as owned directly, so the test starts from use and needs no purchase or delivery.
  Saved(c, 2, 0).s = true;
  Saved(c, 7, 2).s = true;
  OpenItem(*h, 2, 0);
  ASSERT_TRUE(h->gui().Press(Text(82)));
  h->Frames(40);
  // Group 2 stores the index plus one, so item 0 gives 1.
  EXPECT_EQ((*c->data.shop)[2].cUse, 1) << "computer model 1";
  EXPECT_FALSE(GUIManager::use()->shop);
  Screen(c).UseItem(7, 2);
  // UseItem() also works with the shop already closed. The faces store the plain index, so item 2
  // gives 2.
  EXPECT_EQ((*c->data.shop)[7].cUse, 2);
}

struct DeliveryCase {
  int group, item;
  int cUse;  // the category's item in use afterwards; -1: as it was
};

// One game serves the table; every case orders from a clean category.
class ShopDelivery : public ::testing::TestWithParam<DeliveryCase> {
 protected:
  // The pointer is released from its owner because the game has to live across all cases of the
  // table; TearDownTestSuite() deletes it. The money is not refilled between cases, so the
  // starting sum must cover the whole table.
  static void SetUpTestSuite() { h = AtTheShop(100000).release(); }
  static void TearDownTestSuite() {
    delete h;
    h = nullptr;
  }
  static inline GameHarness* h = nullptr;
};

TEST_P(ShopDelivery, TheDoorHandsTheItemOverAndItsCategoryUsesIt) {
  const DeliveryCase k = GetParam();
  Cont* c = h->cont();
  GUIManager::use()->ForceResetText();
  auto& group = (*c->data.shop)[size_t(k.group)];
  // The cases share one game, so use, ownership and orders of this category are wiped first. Zero
  // is also the value that a case with -1 expects to find unchanged at the end.
  group.cUse = 0;
  for (auto& i : *group.items) i = Item{};
  Screen(c).Buy(k.group, k.item);
  c->ContinueBuy();
  h->Frames(60);
  ASSERT_TRUE(Saved(c, k.group, k.item).o);
  // Ends the waiting time by hand, so the order is due without running the whole lead time.
  Saved(c, k.group, k.item).t = 0;
  // The result is the number of items handed over: one, as no other order may be due. A rest from
  // an earlier case would show here.
  EXPECT_EQ(c->DeliverOrders(), 1);
  const Item& saved = Saved(c, k.group, k.item);
  EXPECT_TRUE(saved.s) << "kept as owned";
  EXPECT_FALSE(saved.o);
  // -1 stands for a category that delivery does not put in use, so the 0 set above must still be
  // there.
  EXPECT_EQ(group.cUse, k.cUse < 0 ? 0 : k.cUse);
  Screen(c).GetOrder(1);
  bool listed = false;
  for (auto& o : Screen(c).cOrders) listed |= o.groupNum == k.group && o.itemNum == k.item;
  EXPECT_TRUE(listed) << "shown in the bought list";
}

// The expected numbers follow each category's own counting: groups 0 and 2 store the index plus
// one, so pillow 3 gives 4 and computer 2 gives 3, while faces, chairs and lamps store the index
// itself, so face 3 gives 3. The other groups are handed over without being put in use.
INSTANTIATE_TEST_SUITE_P(Table, ShopDelivery,
                         ::testing::Values(DeliveryCase{0, 3, 4},      // the pillow comes to the bed, 1-based
                                           DeliveryCase{1, 6, -1},     // a poster waits to be hung
                                           DeliveryCase{2, 2, 3},      // the computer: model number
                                           DeliveryCase{3, 5, -1},     // a figure waits for the shelf
                                           DeliveryCase{4, 0, -1},     // the aquarium stands in the room
                                           DeliveryCase{7, 3, 3},      // the face accessory is worn
                                           DeliveryCase{8, 2, 2},      // the chair
                                           DeliveryCase{9, 3, 3},      // the lamp
                                           DeliveryCase{11, 2, -1},    // a collectible: only owned
                                           DeliveryCase{12, 0, -1},    // the plant
                                           DeliveryCase{13, 0, -1},    // the gold toilet
                                           DeliveryCase{14, 0, -1}));  // the rack

TEST(ShopUse, ADeliveredFaceAccessoryIsWornAtOnce) {
  auto h = AtTheShop(100);
  Cont* c = h->cont();
  // Ordered and already due, so DeliverOrders() hands it over in this call, without a purchase
  // first.
  Saved(c, 7, 2).o = true;
  Saved(c, 7, 2).t = 0;
  c->DeliverOrders();
  int worn = 0;
  // A std::function, because the visitor has to call itself by name for the children. It goes
  // through the whole tree under the player, so the test does not depend on where the face objects
  // hang.
  std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* o) {
    if (o->name == "Face")
      if (auto* r = o->GetComponent<engine::SpriteRenderer>();
          r && r->sprite && r->sprite->name == "character/face-sunglasses")
        ++worn;
    for (auto& child : o->children()) visit(child.get());
  };
  visit(c->player->gameObject());
  EXPECT_GT(worn, 0);
}

// ---------------------------------------------------------------------------------------
// Cheats

void PressSequence(GameHarness& h, const std::vector<bool>& presses) {
  // True stands for the button of the bought list and false for that of the ordered list.
  for (bool bought : presses) {
    ASSERT_TRUE(h.gui().Press(Text(bought ? 131 : 132)));
    h.Frames(1);
    // 11 means the sequence is complete. The helper must stop here, because a step back from the
    // cheat menu sets ch to 0 again and would close it before the test can look.
    if (Screen(h.cont()).ch == 11) return;
    Screen(h.cont()).ShopBack();  // back to the buttons for the next press
    h.Frames(1);
  }
}

TEST(ShopCheats, TheSequenceOpensTheCheatMenuInADevelopmentBuild) {
  auto h = AtTheShop(100, GameOptions{.developmentBuild = true});
  Cont* c = h->cont();
  ShopScreen& s = Screen(c);
  ASSERT_EQ(s.cheatSequence.size(), 11u);
  // Four right presses and then the opposite of the fifth, so the reset is seen with progress
  // already made.
  std::vector<bool> wrong(s.cheatSequence.begin(), s.cheatSequence.begin() + 4);
  wrong.push_back(!s.cheatSequence[4]);
  PressSequence(*h, wrong);
  EXPECT_EQ(s.ch, 0) << "a wrong press starts again";
  // Entered in full from the first press: after a mistake the four right presses before it no
  // longer count.
  PressSequence(*h, s.cheatSequence);
  EXPECT_EQ(s.ch, 11);
  h->Frames(1);
  EXPECT_TRUE(h->gui().HasText("Cheats:"));
  EXPECT_FALSE(h->gui().HasButton(Text(131)));
  ASSERT_TRUE(h->gui().Press(Text(3019)));
  h->Frames(1);
  // The entry adds 500 to the 100 from the start.
  EXPECT_EQ(c->data.money, 600);
  // Back leaves the cheat menu but not the shop, and the sequence has to be entered again.
  s.ShopBack();
  EXPECT_EQ(s.ch, 0);
  EXPECT_TRUE(GUIManager::use()->shop);
}

TEST(ShopCheats, AReleaseBuildHasNone) {
  auto h = AtTheShop(100);
  ShopScreen& s = Screen(h->cont());
  // The same presses that open the menu in a development build; here the counter does not leave 0,
  // so the buttons do nothing but open their lists.
  PressSequence(*h, s.cheatSequence);
  EXPECT_EQ(s.ch, 0);
  EXPECT_FALSE(h->gui().HasText("Cheats:"));
}

}  // namespace
