// The room's own shop: the lists on the bed, the shelf and the wall, the wallpaper browsed
// and bought on the spot, and the coin offered for a quick tap while the character works.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/GameObject.h"
#include "engine/RecordingGui.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/economy/DoubleCoin.h"
#include "game/economy/PC.h"
#include "game/economy/ShopObjectGroup.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "game/ui/SelectionBar.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::ClickObject;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Item;
using quillow::Localization;

constexpr const char* kNow = "2026-06-15 12:00:00";
// Indices of the groups, the same in the shop's `item` list and in the saved `shop` list. Posters
// are group 1, written as a plain number below.
constexpr int kWallpapers = 6, kPillows = 0, kFigures = 3;

using quillow::T;

class RoomShop : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only these keys are stored, so the rest of the record keeps the scene's values. The tests
    // compare against the 1000 coins.
    json save = {{"money", 1000}, {"states", {100000.0, 100000.0, 100000.0}}, {"lastEventTime", 5.0}};
    h = fixtures::StartSettled(save, 10, kNow);
    c = h->cont();
    gui = GUIManager::use();
    // Drops the texts left from the start of the game, so that the help texts checked later come
    // from the test's own steps.
    gui->ForceResetText();
    while (!gui->displayTextOrder.empty()) gui->displayTextOrder.pop();
  }
  // Returns a reference into the live record, so a test can make an item owned by setting `s`. The
  // group and the item must exist, as nothing is checked here.
  Item& Saved(int g, int i) { return (*(*c->data.shop)[size_t(g)].items)[size_t(i)]; }
  // The meaning depends on the group: wallpapers count from 0 here, pillows from 1.
  int& InUse(int g) { return (*c->data.shop)[size_t(g)].cUse; }
  ClickObject* Menu(const char* path) {
    engine::GameObject* o = engine::GameObject::FindByPath(path);
    return o ? o->GetComponent<ClickObject>() : nullptr;
  }
  // Two seconds of game time, 120 frames of a sixtieth each.
  void Settle() { h->Frames(120, 1.0f / 60); }
  bool SaysNotInTheGameYet() const { return gui->helpText[1] == T(GUIManager::kNotInTheGameYet); }

  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
  GUIManager* gui = nullptr;
};

TEST_F(RoomShop, AFreeEntryIsUsedAtOnceWithoutPaying) {
  auto entries = quillow::SelectItem::FromCategory(c->pc->item[kWallpapers]);
  ASSERT_GE(entries.size(), 4u);
  // `entries` is a copy, so the price changes only in the list opened here and not in the shop.
  entries[3].price = 0;
  quillow::SelectItem si;
  si.Start(entries, kWallpapers, nullptr, "", false);
  c->SetSelectItem(si);
  // The list opens at the wallpaper in use, number 0, so three steps lead to the free entry.
  for (int i = 0; i < 3; ++i) c->ItemsNext(1);
  ASSERT_EQ(c->cSI.cItem, 3);
  EXPECT_EQ(quillow::SelectionButtonText(*c), T(82)) << "nothing to buy";
  c->SelectOrBuyItem();
  Settle();
  EXPECT_EQ(c->data.money, 1000);
  EXPECT_EQ(InUse(kWallpapers), 3);
  EXPECT_FALSE(c->cSI.Open());
  EXPECT_FALSE(gui->helpText[0] == T(2500)) << "no word of money";
}

TEST_F(RoomShop, TheWallSellsWallpaperOnTheSpotAndPutsItUp) {
  engine::GameObject* wall = engine::GameObject::FindByPath("Room/Wall");
  ASSERT_NE(wall, nullptr);
  wall->SendMessage("Click");
  h->Frames(30, 1.0f / 60);
  ASSERT_TRUE(h->gui().Press(T(4066)));
  h->Frames(2, 1.0f / 60);
  ASSERT_TRUE(c->cSI.Open());
  EXPECT_EQ(c->cSI.shopNum, kWallpapers);
  EXPECT_EQ(c->cSI.cItem, InUse(kWallpapers)) << "the list opens at the wallpaper in use";
  EXPECT_EQ(gui->CurrentActionName, T(329));

  c->ItemsNext(1);
  h->Frames(1, 1.0f / 60);
  // Taken from the shop before the purchase, so the test holds whatever the wallpaper costs.
  const int price = c->pc->item[kWallpapers].item[1].price;
  ASSERT_TRUE(h->gui().Press(quillow::SelectionButtonText(*c)));
  h->Frames(1, 1.0f / 60);
  Settle();
  EXPECT_EQ(c->data.money, 1000 - price);
  EXPECT_TRUE(Saved(kWallpapers, 1).s);
  EXPECT_EQ(InUse(kWallpapers), 1);
  EXPECT_FALSE(SaysNotInTheGameYet());
  auto* paper = wall->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(paper && paper->sprite);
  EXPECT_EQ(paper->sprite->name, "room/wallpapers/stripes");
  // A message that finds no method to take it is logged, so this shows that the whole chain of
  // calls was connected.
  EXPECT_FALSE(h->Logged("has no receiver"));
}

