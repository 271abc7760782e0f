/*
 * Plays the shop through a real game started from a small save and checks what payments, timed
 * orders, the selection list and the item rules leave behind. Most tests set up money or shop
 * entries, call the game's controller, run frames, and then read the saved data and the texts on
 * screen. Frames matter because payments are counted down over several of them and order timers
 * move only as game time passes. The GUI manager is shared state, so a message stays readable
 * until it is reset or replaced.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"
#include "game/economy/DoubleCoin.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/economy/ShopObjectGroup.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "game/ui/SelectionBar.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Item;
using quillow::Localization;

// A returning player with the given money and low needs, so mood has room to rise.
std::unique_ptr<GameHarness> StartWithMoney(int money) {
  // The save has to be in the store before StartGame, which reads it. After five frames of
  // start-up the help text is cleared, so a message found later comes from the test itself.
  auto h = std::make_unique<GameHarness>();
  json save = {{"money", money}, {"states", {50000.0, 50000.0, 20000.0}}};
  h->Store("pl", save.dump());
  h->StartGame();
  h->Frames(5);
  GUIManager::use()->ForceResetText();
  return h;
}

// Gives a reference into the live save, so writing through it changes the running game's state. g
// is the category and i the item, both counted from 0, and neither is range-checked here.
Item& ShopSaved(Cont* c, int g, int i) { return (*(*c->data.shop)[size_t(g)].items)[size_t(i)]; }

// Compares the whole title with text 2500. It tells that the refusal is on screen now, not when it
// appeared, so a test that expects a fresh refusal must start from cleared text.
bool ShopNotEnoughMoneyShown() { return GUIManager::use()->helpText[0] == Localization::GetText(2500); }

// Money is counted over a few frames; this runs them out.
void Settle(GameHarness& h) { h.Frames(120); }

// Covers the boundary of the price check: 1000 of 1000 is accepted and leaves 0, then a price of 1
// is refused. A negative price is an income, so -2000 turns 0 into 2000.
TEST(ShopPurchase, PaysExactlyWhenThereIsEnoughAndRefusesWithEventTenWhenNot) {
  auto h = StartWithMoney(1000);
  Cont* c = h->cont();
  EXPECT_TRUE(c->Purchase(1000)) << "the price equal to the money is paid";
  Settle(*h);
  EXPECT_EQ(c->data.money, 0);
  EXPECT_FALSE(ShopNotEnoughMoneyShown());

  EXPECT_FALSE(c->Purchase(1));
  Settle(*h);
  EXPECT_EQ(c->data.money, 0) << "a refused payment changes nothing";
  EXPECT_TRUE(ShopNotEnoughMoneyShown());

  GUIManager::use()->ForceResetText();
  EXPECT_TRUE(c->Purchase(-2000)) << "an income is always taken";
  Settle(*h);
  EXPECT_EQ(c->data.money, 2000);
}

TEST(ShopPurchase, APaymentWhileTheLastIsStillCountedCannotTakeMoneyBelowZero) {
  auto h = StartWithMoney(300);
  Cont* c = h->cont();
  EXPECT_TRUE(c->Purchase(200));
  // A single frame leaves the first payment partly counted. The money field still shows more than
  // 200, so a check against that field alone would accept the second 200, although only 300 - 200
  // = 100 is really free.
  h->Frames(1);
  ASSERT_GT(c->data.money, 200) << "the money display is still counting down";
  EXPECT_FALSE(c->Purchase(200)) << "the first payment is still being counted";
  // The lowest value is sampled on each frame, because a dip below zero that recovers by the end
  // would not show in the final sum.
  int lowest = c->data.money;
  for (int i = 0; i < 120; ++i) {
    h->Frames(1);
    lowest = std::min(lowest, c->data.money);
  }
  EXPECT_EQ(c->data.money, 100);
  EXPECT_GE(lowest, 0);
  EXPECT_TRUE(ShopNotEnoughMoneyShown());
}

TEST(ShopPurchase, AnAnswerWithAPricePressedTwiceInOneFrameIsPaidOnce) {
  auto h = StartWithMoney(1000);
  Cont* c = h->cont();
  auto* events = quillow::EventsCont::use();
  ASSERT_NE(events, nullptr);
  quillow::ChildEvent answer;
  answer.money = 100;
  // Both calls happen with no frame between them, like a double press. One payment of 100 leaves
  // 900; two would leave 800, the sum expected only after the later purchase below.
  events->ChildEventStart(answer);
  events->ChildEventStart(answer);
  Settle(*h);
  EXPECT_EQ(c->data.money, 900);
  events->ChildEventStart(answer);  // a later frame is a new purchase
  Settle(*h);
  EXPECT_EQ(c->data.money, 800);
}

TEST(ShopOrders, AnOrderTravelsForItsLeadTimeAndIsDeliveredOnce) {
  auto h = StartWithMoney(0);
  Cont* c = h->cont();
  const float lead = c->pc->item[1].leadTime;  // posters
  ASSERT_GT(lead, 600);
  Item& poster = ShopSaved(c, 1, 2);
  poster.o = true;
  poster.t = lead;
  // Stops at least two 60-second frames short of the lead time. With a lead of 3600 that would be
  // 58 frames, or 3480 seconds, leaving 120. The three frames further down add 180 seconds and
  // carry the order past its due time.
  h->Frames(int(lead / 60) - 2, 60.0f);
  EXPECT_TRUE(c->CurrentOrder.o);
  EXPECT_GT(c->CurrentOrder.t, 0);
  EXPECT_FALSE(c->HasDueOrder());
  EXPECT_EQ(c->DeliverOrders(), 0) << "the door opened early hands over nothing";
  EXPECT_FALSE(poster.s);

  h->Frames(3, 60.0f);
  EXPECT_DOUBLE_EQ(poster.t, 0) << "the timer stops at zero";
  EXPECT_TRUE(c->HasDueOrder());
  EXPECT_EQ(c->DeliverOrders(), 1);
  EXPECT_EQ(c->DeliverOrders(), 0) << "a second opening of the door delivers nothing more";
  EXPECT_TRUE(poster.s);
  EXPECT_FALSE(poster.o);
  EXPECT_FALSE(c->CurrentOrder.o);
  h->Frames(2);
  // The delivery message names the mood gain, which depends on the lead time: posters give +0%
  // here, while the day-long computer order in a later test gives +10%.
  EXPECT_NE(GUIManager::use()->helpText[1].find("+0%"), std::string::npos) << GUIManager::use()->helpText[1];
}

TEST(ShopOrders, CurrentOrderFollowsTheNearestAndEmptiesAfterTheDoor) {
  auto h = StartWithMoney(0);
  Cont* c = h->cont();
  // Two orders in different categories, the later one in the lower category, so picking the first
  // order found would give 5000 instead of 900.
  ShopSaved(c, 0, 1) = Item{false, true, 5000};
  ShopSaved(c, 9, 2) = Item{false, true, 900};
  h->Frames(1);
  EXPECT_NEAR(c->CurrentOrder.t, 900, 1);
  // 60 frames of 100 seconds make 6000 seconds, enough for both orders to fall due, so one opening
  // of the door hands over two items. The next frame is what brings CurrentOrder up to date.
  h->Frames(60, 100.0f);
  EXPECT_EQ(c->DeliverOrders(), 2);
  h->Frames(1);
  EXPECT_FALSE(c->CurrentOrder.o);
  EXPECT_EQ(c->CurrentOrder.t, 0);
}

TEST(ShopOrders, ADayOfLeadTimeRaisesMoodByTenPercent) {
  auto h = StartWithMoney(0);
  Cont* c = h->cont();
  ASSERT_FLOAT_EQ(c->pc->item[2].leadTime, 86400);  // computers take a day
  ShopSaved(c, 2, 0) = Item{false, true, -10};      // a speed-up pushed it past due
  // Read before the delivery, since the gain reaches the state during the frames that follow. The
  // save starts this state at 20000, which leaves room for the full ten percent.
  const double before = (*c->data.states)[2];
  EXPECT_EQ(c->DeliverOrders(), 1);
  h->Frames(120);
  const double gained = (*c->data.states)[2] - before;
  EXPECT_NEAR(gained, 10 * c->Percent(), 0.02 * c->Percent());
  // Computers are stored in cUse by a number that starts at 1, so item 0 gives 1.
  EXPECT_EQ((*c->data.shop)[2].cUse, 1) << "the new computer is the one in use";
  EXPECT_NE(GUIManager::use()->helpText[1].find("+10%"), std::string::npos);
}

TEST(ShopOrders, TheOrderWindowOffersTheNootropicOnlyWithMoreThanSixHoursLeft) {
  auto h = StartWithMoney(0);
  Cont* c = h->cont();
  GUIManager* gui = GUIManager::use();
  // Reads the options afresh on each call, so it reflects the window as the last COrderInfo left
  // it.
  auto offersSkip = [&] {
    for (const auto& o : gui->helpTextOption)
      if (o.message == "NootropSkipDay") return true;
    return false;
  };
  // CurrentOrder is written by hand and the window opened with no frame between, because a frame
  // works CurrentOrder out again from the shop data. 30000 seconds is over six hours and gets the
  // option; 21600 is exactly six hours and does not, so the limit is strict.
  c->CurrentOrder = Item{false, true, 30000};
  c->COrderInfo();
  EXPECT_TRUE(offersSkip());
  c->CurrentOrder = Item{false, true, 21600};
  c->COrderInfo();
  EXPECT_FALSE(offersSkip());
  c->CurrentOrder = Item{false, true, 0};
  c->COrderInfo();
  EXPECT_EQ(gui->helpText[0], Localization::GetText(84));
  EXPECT_NE(gui->helpText[1].find(Localization::GetText(98)), std::string::npos);
}

// One row of the rule table: the item to use, whether its category is expected to have a rule, and
// what cUse should hold afterwards.
struct RuleCase {
  int category;
  int item;
  bool hasRule;
  int cUse;  // expected afterwards; -1: untouched
};

// One game serves the whole table; each case starts from cUse 0.
class ShopCategoryRules : public ::testing::TestWithParam<RuleCase> {
 protected:
  // The suite owns the game through a raw static pointer: release() hands it over before the first
  // case, and the teardown deletes it after the last.
  static void SetUpTestSuite() { h = StartWithMoney(0).release(); }
  static void TearDownTestSuite() {
    delete h;
    h = nullptr;
  }
  static inline GameHarness* h = nullptr;
};

TEST_P(ShopCategoryRules, DeliveryUsesTheItemByItsCategory) {
  Cont* c = h->cont();
  const RuleCase k = GetParam();
  int& cUse = (*c->data.shop)[size_t(k.category)].cUse;
  // The reset keeps cases independent, as they share one game. It also gives -1 its meaning: an
  // untouched cUse must still be 0. A poster therefore expects true with cUse 0, and pillow 2
  // expects true with cUse 3.
  cUse = 0;
  EXPECT_EQ(quillow::ShopCategories::Use(*c, k.category, k.item, quillow::UseFrom::Delivery), k.hasRule);
  EXPECT_EQ(cUse, k.cUse < 0 ? 0 : k.cUse);
}

// Rows whose category stores the plain index use an item other than 0, since storing index 0 would
// look the same as leaving cUse alone.
INSTANTIATE_TEST_SUITE_P(Table, ShopCategoryRules,
                         ::testing::Values(RuleCase{0, 2, true, 3},     // pillow: 1-based
                                           RuleCase{1, 2, true, -1},    // poster: placed, not counted
                                           RuleCase{2, 1, true, 2},     // computer: model number
                                           RuleCase{3, 2, true, -1},    // figure
                                           RuleCase{4, 0, true, -1},    // aquarium
                                           RuleCase{7, 2, true, 2},     // face: index
                                           RuleCase{8, 3, true, 3},     // chair
                                           RuleCase{9, 1, true, 1},     // lamp
                                           RuleCase{11, 1, false, -1},  // no rule of its own
                                           RuleCase{14, 0, true, -1},   // rack
                                           RuleCase{15, 2, false, -1}));

// Opens the wallpaper list with 1000 in money and entry 2 locked for the reason in text 4001. At
// least four entries are required because the tests step as far as index 3. The harness owns the
// game, so c is valid only while h lives.
class ShopSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    h = StartWithMoney(1000);
    c = h->cont();
    auto entries = quillow::SelectItem::FromCategory(c->pc->item[6]);  // wallpapers
    ASSERT_GE(entries.size(), 4u);
    entries[2].locked = true;
    entries[2].lockedReasonTextNum = 4001;
    quillow::SelectItem si;
    si.Start(entries, 6, nullptr, "", false);
    c->SetSelectItem(si);
  }
  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
};

TEST_F(ShopSelection, StartsAtTheItemInUseAndBuysOnceWhenPressedTwice) {
  EXPECT_EQ(c->cSI.cItem, 0);
  EXPECT_EQ(quillow::SelectionButtonText(*c), Localization::GetText(906));
  c->ItemsNext(1);
  ASSERT_EQ(c->cSI.cItem, 1);
  const int price = c->pc->item[6].item[1].price;
  EXPECT_EQ(quillow::SelectionButtonText(*c),
            Localization::GetText(129) + " (" + std::to_string(price) + " " + Localization::GetText(234) + ")");
  // The first call pays, marks the item and closes the list; the second finds no open list. The
  // money check would show a second payment as 1000 - 2 × price.
  c->SelectOrBuyItem();
  c->SelectOrBuyItem();  // the same frame: the list is closed, nothing more is paid
  Settle(*h);
  EXPECT_EQ(c->data.money, 1000 - price);
  EXPECT_TRUE(ShopSaved(c, 6, 1).s);
  EXPECT_EQ((*c->data.shop)[6].cUse, 1);
  EXPECT_FALSE(c->cSI.Open()) << "applying a category list closes it";
}

TEST_F(ShopSelection, TheBarAtTheBottomBuysTheShownEntry) {
  c->ItemsNext(1);
  // The bar is drawn during a frame, so one must pass after the step before its button can be
  // found by the new label.
  h->Frames(1);
  const std::string label = quillow::SelectionButtonText(*c);
  ASSERT_TRUE(h->gui().Press(label));
  h->Frames(1);
  Settle(*h);
  EXPECT_TRUE(ShopSaved(c, 6, 1).s);
  EXPECT_EQ((*c->data.shop)[6].cUse, 1);
  EXPECT_LT(c->data.money, 1000);
}

TEST_F(ShopSelection, ALockedEntryShowsItsReasonAndCannotBeBought) {
  // Locked entries are not skipped: two steps go from 0 through 1 to 2, and the button shows the
  // reason in place of a price.
  c->ItemsNext(1);
  c->ItemsNext(1);
  ASSERT_EQ(c->cSI.cItem, 2);
  EXPECT_EQ(quillow::SelectionButtonText(*c), Localization::GetText(4001));
  c->SelectOrBuyItem();
  Settle(*h);
  EXPECT_EQ(c->data.money, 1000);
  EXPECT_FALSE(ShopSaved(c, 6, 2).s);
  EXPECT_TRUE(c->cSI.Open());
}

TEST_F(ShopSelection, HiddenEntriesAreSkippedUnlessOwnedAndTheEndsHold) {
  // The open list is edited directly: entry 1 is hidden and entry 2 unlocked. Hiding works in both
  // directions, so the steps go 0 to 2 and back to 0, until owning entry 1 makes it reachable
  // again.
  c->cSI.cItems[1].hide = true;
  c->cSI.cItems[2].locked = false;
  c->ItemsNext(1);
  EXPECT_EQ(c->cSI.cItem, 2) << "a hidden entry not bought is passed over";
  c->ItemsNext(-1);
  EXPECT_EQ(c->cSI.cItem, 0);
  c->ItemsNext(-1);
  EXPECT_EQ(c->cSI.cItem, 0) << "nothing before the first entry";
  ShopSaved(c, 6, 1).s = true;
  c->ItemsNext(1);
  EXPECT_EQ(c->cSI.cItem, 1) << "a hidden entry that is owned is shown";
  EXPECT_EQ(quillow::SelectionButtonText(*c), Localization::GetText(82));
  EXPECT_EQ(GUIManager::use()->helpText[2], Localization::GetText(c->cSI.cItems[1].nameNum));
}

TEST_F(ShopSelection, TooLittleMoneyRefusesWithEventTenAndKeepsTheList) {
  // Money is lowered after the list is open. The third step reaches entry 3, because entry 2 is
  // locked and would be refused for that reason and not for the price.
  c->data.money = 10;
  c->ItemsNext(1);
  c->ItemsNext(1);
  c->ItemsNext(1);
  ASSERT_EQ(c->cSI.cItem, 3);
  c->SelectOrBuyItem();
  Settle(*h);
  EXPECT_EQ(c->data.money, 10);
  EXPECT_FALSE(ShopSaved(c, 6, 3).s);
  EXPECT_TRUE(ShopNotEnoughMoneyShown());
  EXPECT_TRUE(c->cSI.Open());
}

TEST(ShopObjectGroupMenu, ListsTheOwnedItemsThatAreNotInUseAndSwitchesOffWhenNoneIs) {
  auto h = StartWithMoney(0);
  Cont* c = h->cont();
  engine::GameObject* shelf = h->engine().scenes().activeScene()->CreateObject("PillowShelf");
  // The object stays inactive while its components are added and configured, so they first become
  // active with their settings in place.
  shelf->SetActive(false);
  auto* co = shelf->AddComponent<quillow::ClickObject>();
  co->Configure({{"go", false}});
  auto* group = shelf->AddComponent<quillow::ShopObjectGroup>();
  group->Configure({{"itemNum", 0}, {"isPillow", true}});
  shelf->SetActive(true);
  h->Frames(1);
  const size_t pillows = c->pc->item[0].item.size();
  ASSERT_EQ(co->actions.size(), pillows);
  EXPECT_EQ(co->actions[1].message, "SetPillow");
  EXPECT_EQ(co->actions[1].messageNum, 1);

  ShopSaved(c, 0, 0).s = true;
  ShopSaved(c, 0, 2).s = true;
  (*c->data.shop)[0].cUse = 1;  // pillow 0 lies on the bed
  group->ObjectAnswer();
  // Pillows 0 and 2 are owned, and cUse 1 means pillow 0 is in use, so only action 2 stays
  // visible. Later cUse 3 puts pillow 2 in use while pillow 0 is no longer owned, which hides the
  // last action and disables the click object.
  for (size_t i = 0; i < pillows; ++i) EXPECT_EQ(co->actions[i].hide, i != 2) << i;
  EXPECT_TRUE(co->enabled());
  EXPECT_EQ(co->actions[2].about, quillow::FormatText(Localization::GetText(124), {"1"}));

  ShopSaved(c, 0, 0).s = false;
  (*c->data.shop)[0].cUse = 3;
  group->ObjectAnswer();
  EXPECT_FALSE(co->enabled()) << "nothing left to offer";
}

TEST(ShopDoubleCoin, ATapPaysOneCoinOncePerOffer) {
  auto h = StartWithMoney(0);
  Cont* c = h->cont();
  quillow::DoubleCoin coin;
  coin.Earned();
  EXPECT_TRUE(coin.Press());
  EXPECT_FALSE(coin.Press()) << "a second tap in the same frame pays nothing";
  // No frames run before this check: the coin is in the money at once, unlike a payment, which is
  // counted over time.
  EXPECT_EQ(c->data.money, 1);
}

TEST(ShopCatalogue, EveryStageOfACareerHasSomethingToBuyAndEveryTextExists) {
  auto h = StartWithMoney(0);
  const auto& catalogue = h->cont()->pc->item;
  ASSERT_EQ(catalogue.size(), 17u);
  // Price bands include their upper limit: 200 is cheap, 201 and 2000 are middle, 2001 is dear.
  // Items priced at 0 or less count in no band.
  int cheap = 0, middle = 0, dear = 0;
  for (const auto& category : catalogue) {
    EXPECT_FALSE(Localization::GetText(category.nameNum).empty()) << category.name;
    EXPECT_GT(category.leadTime, 0) << category.name;
    for (const auto& item : category.item) {
      EXPECT_FALSE(Localization::GetText(item.nameNum).empty()) << item.name;
      // The computer writes some descriptions from the game's rules at start.
      EXPECT_FALSE((item.aboutNum != 0 ? Localization::GetText(item.aboutNum) : item.about).empty()) << item.name;
      if (item.price > 0 && item.price <= 200)
        ++cheap;
      else if (item.price > 200 && item.price <= 2000)
        ++middle;
      else if (item.price > 2000)
        ++dear;
    }
  }
  EXPECT_GE(cheap, 8);
  EXPECT_GE(middle, 8);
  EXPECT_GE(dear, 6);
}

}  // namespace
