// The pets as a player meets them: ordered in the shop and handed over at the door, roaming
// the room clear of the furniture, begging when hungry, fed, played with, dying of hunger
// (in the room or while the game was closed), revived with a pill, dressed in their looks,
// hidden and renamed, and felt in the character's mood.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/AssetStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/data/MainSave.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"
#include "game/living/Animal.h"
#include "game/living/FreeFloor.h"
#include "game/online/NameSelectionType.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;
using nlohmann::json;
using quillow::Animal;
using quillow::Cont;
using quillow::GUIManager;
using quillow::Localization;

// The fixed present of these tests. Saves are dated a given number of seconds before it, so the
// time away is exact and doesn't depend on the real clock.
constexpr const char* kPetsNow = "2026-06-15 12:00:00";
constexpr double kLimit = 172800;  // the easy level's need limit, also a pet's full bowl
// One percent of a bowl is 1728 units. Food falls by one unit a second, so 20 * kPercent is 34560
// seconds of ordinary eating.
constexpr double kPercent = kLimit / 100;
// Index of the mood in the saved states, in the player's own states and in X100Calmless; the three
// must keep the same order.
constexpr int kMood = 2;
// Pets are indexed 0 to 3. The category number picks the pets' row both in the saved shop and in
// the price list, so both must keep it in the same place.
constexpr int kPets = 4, kPetsCategory = 16;

using quillow::T;
GUIManager& PetsGui() { return *GUIManager::use(); }

// A saved pet: owned, shown, wearing its first look.
json Pet(const std::string& name, int looks, bool owned = true, bool hidden = false) {
  // An owned pet starts with its first look alone: three looks give true, false, false. For a pet
  // not owned, every look is false.
  json skins = json::array();
  for (int i = 0; i < looks; ++i) skins.push_back(i == 0 && owned);
  return {{"name", name}, {"s", owned}, {"h", hidden}, {"sp", 0}, {"skin", 0}, {"skins", skins}};
}

// All four pets, owned or not, with these food reserves.
json Pets(bool owned, std::vector<double> food = {kLimit, kLimit, kLimit, kLimit}) {
  // The food list runs parallel to the pet list, so entry i feeds pet i. The cat gets three looks
  // because a test below dresses it in look 2, while the dog has just one.
  return {{"a", {Pet("Cat", 3, owned), Pet("Dog", 1, owned), Pet("Rare cat", 2, owned), Pet("Caracal", 2, owned)}},
          {"aTimes", food}};
}

// A game saved `secondsAgo` before kPetsNow with these fields over needs at three quarters.
std::unique_ptr<GameHarness> PetsStartFromSave(json save, double secondsAgo = 1, uint32_t seed = 1) {
  // This key is written whatever the caller passed, while the states and the money are filled in
  // only when missing. A test can therefore choose its own needs or money, but not this value.
  save["l"] = 0;
  if (!save.contains("states")) save["states"] = {0.75 * kLimit, 0.75 * kLimit, 0.75 * kLimit};
  if (!save.contains("money")) save["money"] = 10000;
  return fixtures::StartSettled(save, secondsAgo, kPetsNow, seed);
}

Cont& C(GameHarness& h) { return *h.cont(); }
Animal& A(GameHarness& h, int i) { return *C(h).AnimalAt(i); }
// Returns a reference into the live data, so a test can write food directly. It also keeps
// changing with each frame, which is why tests copy it into a plain double before comparing.
double& Food(GameHarness& h, int i) { return (*C(h).data.aTimes)[size_t(i)]; }
quillow::AnimalClass& Saved(GameHarness& h, int i) { return (*C(h).data.a)[size_t(i)]; }
// Reaches the pet's entry in the saved shop, not the pet itself; Saved gives the pet's own record.
// A purchase touches both, and the tests check them separately.
quillow::Item& Order(GameHarness& h, int i) { return (*(*C(h).data.shop)[kPetsCategory].items)[size_t(i)]; }
int Price(GameHarness& h, int i) { return C(h).pc->item[kPetsCategory].item[size_t(i)].price; }

// ---------------------------------------------------------------------------------------
// Buying and delivery

class BuyPet : public ::testing::TestWithParam<int> {};

