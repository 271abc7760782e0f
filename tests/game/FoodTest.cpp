// Food from the kitchen table: every kind is chosen, paid, brought to the door, put on the
// table and eaten with its own effect; a sad character refuses the plain kinds.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/events/DoorEvents.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::Cont;
using quillow::DoorEvents;
using quillow::GUIManager;
using quillow::Localization;

constexpr const char* kFoodNow = "2026-06-15 12:00:00";
constexpr double kFoodPercent = 1296;  // one percent of a need at difficulty 1
constexpr int kYes = 2900;             // the food question's first answer

using quillow::T;

class Food : public ::testing::Test {
 protected:
  void SetUp() override {
    // Needs are stored as raw amounts: 50 percent is 50 * 1296 = 64800. Entry 0 is fullness and
    // entry 2 is mood, the order SetNeeds writes.
    json save = {{"states", {50 * kFoodPercent, 90 * kFoodPercent, 60 * kFoodPercent}},
                 {"money", 1000},
                 {"l", 1},
                 {"lastEventTime", 5.0}};
    h = fixtures::StartSettled(save, 10, kFoodNow);
    c = h->cont();
    doors = DoorEvents::use();
    gui = GUIManager::use();
    table = engine::GameObject::FindByPath("Room/FoodPlace");
    ASSERT_NE(doors, nullptr);
    ASSERT_NE(table, nullptr);
    // Clears the text on screen and then the queued ones, so that helpText later holds what the
    // test's own action brought up.
    gui->ForceResetText();
    while (!gui->displayTextOrder.empty()) gui->displayTextOrder.pop();
  }

  // The table's "Eat" entry, as the player chooses it once the room is back on screen.
  void TapTable() {
    // Waits up to 60 frames, one second of game time, and stops early once guiStat is set.
    for (int i = 0; i < 60 && !gui->guiStat; ++i) h->Frames(1, 1.0f / 60);
    table->SendMessage("Eat");
    h->Frames(30, 1.0f / 60);
  }
  quillow::Item& Eat() {
    // The save may hold no food entry yet, so the first use creates one; the callers can then
    // write through the reference.
    if (!c->data.eat) c->data.eat.emplace();
    return *c->data.eat;
  }
  int Need(int i) const { return c->Percent((*c->data.states)[size_t(i)]); }
  void SetNeeds(double fullness, double mood) {
    (*c->data.states)[0] = fullness * kFoodPercent;
    (*c->data.states)[2] = mood * kFoodPercent;
  }
  engine::GameObject* Object(int kind) const { return engine::GameObject::FindByPath(doors->eats[size_t(kind)].obj); }
  // Rebuilds the button's label as the table draws it, from the localized name, the price and text
  // 234, because buttons are found by their text.
  std::string Choice(int kind) const {
    const auto& k = doors->eats[size_t(kind)];
    return T(k.nameNum) + " (" + std::to_string(k.price) + Localization::Space() + T(234) + ")";
  }
  // Food of this kind lies on the table.
  void OnTable(int kind) {
    // The flag, the kind and the visible object have to agree, as they do after a real delivery;
    // tests that start here skip ordering and waiting.
    Eat().s = true;
    c->data.cEat = kind;
    Object(kind)->SetActive(true);
  }

  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
  DoorEvents* doors = nullptr;
  GUIManager* gui = nullptr;
  engine::GameObject* table = nullptr;
};

struct Kind {
  int kind;
  int price;
  // Seconds from payment to arrival.
  double delivery;
  int fullness;  // percent gained
  int mood;      // percent gained (kind 1: lost or gained)
};
class EveryKind : public Food, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryKind, IsChosenAtTheTablePaidDeliveredAndEatenWithItsOwnEffect) {
  const Kind k = GetParam();
  TapTable();
  for (int i = 0; i < int(doors->eats.size()); ++i) EXPECT_TRUE(h->gui().HasButton(Choice(i))) << "kind " << i;
  ASSERT_TRUE(h->gui().Press(Choice(k.kind)));
  h->Frames(30, 1.0f / 60);
  EXPECT_EQ(gui->helpText[0], T(doors->eats[size_t(k.kind)].nameNum)) << "the question is about the chosen kind";
  ASSERT_TRUE(h->gui().Press(T(kYes)));
  // Frames of zero length let the payment go through without running down the delivery time, so t
  // can be compared with the full delivery exactly.
  h->Frames(60, 0.0f);
  EXPECT_EQ(c->data.money, 1000 - k.price);
  EXPECT_TRUE(Eat().o);
  EXPECT_DOUBLE_EQ(Eat().t, k.delivery);
  EXPECT_EQ(c->data.cEat, k.kind);

