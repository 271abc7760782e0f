// The character walks round the furniture of the flat: the bed, the food table and the desk
// each stand in an obstacle area that pushes a walking character out along its edges.
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/presentation/PlayerBypass.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::Player;
using quillow::PlayerBypass;

constexpr float kDt = 1.0f / 60;
constexpr int kDesk = 2, kBed = 3;

PlayerBypass* Area(const std::string& furniture) {
  engine::GameObject* o = engine::GameObject::FindByPath("Room/" + furniture + "/Bypass");
  return o ? o->GetComponent<PlayerBypass>() : nullptr;
}

bool StrictlyInside(const PlayerBypass& a, glm::vec3 p) {
  return p.x > a.min.x && p.x < a.max.x && p.z > a.min.y && p.z < a.max.y;
}

class PlayerBypassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = GameHarness::Returning();
    h->Frames(40, kDt);  // past the start, when poses are taken at once
    p = h->cont()->player;
    ASSERT_NE(p, nullptr);
  }
  // Stands the character at `at` (x, depth), idle.
  void StandAt(glm::vec2 at) {
    p->StartAction(0);
    h->Frames(2, kDt);
    p->transform().SetPosition({at.x, 0.97f, at.y});
    h->Frames(1, kDt);
  }
  glm::vec3 Pos() const { return p->transform().position(); }

  std::unique_ptr<GameHarness> h;
  Player* p = nullptr;
};

TEST_F(PlayerBypassTest, EachPieceOfFurnitureHasAnAreaThatKeepsClearOfItsSeat) {
  const glm::vec3 seats[] = {p->playerSettings[kDesk].staticPos, p->playerSettings[kBed].staticPos};
  for (const char* f : {"Bed", "FoodPlace", "Desk"}) {
    PlayerBypass* a = Area(f);
    ASSERT_NE(a, nullptr) << f;
    EXPECT_LT(a->min.x, a->max.x) << f;
    EXPECT_LT(a->min.y, a->max.y) << f;
    ASSERT_NE(a->gameObject()->GetComponent<engine::Collider>(), nullptr) << f;
    EXPECT_TRUE(a->gameObject()->GetComponent<engine::Collider>()->isTrigger) << f;
  }
  // The desk's chair is in front of the desk's area; the bed is lain on from inside its own.
  EXPECT_FALSE(StrictlyInside(*Area("Desk"), seats[0]));
  EXPECT_FALSE(StrictlyInside(*Area("FoodPlace"), seats[0]));
  EXPECT_FALSE(StrictlyInside(*Area("FoodPlace"), seats[1]));
}

// A walk ordered to the far side of the food table, the way a tap on the floor orders one.
struct Crossing {
  const char* name;
  glm::vec2 from, to;
};

class TableCrossing : public PlayerBypassTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(TableCrossing, GoesRoundTheTableAndArrives) {
  const Crossing& c = GetParam();
  const PlayerBypass& table = *Area("FoodPlace");
  StandAt(c.from);
  p->Go({c.to.x, 0.97f, c.to.y}, nullptr);
  bool pushed = false;
  int frames = 0;
  for (; frames < 600 && p->target != glm::vec3(0.0f); ++frames) {
    h->Frames(1, kDt);
    if (table.stat) pushed = true;
  }
  EXPECT_TRUE(pushed) << "the table's trigger noticed the character";
  EXPECT_LT(frames, 600) << "stuck at " << Pos().x << ", " << Pos().z;
  EXPECT_NEAR(Pos().x, c.to.x, 1e-3f);
  EXPECT_NEAR(Pos().z, c.to.y, 1e-3f);
  EXPECT_FALSE(StrictlyInside(table, Pos()));
  h->Frames(5, kDt);
  EXPECT_FALSE(table.stat) << "the character has left the table's trigger";
}

INSTANTIATE_TEST_SUITE_P(Flat, TableCrossing,
                         ::testing::Values(Crossing{"frontToBackThroughTheMiddle", {-1.5f, -1.0f}, {-1.5f, 2.3f}},
                                           Crossing{"frontToBackSlanted", {-1.3f, -1.0f}, {-1.7f, 2.3f}},
                                           Crossing{"leftToRightAlongItsLength", {-3.5f, 1.0f}, {0.5f, 1.0f}},
                                           Crossing{"backRightToFrontLeft", {-0.2f, 2.2f}, {-2.6f, -0.5f}}),
                         [](const auto& i) { return std::string(i.param.name); });

// From wherever it stands the character still gets to its chair and its bed.
struct Errand {
  const char* name;
  glm::vec2 from;
  int pose;
};

class FurnitureErrand : public PlayerBypassTest, public ::testing::WithParamInterface<Errand> {};

TEST_P(FurnitureErrand, TheCharacterReachesItsPlace) {
  const Errand& e = GetParam();
  StandAt(e.from);
  p->StartAction(e.pose);
  int frames = 0;
  while (p->cAction != e.pose && frames < 600) {
    h->Frames(1, kDt);
    ++frames;
  }
  ASSERT_EQ(p->cAction, e.pose) << "stuck at " << Pos().x << ", " << Pos().z;
  const glm::vec3 seat = p->playerSettings[size_t(e.pose)].staticPos;
  EXPECT_NEAR(glm::distance(Pos(), seat), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Flat, FurnitureErrand,
                         ::testing::Values(Errand{"deskFromBehindTheTable", {-1.5f, 2.0f}, kDesk},
                                           Errand{"deskFromBesideTheBed", {-6.0f, 0.5f}, kDesk},
                                           Errand{"deskFromBehindIt", {2.3f, 2.5f}, kDesk},
                                           Errand{"bedFromBehindTheDesk", {3.5f, 2.2f}, kBed},
                                           Errand{"bedFromInFrontOfTheTable", {-1.5f, -0.5f}, kBed},
                                           Errand{"bedFromTheDoor", {-6.0f, 2.4f}, kBed}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PlayerBypassTest, FromTheDeskToTheBedAndBack) {
  p->StartAction(kDesk);
  for (int i = 0; i < 600 && p->cAction != kDesk; ++i) h->Frames(1, kDt);
  ASSERT_EQ(p->cAction, kDesk);
  p->StartAction(kBed);
  for (int i = 0; i < 600 && p->cAction != kBed; ++i) h->Frames(1, kDt);
  ASSERT_EQ(p->cAction, kBed);
  p->StartAction(kDesk);
  for (int i = 0; i < 600 && p->cAction != kDesk; ++i) h->Frames(1, kDt);
  EXPECT_EQ(p->cAction, kDesk);
}

}  // namespace