// Follows one purchase through its stages: paid and ordered, still not owned, pressed again
// without effect, then delivered. The pet object exists from the start but stays inactive until
// the delivery.
TEST_P(BuyPet, IsPaidOnceOrderedAndComesHomeAtTheDoor) {
  const int i = GetParam();
  auto h = PetsStartFromSave(Pets(false));
  ASSERT_NE(C(*h).AnimalAt(i), nullptr);
  EXPECT_FALSE(A(*h, i).gameObject()->activeSelf());
  const int money = C(*h).data.money;
  // The button counts pets from 1, while AnimalAt, AnimalName and the helpers here count from 0;
  // hence i + 1.
  C(*h).BuyAnimalButton(i + 1);
  h->Frames(120);
  EXPECT_EQ(C(*h).data.money, money - Price(*h, i));
  EXPECT_TRUE(Order(*h, i).o);
  EXPECT_FALSE(Saved(*h, i).s) << "a pet comes with the delivery, not with the payment";
  // A second press while it is on its way pays nothing.
  C(*h).BuyAnimalButton(i + 1);
  h->Frames(120);
  EXPECT_EQ(C(*h).data.money, money - Price(*h, i));

  Order(*h, i).t = 0;
  // Exactly one order is handed over, because the other three pets were neither owned nor ordered
  // in this save.
  EXPECT_EQ(C(*h).DeliverOrders(), 1);
  h->Frames(30);
  EXPECT_TRUE(Saved(*h, i).s);
  EXPECT_EQ(Saved(*h, i).name, C(*h).AnimalName(i));
  EXPECT_TRUE(A(*h, i).gameObject()->activeSelf()) << "the new pet is in the room";
  EXPECT_TRUE(A(*h, i).HasModel());
  EXPECT_FALSE(A(*h, i).IsDead());
}

// Range leaves out its end, so this gives pets 0 to 3, each in a freshly started game.
INSTANTIATE_TEST_SUITE_P(EachPet, BuyPet, ::testing::Range(0, kPets));

// A plain TEST may share the fixture's name, because the parameterised cases run under the suite
// name EachPet/BuyPet.
TEST(BuyPet, BoughtTwiceIsStillOnePet) {
  // The bowl starts half full, at 86400, so that an unwanted refill to 172800 would show. Ten
  // frames of hunger take far less than the tolerance of 1.
  auto h = PetsStartFromSave(Pets(true, {kLimit / 2, kLimit, kLimit, kLimit}));
  Saved(*h, 0).name = "Tom";
  const double food = Food(*h, 0);
  const int money = C(*h).data.money;
  // Handed over again (a second delivery, an old order): nothing is reset or paid.
  C(*h).AnimalBuy(0, 0);
  C(*h).BuyAnimalButton(1);  // an owned pet's buy answer renames it
  h->Frames(10);
  EXPECT_EQ(Saved(*h, 0).name, "Tom");
  EXPECT_NEAR(Food(*h, 0), food, 1.0);
  EXPECT_EQ(C(*h).data.money, money);
  EXPECT_FALSE(Order(*h, 0).o);
  EXPECT_TRUE(Order(*h, 0).s) << "the shop knows the pet is at home and sells it no more";
  int cats = 0;
  // The names are compared whole, so a child called "Rare cat" would not be counted as a second
  // Cat.
  for (const auto& child : engine::GameObject::FindByPath("Room/Animals")->children()) cats += child->name == "Cat";
  EXPECT_EQ(cats, 1);
}

TEST(BuyPet, TheLookChosenBeforeBuyingComesWithAFullBowl) {
  auto h = PetsStartFromSave(Pets(false, {kLimit / 4, kLimit, kLimit, kLimit}));
  // The look is stored before the pet is handed over, because AnimalBuy picks it up from there.
  // The key has to be gone afterwards, so the choice is used up by this one purchase.
  quillow::MainSave::SetInt(Cont::ANIMAL_SKIN_KEY, 2);
  C(*h).AnimalBuy(0, 0);
  h->Frames(5);
  EXPECT_EQ(Saved(*h, 0).skin, 2);
  EXPECT_TRUE((*Saved(*h, 0).skins)[2]);
  // The save held a quarter of a bowl, 43200, so a reading near 172800 shows that the delivery
  // itself filled it.
  EXPECT_NEAR(Food(*h, 0), kLimit, 1.0);
  EXPECT_FALSE(quillow::MainSave::HasKey(Cont::ANIMAL_SKIN_KEY));
}

// ---------------------------------------------------------------------------------------
// Roaming: never out of the room, never into the furniture

TEST(FreeFloor, KeepsTargetsAndWaysOffTheFurniture) {
  quillow::FreeFloor floor;
  floor.areaMin = {-4, -4};
  floor.areaMax = {4, 4};
  // The table covers -1 to 1 on both axes in a room from -4 to 4, which leaves a free strip three
  // units wide on every side.
  floor.furniture.push_back({"table", {-1, -1}, {1, 1}});
  EXPECT_FALSE(floor.Free({0, 0}));
  EXPECT_FALSE(floor.Free({5, 0}));
  EXPECT_TRUE(floor.Free({2, 2}));
  EXPECT_FALSE(floor.Clear({-3, 0}, {3, 0})) << "straight through the table";
  EXPECT_FALSE(floor.Clear({-3, -3}, {3, 3})) << "across the table's corner";
  EXPECT_TRUE(floor.Clear({-3, 2}, {3, 2}));
  EXPECT_FALSE(floor.Clear({0, 2}, {0, 5})) << "out of the room";
  engine::Random random(7);
  // From the left of the table much of the room lies behind it. Each of the 500 draws must
  // therefore be a free spot and also be reachable in a straight line.
  for (int i = 0; i < 500; ++i) {
    const glm::vec2 from{-3, 0};
    const glm::vec2 t = floor.RandomTarget(from, random);
    EXPECT_TRUE(floor.Free(t) && floor.Clear(from, t)) << t.x << "," << t.y;
  }
  // The point lies inside the table, 0.1 below its upper edge at 1. The way out is the nearest
  // edge, plus 0.01 so that the result is off the furniture rather than on its border.
  EXPECT_EQ(floor.Nearest({0.2f, 0.9f}), glm::vec2(0.2f, 1.01f));
}