TEST_F(RoomShop, BackClosesTheListWithTheItemInUseUnchanged) {
  // Opens the list directly, without going through the wall's menu.
  c->WallpaperSelect();
  c->ItemsNext(1);
  c->ItemsNext(1);
  h->Frames(2, 1.0f / 60);
  ASSERT_TRUE(h->gui().Press(T(81))) << "the corner button reads Back while a list is open";
  Settle();
  EXPECT_FALSE(c->cSI.Open());
  EXPECT_EQ(InUse(kWallpapers), 0);
  EXPECT_EQ(c->data.money, 1000);
  EXPECT_TRUE(gui->helpText[2].empty());
}

TEST_F(RoomShop, TheBedOffersOwnedPillowsAndPutsTheChosenOneOnIt) {
  ClickObject* bed = Menu("Room/Bed");
  ASSERT_NE(bed, nullptr);
  ASSERT_GE(bed->actions.size(), 2u);
  auto& pillows = bed->actions[1];
  // The submenu has one entry for each pillow in the shop, in the same order, so an index here is
  // also the index of the item.
  ASSERT_EQ(pillows.actions.size(), c->pc->item[kPillows].item.size());
  EXPECT_EQ(pillows.actions[2].message, "PillowSet");

  bed->gameObject()->SendMessage("ObjectAnswer");
  EXPECT_TRUE(pillows.hide) << "no pillow owned: nothing to offer";

  Saved(kPillows, 2).s = true;
  // ObjectAnswer is what updates the `hide` flags, so it must be sent again after ownership
  // changes.
  bed->gameObject()->SendMessage("ObjectAnswer");
  ASSERT_FALSE(pillows.hide);
  EXPECT_FALSE(pillows.actions[2].hide);
  EXPECT_TRUE(pillows.actions[1].hide) << "not owned";
  // Entry 2 is put in use as number 3, one more than its index.
  bed->Action(pillows.actions[2], 2);
  h->Frames(2, 1.0f / 60);
  EXPECT_EQ(InUse(kPillows), 3) << "pillows count from 1 on the bed";

  c->PillowSet(1);
  EXPECT_EQ(InUse(kPillows), 3) << "a pillow not owned stays in the shop";
}

TEST_F(RoomShop, AFigureFromTheShelfGoesToTheShelfToBePlaced) {
  ClickObject* shelf = Menu("Room/Shelf");
  ASSERT_NE(shelf, nullptr);
  ASSERT_EQ(shelf->actions.size(), c->pc->item[kFigures].item.size());
  shelf->gameObject()->SendMessage("ObjectAnswer");
  ASSERT_FALSE(shelf->actions[0].hide) << "the first figure is always owned";
  EXPECT_TRUE(shelf->enabled());
  shelf->Action(shelf->actions[0], 0);
  EXPECT_EQ(c->cFigure, 0);
  EXPECT_FALSE(h->Logged("has no receiver"));
}

TEST_F(RoomShop, PosterPlacesWithoutPostersWaitForOneAndTheTapAfterBuyingOpensTheirMenu) {
  ClickObject* posters = Menu("Room/PosterPlaces");
  ASSERT_NE(posters, nullptr);
  EXPECT_FALSE(posters->enabled()) << "no poster owned since the start";
  posters->gameObject()->SendMessage("Click");
  h->Frames(5, 1.0f / 60);
  EXPECT_FALSE(posters->enabled());

  // From here on the menu has something to offer, but it stays disabled until the next tap checks
  // again.
  Saved(1, 3).s = true;  // a poster arrived
  posters->gameObject()->SendMessage("Click");
  EXPECT_TRUE(posters->enabled());
  // The character has to walk there first. The wait ends as soon as the menu is up, or after 600
  // frames, ten seconds.
  for (int i = 0; i < 600 && !posters->MenuStat(); ++i) h->Frames(1, 1.0f / 60);
  EXPECT_TRUE(posters->MenuStat()) << "the same tap walks there and opens the menu";
  EXPECT_FALSE(posters->actions[3].hide);
  EXPECT_TRUE(posters->actions[0].hide);
}