  // Stops five seconds short of the arrival, then runs ten more to pass it: for kind 0 that is 595
  // s and then 605 s of the 600.
  h->Run(k.delivery - 5, 1.0f);
  EXPECT_GT(Eat().t, 0) << "the courier is still on the way";
  h->Run(10, 1.0f);
  doors->DoorOpen();
  h->Run(3, 0.1f);
  ASSERT_TRUE(Eat().s);
  engine::GameObject* food = Object(k.kind);
  ASSERT_NE(food, nullptr);
  EXPECT_TRUE(food->activeSelf());
  auto* sprite = food->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite, doors->eats[size_t(k.kind)].tex) << "the table shows the kind's picture";

  gui->ForceResetText();
  // Mood 35 is enough for the plain kinds to be accepted, and both needs keep room for the largest
  // gains: 10 + 80 = 90 and 35 + 60 = 95, so no gain is cut off at 100.
  SetNeeds(10, 35);
  // Read back through Percent, so that the values before and after the meal are rounded alike.
  const int fullness = Need(0), mood = Need(2);
  c->data.t = 50;
  TapTable();
  ASSERT_TRUE(h->gui().Press(T(kYes)));
  h->Frames(1, 0.0f);
  EXPECT_FALSE(food->activeSelf()) << "the meal leaves the table at once";
  // The wrapping goes into the bin: the kind's litter, give or take a little.
  const int litter = doors->eats[size_t(k.kind)].trash;
  EXPECT_GE(c->data.t, 50 + litter - 5);
  EXPECT_LE(c->data.t, 50 + litter + 4);
  h->Run(5, 0.02f);
  EXPECT_NEAR(Need(0) - fullness, k.fullness, 1);
  // Kind 1 may raise or lower the mood by 10, so its size is checked without the sign.
  if (k.kind == 1)
    EXPECT_NEAR(std::abs(Need(2) - mood), k.mood, 1);
  else
    EXPECT_NEAR(Need(2) - mood, k.mood, 1);
  EXPECT_FALSE(Eat().s);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values(Kind{0, 15, 600, 15, -20}, Kind{1, 25, 900, 20, 10},
                                           Kind{2, 40, 900, 25, 20}, Kind{3, 70, 1200, 50, 20},
                                           Kind{4, 120, 1800, 80, 60}));

TEST_F(Food, ASadCharacterRefusesPlainFoodWithTheReasonAndTheFoodStays) {
  OnTable(0);
  // Mood 20 is low enough for a refusal, whereas the meals above were accepted at 35.
  SetNeeds(40, 20);
  TapTable();
  ASSERT_TRUE(h->gui().Press(T(kYes)));
  h->Run(3, 0.05f);
  EXPECT_EQ(gui->helpText[0], T(65));
  EXPECT_EQ(gui->helpText[1], quillow::FormatText(T(479), {Cont::ToLower(T(16))}));
  EXPECT_TRUE(Eat().s);
  EXPECT_TRUE(Object(0)->activeSelf());
  EXPECT_EQ(Need(0), 40) << "nothing was eaten";
}

TEST_F(Food, YesPressedTwiceEatsTheMealOnce) {
  OnTable(0);
  SetNeeds(10, 60);
  // No frame runs between the two calls, so the second arrives while the first meal is still being
  // handled. One meal gives 10 + 15 = 25; two would give 40.
  doors->EatYes(0);
  doors->EatYes(0);
  h->Run(5, 0.02f);
  EXPECT_NEAR(Need(0), 25, 1);
}

TEST_F(Food, TheTableShowsTheOrderOnItsWayAndNeedsPowerToOrder) {
  c->data.lOff = true;
  TapTable();
  EXPECT_EQ(gui->helpText[1], T(426));
  gui->ForceResetText();
  c->data.lOff = false;
  // Sets up a paid order with 300 seconds left, without going through the purchase.
  Eat().o = true;
  Eat().t = 300;
  TapTable();
  EXPECT_EQ(gui->helpText[0], T(67));
  EXPECT_NE(gui->helpText[1].find(T(68)), std::string::npos);
  EXPECT_FALSE(h->gui().HasButton(Choice(0))) << "one delivery at a time";
}

}  // namespace