// Each seed walks the pets for 3000 steps of 0.05 s, which is 150 s of game time. Stepping one
// frame at a time lets every position on the way be checked, not just where a walk ends.
TEST(Roaming, FourPetsNeverLeaveTheFreeFloorOverManySeededWalks) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto h = PetsStartFromSave(Pets(true), 1, seed);
    std::vector<glm::vec2> start;
    std::vector<float> farthest(kPets, 0.0f);
    int moved = 0;
    for (int i = 0; i < kPets; ++i) start.push_back(A(*h, i).FloorPos());
    for (int frame = 0; frame < 3000; ++frame) {
      h->Frames(1, 0.05f);
      for (int i = 0; i < kPets; ++i) {
        const glm::vec2 p = A(*h, i).FloorPos();
        ASSERT_TRUE(A(*h, i).floor.Free(p)) << "pet " << i << " at " << p.x << "," << p.y << " frame " << frame;
        // Keeps the greatest distance from the start, because the last position alone says nothing
        // about a pet that went out and came back.
        farthest[size_t(i)] = std::max(farthest[size_t(i)], glm::distance(start[size_t(i)], p));
      }
    }
    // A pet may well end its walks near where it began; it has to have been elsewhere.
    for (int i = 0; i < kPets; ++i) moved += farthest[size_t(i)] > 0.5f ? 1 : 0;
    EXPECT_EQ(moved, kPets) << "every pet walks about on its own";
  }
}

TEST(Roaming, ThePetsFloorLeavesOutEveryPieceOfFurnitureOfTheRoom) {
  auto h = PetsStartFromSave(Pets(true));
  // Where the bed, the food table, the desk and the trash can stand.
  for (glm::vec2 p : {glm::vec2{-4.1f, 1.9f}, {-1.5f, 1.0f}, {2.5f, 1.0f}, {1.15f, 2.6f}})
    for (int i = 0; i < kPets; ++i) EXPECT_FALSE(A(*h, i).floor.Free(p)) << p.x << "," << p.y;
  // A spot in the open has to stay free; without this check a floor that refused every point would
  // pass too.
  EXPECT_TRUE(A(*h, 0).floor.Free({0, -3}));
}

struct FeetCase {
  int pet;
  bool runsOff;
};

class SteppedOn : public ::testing::TestWithParam<FeetCase> {};

TEST_P(SteppedOn, ASittingPetThatMindsItsFeetRunsOffWhenTheCharacterStandsOnThem) {
  const FeetCase c = GetParam();
  auto h = PetsStartFromSave(Pets(true));
  Animal& pet = A(*h, c.pet);
  const glm::vec3 player = C(*h).player->transform().position();
  // Puts the pet 0.2 to the side of the character and 0.5 away in depth, at its own floor height,
  // so that it counts as being under the feet.
  pet.transform().localPosition = {player.x + 0.2f, pet.startVector.y, player.z - 0.5f};
  pet.SetAction(1, false);
  // The pet must really be sitting before the frames run. Otherwise a pet that was already walking
  // would look as if it had run off.
  ASSERT_EQ(pet.cAction, 1);
  h->Frames(2);
  // Action 0 is moving. The cat must have switched to it within two frames, while for the dog any
  // other action passes.
  EXPECT_EQ(pet.cAction == 0, c.runsOff);
  if (c.runsOff) EXPECT_FLOAT_EQ(pet.speed, 4);
}

INSTANTIATE_TEST_SUITE_P(CatAndDog, SteppedOn, ::testing::Values(FeetCase{0, true}, FeetCase{1, false}));

TEST(Roaming, APetInDropModeFallsStraightBackOntoTheFloor) {
  auto h = PetsStartFromSave(Pets(true));
  Animal& cat = A(*h, 0);
  const float floorY = cat.startVector.y;
  // Up on a jump and beyond the roaming area's edge.
  cat.transform().localPosition = {cat.posMax.x + 1, floorY + 2, 0};
  // The flag has to be set before SetAction. Speed, clip speed and target are checked with no
  // frame in between, so the call itself must choose them.
  cat.drop = true;
  cat.SetAction(0, true);
  EXPECT_FLOAT_EQ(cat.speed, 10);
  EXPECT_FLOAT_EQ(cat.WalkClipSpeed(), 0) << "the walk clip stands still while it falls";
  // The pet hangs one unit past the edge, so the target is pulled back to the edge itself. It
  // comes down inside the roaming area instead of straight below.
  EXPECT_FLOAT_EQ(cat.target.x, cat.posMax.x);
  EXPECT_FLOAT_EQ(cat.target.y, floorY);
  // Thirty steps of 0.05 s give the fall 1.5 s to finish.
  h->Frames(30, 0.05f);
  EXPECT_NEAR(cat.transform().localPosition.y, floorY, 1e-3);
}