// ---------------------------------------------------------------------------------------
// The coin at work

void ExpectPoint(glm::vec2 p, float x, float y) {
  EXPECT_NEAR(p.x, x, 0.01f);
  EXPECT_NEAR(p.y, y, 0.01f);
}

TEST(DoubleCoinPie, SegmentsTurnFromTheTopAndCoverTheTimeLeft) {
  quillow::DoubleCoin coin;
  coin.segments = 4;
  coin.progress = 1;
  // The radius is half the shorter side, 80 / 2, and y grows downwards, so the top of the pie is
  // at y = 20.
  const engine::Rect r{10, 20, 100, 80};  // radius 40 around (60, 60)
  auto first = coin.Segment(r, 0);
  ASSERT_EQ(first.size(), 3u);
  ExpectPoint(first[0], 60, 60);
  ExpectPoint(first[1], 60, 20);  // straight up
  ExpectPoint(first[2], 20, 60);  // a quarter turn on, to the left
  // The full pie closes at the top.
  ExpectPoint(coin.Segment(r, 3)[2], 60, 20);
  // The segments share the time left: at one half, four of them cover 180 degrees, 45 each, so the
  // last one ends at the bottom.
  coin.progress = 0.5f;
  // Half the time left: half a pie, ending at the bottom.
  ExpectPoint(coin.Segment(r, 3)[2], 60, 100);
}

class CoinAtWork : public RoomShop {
 protected:
  quillow::Player& P() { return *c->player; }
  quillow::DoubleCoin* Coin() { return P()._doubleCoin; }
  // The coin's label; the money display flashes the same words at its own place, higher up.
  const engine::RecordedCall* Label() {
    // The square rectangle tells the label from the money display. The result points into the
    // recorded calls, so use it before running more frames.
    for (const auto& call : h->gui().calls())
      if (call.text == "+1" + Localization::CurrencySymbol() && call.rect.width == call.rect.height) return &call;
    return nullptr;
  }
  // StartAction only sets the character going, so the loop waits until action 2 has begun before
  // Work is called. A failed ASSERT leaves just this helper, not the test that called it.
  void Work() {
    c->data.money = 0;
    P().StartAction(2);
    for (int i = 0; i < 600 && P().cAction != 2; ++i) h->Frames(1, 1.0f / 60);
    ASSERT_EQ(P().cAction, 2);
    P().Work(true);
    ASSERT_EQ(P().cAction2, 1);
  }
};

TEST_F(CoinAtWork, EachEarnedCoinOffersOneMoreForATapWithinItsTime) {
  ASSERT_NE(Coin(), nullptr);
  Work();
  EXPECT_EQ(Coin()->progress, 0);
  const float interval = c->GetWorkEarning(0);
  // One second more than it takes to earn a coin: enough for the first, too short for a second.
  // That second also uses up a little of the offer, hence 0.8 below and not 1.
  h->Run(interval + 1, 0.05f);
  ASSERT_EQ(c->data.money, 1);
  EXPECT_GT(Coin()->progress, 0.8f) << "the offer starts full with the coin";
  // The needs panel is up (the player tapped the character).
  P().guiStat = true;
  gui->StartCoroutine(gui->GUIStat(true));
  h->Frames(1, 1.0f / 60);
  const engine::RecordedCall* label = Label();
  ASSERT_NE(label, nullptr) << "drawn under the panel while working";
  ASSERT_TRUE(h->gui().PressAt({label->rect.x + label->rect.width / 2, label->rect.y + label->rect.height / 2}));
  h->Frames(2, 1.0f / 60);
  EXPECT_EQ(c->data.money, 2) << "one more coin";
  EXPECT_EQ(Coin()->progress, 0);
  EXPECT_EQ(Label(), nullptr) << "the offer is spent";
}

TEST_F(CoinAtWork, AnOfferNotTakenRunsOutAfterItsTime) {
  // With ten seconds to run, five leave half of the offer, and 5.5 more take it past the end,
  // where it must stop at 0.
  Coin()->time = 10;
  Coin()->Earned();
  h->Run(5, 0.05f);
  EXPECT_NEAR(Coin()->progress, 0.5f, 0.02f);
  h->Run(5.5, 0.05f);
  EXPECT_EQ(Coin()->progress, 0);
  EXPECT_FALSE(Coin()->Press());
  // Work was not called here, so the money is still the 1000 from the save: a late tap pays
  // nothing.
  EXPECT_EQ(c->data.money, 1000);
}

}  // namespace