TEST(PetMenu, TheOpenMenuIsTitledWithThePetsNameAndFloatsOverIt) {
  auto h = PetsStartFromSave(Pets(true));
  Saved(*h, 2).name = "Luna";
  auto* co = A(*h, 2).gameObject()->GetComponent<quillow::ClickObject>();
  A(*h, 2).transform().localPosition.z = 0;
  // Setting the flag stands in for a click. The title and the position are then filled in by the
  // frames that follow, which is why both are read after them.
  co->menu = true;
  h->Frames(2);
  EXPECT_EQ(co->objName, "Luna");
  const glm::vec3 p = A(*h, 2).transform().localPosition;
  EXPECT_GT(co->customGUIPosition.y, p.y) << "above the pet";
  EXPECT_NEAR(co->customGUIPosition.z, p.z, 1e-4);
}

// ---------------------------------------------------------------------------------------
// Hunger and begging

struct BegCase {
  double percent;
  bool begs;
};

class Begging : public ::testing::TestWithParam<BegCase> {};

// Calls RandomAction directly instead of waiting for the pet to choose. Three seeds with 20 calls
// each make 60 choices, and the flag is read right after each call, before a frame can change it.
TEST_P(Begging, AHungryPetBegsAndAFedOneNever) {
  const BegCase c = GetParam();
  int begged = 0;
  for (uint32_t seed : {1u, 2u, 3u}) {
    auto h = PetsStartFromSave(Pets(true, {c.percent * kPercent, kLimit, kLimit, kLimit}), 1, seed);
    Animal& cat = A(*h, 0);
    for (int i = 0; i < 20; ++i) {
      cat.RandomAction();
      begged += cat.hAction ? 1 : 0;
      h->Frames(1);
    }
  }
  // At 1 percent, up to ten of the 60 choices may be something else. At 50 and 90 percent a single
  // begging already fails.
  if (c.begs)
    EXPECT_GE(begged, 50) << "nearly every random action of an empty pet is begging";
  else
    EXPECT_EQ(begged, 0);
}

INSTANTIATE_TEST_SUITE_P(ByFood, Begging, ::testing::Values(BegCase{1, true}, BegCase{50, false}, BegCase{90, false}));

TEST(Begging, TheBeggingPetRunsToTheCharacterBegsAndThenWalksOn) {
  auto h = PetsStartFromSave(Pets(true, {2 * kPercent, kLimit, kLimit, kLimit}));
  Animal& cat = A(*h, 0);
  cat.HungryAction(0);
  EXPECT_TRUE(cat.hAction);
  const glm::vec3 player = C(*h).player->transform().position();
  bool begged = false;
  // The limit of 200 steps, or 10 s, keeps a pet that never stops begging from hanging the test;
  // the check of hAction below then reports it.
  for (int i = 0; i < 200 && cat.hAction; ++i) {
    h->Frames(1, 0.05f);
    if (cat.Clip() == "beg") {
      begged = true;
      EXPECT_LT(glm::distance(cat.FloorPos(), glm::vec2(player.x, player.z)), 2.0f) << "it begs beside the character";
    }
  }
  EXPECT_TRUE(begged);
  EXPECT_FALSE(cat.hAction) << "begging ends by itself";
  h->Frames(2);
  // Actions below 3 are the roaming ones, so the pet has left the begging action as well as
  // cleared the flag.
  EXPECT_LT(cat.cAction, 3);
}

// ---------------------------------------------------------------------------------------
// Eating and feeding

TEST(PetFood, FallsEveryFrameAndTwiceAsFastWhilePlaying) {
  auto h = PetsStartFromSave(Pets(true));
  double before = Food(*h, 1);
  // Ten seconds in steps of 0.1 s should cost ten units of food, whatever the frame length.
  h->Run(10, 0.1f);
  EXPECT_NEAR(before - Food(*h, 1), 10.0, 0.2);
  // The dog plays with the character.
  A(*h, 1).PlayerAction(1);
  // This run gives the dog time to start playing. The food is read again only afterwards, so the
  // slower hunger before the play doesn't spoil the second measurement.
  h->Run(10, 0.1f);
  ASSERT_TRUE(A(*h, 1).IsPlaying());
  // The player notes the playmate counted from 1, so the dog at index 1 is 2, and 0 means that
  // nobody plays.
  ASSERT_EQ(C(*h).player->animal, 2);
  before = Food(*h, 1);
  h->Run(10, 0.1f);
  EXPECT_NEAR(before - Food(*h, 1), 20.0, 0.4);
}

TEST(PetFood, FeedingCostsTwoHundredFillsHalfTheBowlAndStartsTheBonus) {
  auto h = PetsStartFromSave(Pets(true, {20 * kPercent, kLimit, kLimit, kLimit}));
  const int money = C(*h).data.money;
  C(*h).FeedAnimalMenu(1);
  EXPECT_EQ(PetsGui().helpText[0], T(2600));
  C(*h).BuyFeed(1);
  h->Frames(120);
  EXPECT_EQ(C(*h).data.money, money - 200);
  // Half a bowl is 86400 units, so 20 percent becomes 70, or 120960. The wide tolerance of 3
  // percent leaves room for the eating during the frames.
  EXPECT_NEAR(Food(*h, 0), 70 * kPercent, 3 * kPercent);
  EXPECT_GT(Saved(*h, 0).sp, 28000);
  EXPECT_NE(PetsGui().helpText[1].find(quillow::FormatText(T(391), {C(*h).AnimalName(0)})), std::string::npos);
}

TEST(PetFood, FeedingWhileTheBonusRunsIsRefusedAndCostsNothing) {
  auto h = PetsStartFromSave(Pets(true, {20 * kPercent, kLimit, kLimit, kLimit}));
  Saved(*h, 0).sp = 1000;
  const int money = C(*h).data.money;
  const double food = Food(*h, 0);
  // Both ways of feeding run through the same checks by way of a member pointer, so neither can
  // get round the running bonus.
  for (auto feed : {&Cont::BuyFeed, &Cont::AdFeed}) {
    // Clears the last dialog, so that the second round can't pass on the text left by the first.
    PetsGui().ForceResetText();
    (C(*h).*feed)(1);
    h->Frames(60);
    EXPECT_EQ(C(*h).data.money, money);
    // The food was read before the loop, so by the second round two seconds of hunger have gone;
    // the tolerance of 5 covers them and still exposes any real feeding.
    EXPECT_NEAR(Food(*h, 0), food, 5.0);
    EXPECT_EQ(PetsGui().helpText[0], T(390));
    EXPECT_NE(PetsGui().helpText[1].find(quillow::FormatText(T(392), {C(*h).AnimalName(0)})), std::string::npos);
  }
}

TEST(PetFood, TheSpeedButtonBesideThePlayOffersFoodOrTellsHowLongTheBonusLasts) {
  auto h = PetsStartFromSave(Pets(true));
  A(*h, 0).PlayerAction(1);
  h->Run(3, 0.1f);
  ASSERT_EQ(C(*h).player->animal, 1);
  PetsGui().ForceResetText();
  h->Frames(2);
  // The button is called X1 without a bonus and X2 while one runs, so finding it under the right
  // name is part of the test.
  ASSERT_TRUE(h->gui().Press("X1"));
  h->Frames(2);
  EXPECT_EQ(PetsGui().helpText[0], T(2600)) << "the pet's food";
  PetsGui().ForceResetText();
  Saved(*h, 0).sp = 600;
  h->Frames(2);
  ASSERT_TRUE(h->gui().Press("X2"));
  h->Frames(2);
  EXPECT_EQ(PetsGui().helpText[0], T(390));
  EXPECT_NE(PetsGui().helpText[1].find(T(393)), std::string::npos) << "how long the bonus lasts";
}

TEST(PetFood, AFullBowlNeverOverflows) {
  auto h = PetsStartFromSave(Pets(true, {80 * kPercent, kLimit, kLimit, kLimit}));
  C(*h).UseFeed(0);
  // The frames have zero length, so no hunger is taken and the bowl can be compared exactly.
  // Filling goes on per frame: 80 percent plus half a bowl would make 130, and it must stop at
  // 100.
  h->Frames(22, 0.0f);
  EXPECT_DOUBLE_EQ(Food(*h, 0), kLimit);
  // Further frames show that the part which didn't fit isn't kept and poured in later.
  h->Frames(40, 0.0f);
  EXPECT_DOUBLE_EQ(Food(*h, 0), kLimit);
}

TEST(PetFood, WhatIsStillBeingAddedIsSavedOnQuit) {
  auto h = PetsStartFromSave(Pets(true, {10 * kPercent, kLimit, kLimit, kLimit}));
  C(*h).UseFeed(0);
  // After three frames just a part of the food has arrived. ExitSave has to add the rest at once:
  // 10 percent plus 50 makes 60, or 103680.
  h->Frames(3, 0.0f);
  C(*h).ExitSave();
  EXPECT_NEAR(Food(*h, 0), 60 * kPercent, 3.0);
}

// ---------------------------------------------------------------------------------------
// Death and revival

TEST(PetDeath, APetWhoseFoodRanOutWhileAwayIsDeadWithOneMessage) {
  // With food for 100 s and 1000 s away, the reserve ends at exactly 0, not at -900.
  auto h = PetsStartFromSave(Pets(true, {100, kLimit, kLimit, kLimit}), 1000);
  h->Frames(5);
  EXPECT_TRUE(A(*h, 0).IsDead());
  EXPECT_TRUE(A(*h, 0).DeadBefore());
  EXPECT_DOUBLE_EQ(Food(*h, 0), 0);
  EXPECT_FALSE(A(*h, 1).IsDead());
  EXPECT_TRUE(C(*h).CheckAnimalsIsDead());
  EXPECT_EQ(A(*h, 0).Clip(), "dead");
  EXPECT_EQ(PetsGui().helpText[0], C(*h).AnimalName(0));
  EXPECT_NE(PetsGui().helpText[1].find(T(489)), std::string::npos) << "the death message";
}

TEST(PetDeath, APetDeadAtTheLastSaveLiesDeadWithoutAMessage) {
  // The food is already 0 in the save, unlike in the test above where it ran out between save and
  // start. This death is old news, so it isn't announced again.
  auto h = PetsStartFromSave(Pets(true, {0, kLimit, kLimit, kLimit}), 1);
  EXPECT_TRUE(A(*h, 0).IsDead());
  EXPECT_TRUE(C(*h).CheckAnimalIsDead(0));
  EXPECT_EQ(PetsGui().helpText[1].find(T(489)), std::string::npos) << "no death message";
}

TEST(PetDeath, APetThatStarvesWhilePlayingStopsThePlayAndUpsetsTheCharacter) {
  // Ten percent is enough for the pet to agree to play; at 5 percent it refuses, as a mood test
  // below shows.
  auto h = PetsStartFromSave(Pets(true, {10 * kPercent, kLimit, kLimit, kLimit}));
  A(*h, 0).PlayerAction(1);
  h->Run(3, 0.1f);
  ASSERT_EQ(C(*h).player->animal, 1);
  // Playing doubles the hunger, so one unit lasts about half a second, well inside the two seconds
  // that follow.
  Food(*h, 0) = 1;  // a moment's food left
  const double mood = (*C(*h).data.states)[kMood];
  h->Run(2, 0.1f);
  EXPECT_TRUE(A(*h, 0).IsDead());
  EXPECT_FALSE(A(*h, 0).IsPlaying());
  EXPECT_EQ(C(*h).player->animal, 0) << "the play stopped";
  EXPECT_EQ(PetsGui().helpText[0], C(*h).AnimalName(0));
  EXPECT_NE(PetsGui().helpText[1].find(T(489)), std::string::npos);
  h->Frames(120);
  // Three quarters of the mood went.
  EXPECT_LT((*C(*h).data.states)[kMood], mood * 0.3);
}

TEST(Revival, APillBringsThePetBackWithAFullBowl) {
  auto h = PetsStartFromSave(Pets(true, {0, kLimit, kLimit, kLimit}));
  C(*h).data.nootrop = 1;
  // The first call just asks and the second one acts. Both count pets from 1, so this is the pet
  // at index 0.
  C(*h).AnimalRestoreConfirm(1);
  EXPECT_EQ(PetsGui().helpText[0], C(*h).AnimalName(0));
  C(*h).AnimalRestoreYes(1);
  h->Frames(10);
  EXPECT_FALSE(A(*h, 0).IsDead());
  // The bowl is full at the revival, and ten frames of 1/60 s are eaten before the check: 172800
  // less about 0.17.
  EXPECT_NEAR(Food(*h, 0), kLimit - 10.0 / 60, 0.01);
  EXPECT_EQ(C(*h).data.nootrop, 0);
  EXPECT_FALSE(C(*h).CheckAnimalsIsDead());
}

TEST(Revival, WithoutAPillThePillsDialogOpens) {
  auto h = PetsStartFromSave(Pets(true, {0, kLimit, kLimit, kLimit}));
  C(*h).data.nootrop = 0;
  PetsGui().ForceResetText();
  C(*h).AnimalRestoreYes(1);
  h->Frames(5);
  EXPECT_TRUE(A(*h, 0).IsDead());
  EXPECT_EQ(PetsGui().helpText[0], T(2440));
}

// ---------------------------------------------------------------------------------------
// Looks

TEST(Looks, ALookIsBoughtInTheListAndWorn) {
  auto h = PetsStartFromSave(Pets(true));
  const int money = C(*h).data.money;
  C(*h).OpenCatMenu();
  h->Frames(5);
  ASSERT_TRUE(C(*h).cSI.Open());
  EXPECT_TRUE(C(*h).cSI.isAnimal);
  // Moves one step on from the look being worn, index 0, to index 1.
  C(*h).ItemsNext(1);  // the grey look
  h->Frames(5);
  EXPECT_NE(PetsGui().helpText[1].find(T(4591)), std::string::npos) << "the shown look's description";
  C(*h).SelectOrBuyItem();
  h->Frames(120);
  EXPECT_EQ(C(*h).data.money, money - 300);
  EXPECT_TRUE((*Saved(*h, 0).skins)[1]);
  EXPECT_EQ(Saved(*h, 0).skin, 1);
  EXPECT_TRUE(C(*h).cSI.Open()) << "a pet's look list stays open";
  EXPECT_EQ(A(*h, 0).downloadableContent[1], "cat-grey");
  // The pet in the room wears it.
  auto* picture = A(*h, 0).gameObject()->FindChild("Picture")->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(picture->sprite);
  // Searching backwards from position 0 tests for a beginning. The pose at the end of the name is
  // left open, because it depends on what the cat is doing.
  EXPECT_EQ(picture->sprite->name.rfind("room/pets/cat-grey-", 0), 0u) << picture->sprite->name;
  // Back to the first look: owned, so free.
  C(*h).ItemsNext(-1);
  C(*h).SelectOrBuyItem();
  h->Frames(120);
  EXPECT_EQ(C(*h).data.money, money - 300);
  EXPECT_EQ(Saved(*h, 0).skin, 0);
}

TEST(Looks, ALookWithoutAModelLeavesThePetWithoutOne) {
  auto h = PetsStartFromSave(Pets(true));
  // The dog has a single look, so index 5 points past its models. The pet must then go without one
  // rather than keep the old one or read beyond the list.
  Saved(*h, 1).skin = 5;
  h->Frames(3);
  EXPECT_FALSE(A(*h, 1).HasModel());
}

// ---------------------------------------------------------------------------------------
// Hiding and renaming

TEST(Hiding, AHiddenPetLeavesTheRoomStillEatsAndComesBack) {
  auto h = PetsStartFromSave(Pets(true));
  C(*h).HideAnimal(2);
  EXPECT_EQ(PetsGui().helpText[0], C(*h).AnimalName(1)) << "a shown, living pet is asked about first";
  // This call takes the index from 0, unlike HideAnimal just above, which takes the pet's number
  // from 1. Both mean the dog.
  C(*h).HideAnimalContinue(1);
  h->Frames(5);
  EXPECT_TRUE(Saved(*h, 1).h);
  EXPECT_FALSE(A(*h, 1).gameObject()->activeSelf());
  const double food = Food(*h, 1);
  h->Run(5, 0.1f);
  EXPECT_NEAR(food - Food(*h, 1), 5.0, 0.2) << "out of sight, it still eats";
  C(*h).HideAnimal(2);  // hidden: shown again at once
  h->Frames(5);
  EXPECT_FALSE(Saved(*h, 1).h);
  EXPECT_TRUE(A(*h, 1).gameObject()->activeSelf());
}

TEST(Hiding, AHiddenDeadPetDoesNotUpsetTheCharacter) {
  auto h = PetsStartFromSave(Pets(true, {0, kLimit, kLimit, kLimit}));
  // Checked first, so that the false at the end is known to come from hiding the dead pet and not
  // from a mood that was never affected.
  ASSERT_TRUE(C(*h).player->X100Calmless(kMood, false));
  C(*h).HideAnimal(1);  // dead: no question
  h->Frames(5);
  EXPECT_TRUE(Saved(*h, 0).h);
  EXPECT_FALSE(C(*h).CheckAnimalsIsDead());
  EXPECT_FALSE(C(*h).player->X100Calmless(kMood, false));
}

TEST(Renaming, TheBuyAnswerOfAnOwnedPetAsksForItsName) {
  // Ordered like the pets, so kinds[i] is the kind of name asked for pet i; a new pet needs its
  // entry at the same place.
  const quillow::NameSelectionType kinds[] = {quillow::NameSelectionType::CatName, quillow::NameSelectionType::DogName,
                                              quillow::NameSelectionType::RareCatName,
                                              quillow::NameSelectionType::CaracalName};
  auto h = PetsStartFromSave(Pets(true));
  for (int i = 0; i < kPets; ++i) {
    PetsGui().ForceResetText();
    C(*h).BuyAnimalButton(i + 1);
    EXPECT_EQ(PetsGui().helpText[0], C(*h).AnimalName(i));
    EXPECT_EQ(PetsGui().SelectedName, kinds[i]);
  }
}

// ---------------------------------------------------------------------------------------
// The character's mood

TEST(Mood, PlayingWithAFedPetRaisesItAndStoppingTakesItBack) {
  auto h = PetsStartFromSave(Pets(true));
  quillow::Player& p = *C(*h).player;
  // Copied before the play starts, because the play changes this factor and stopping has to
  // restore exactly this value.
  const float rate = p.states[kMood].coof;
  // A running feeding bonus is what makes AnimalX2 true once the play has begun.
  Saved(*h, 0).sp = 1000;
  A(*h, 0).PlayerAction(1);
  h->Run(3, 0.1f);
  ASSERT_EQ(p.animal, 1);
  EXPECT_TRUE(p.AnimalX2());
  EXPECT_NE(p.states[kMood].coof, rate) << "the play's factor on mood";
  const double mood = (*C(*h).data.states)[kMood];
  h->Run(10, 0.1f);
  EXPECT_GT((*C(*h).data.states)[kMood], mood) << "a fed pet lifts the mood while playing";
  C(*h).StopAction();
  h->Frames(5);
  EXPECT_EQ(p.animal, 0);
  EXPECT_FLOAT_EQ(p.states[kMood].coof, rate);
  EXPECT_EQ(A(*h, 0).cAction < 3, true) << "the pet went back to roaming";
}

TEST(Mood, AHungryPetWillNotPlay) {
  auto h = PetsStartFromSave(Pets(true, {5 * kPercent, kLimit, kLimit, kLimit}));
  PetsGui().ForceResetText();
  A(*h, 0).PlayerAction(1);
  h->Frames(10);
  EXPECT_EQ(C(*h).player->animal, 0);
  EXPECT_NE(PetsGui().helpText[1].find(T(500)), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Time away

TEST(TimeAway, FourteenDaysAreEatenAtOnceLikeOneSecond) {
  for (double away : {1.0, 86400.0, 14 * 86400.0}) {
    SCOPED_TRACE(away);
    // The dog gets ten seconds more than a day of food. After a day away it is alive with about 9
    // units left, while after 14 days, 1209600 s, all four have starved.
    auto h = PetsStartFromSave(Pets(true, {kLimit, kLimit / 2 + 10, kLimit, kLimit}), away);
    for (int i = 0; i < kPets; ++i) {
      const double start = i == 1 ? kLimit / 2 + 10 : kLimit;
      const bool starved = start - away <= 0;
      EXPECT_EQ(A(*h, i).IsDead(), starved) << "pet " << i;
      if (!starved) EXPECT_NEAR(Food(*h, i), start - away - 40.0 / 60, 1.0);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Pictures and voices

TEST(PetAssets, EveryPetHasEveryPoseOfEveryLookAndItsVoices) {
  auto h = PetsStartFromSave(Pets(true));
  for (int i = 0; i < kPets; ++i) {
    const Animal& pet = A(*h, i);
    // Catches a look added to the editor's list without a model, or the other way round; the loop
    // below walks the models alone.
    EXPECT_EQ(pet.downloadableContent.size(), C(*h).animalEditors[size_t(i)].skins.size()) << "one model per look";
    std::string error;
    for (const std::string& look : pet.downloadableContent)
      for (const char* pose : {"walk", "sit", "beg", "play", "dead"})
        EXPECT_NE(engine::AssetStore::Read(QUILLOW_ASSETS_DIR, "room/pets/" + look + "-" + pose,
                                           engine::AssetKind::Texture, error),
                  nullptr)
            << error;
    for (const char* what : {"beg", "play", "dead"}) {
      auto it = pet.sounds.find(what);
      // Stops here if the voice is missing, because the next check reads through the iterator.
      ASSERT_NE(it, pet.sounds.end()) << "pet " << i << " " << what;
      EXPECT_NE(engine::AssetStore::Read(QUILLOW_ASSETS_DIR, it->second->name, engine::AssetKind::Sound, error),
                nullptr)
          << error;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Every entry of a pet's menu reaches something

TEST(PetMenu, EveryEntryReachesAReceiverAndFollowsThePetsLife) {
  auto h = PetsStartFromSave(Pets(true));
  for (int i = 0; i < kPets; ++i) {
    auto* co = A(*h, i).gameObject()->GetComponent<quillow::ClickObject>();
    ASSERT_NE(co, nullptr);
    const size_t n = co->actions.size();
    ASSERT_GE(n, 4u);
    for (size_t e = 0; e < n; ++e) {
      const auto& entry = co->actions[e];
      ASSERT_FALSE(entry.messageHimself.empty());
      // The last two entries are for a dead pet. With six entries, 4 and 5 are hidden; writing e +
      // 2 keeps the unsigned arithmetic from going below zero.
      EXPECT_EQ(entry.hide, e + 2 >= n) << "alive: all but the last two";
    }
    // Hidden entries are sent as well, so the ones for a dead pet need a receiver too. StopAction
    // after each one ends what it began before the next is tried.
    for (const auto& entry : co->actions) {
      PetsGui().ForceResetText();
      EXPECT_TRUE(A(*h, i).gameObject()->SendMessage(entry.messageHimself, entry.messageHimselfNum, false))
          << entry.messageHimself;
      h->Frames(2);
      C(*h).StopAction();
    }
  }
}

TEST(PetMenu, ADeadPetOffersOnlyRevivalAndTakingAway) {
  auto h = PetsStartFromSave(Pets(true, {0, 5 * kPercent, kLimit, kLimit}));
  h->Frames(2);
  const auto& dead = A(*h, 0).gameObject()->GetComponent<quillow::ClickObject>()->actions;
  // The exact reverse of a living pet's menu: everything is hidden except the last two.
  for (size_t e = 0; e < dead.size(); ++e) EXPECT_EQ(dead[e].hide, e + 2 < dead.size());
  // A hungry pet's plays are greyed.
  const auto& hungry = A(*h, 1).gameObject()->GetComponent<quillow::ClickObject>()->actions;
  EXPECT_FALSE(hungry[0].enabled);
  // The third entry from the end is the last one a living pet shows, and hunger must not grey it.
  EXPECT_TRUE(hungry[hungry.size() - 3].enabled);
}

}  // namespace
