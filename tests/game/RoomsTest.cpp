// Going out to the yard and back into the flat.
#include <algorithm>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/presentation/CameraCont.h"
#include "game/presentation/PlayerBypass.h"
#include "game/room/door.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::CameraCont;
using quillow::Cont;
using quillow::GUIManager;

// The tests send the controller a room number and check the move in two stages. The character, the
// camera limits, the menus and the front door change at once, while the two rooms swap and the
// click lock opens only after the target room's switchWait. Room 0 is the flat and room 1 the
// yard. The fixture starts a returning player's game and keeps plain pointers into it, which are
// good only while that game lives.
constexpr float kDt = 1.0f / 60;

engine::GameObject* RoomsAt(const std::string& path) { return engine::GameObject::FindByPath(path); }

class RoomsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = GameHarness::Returning();
    h->Frames(40, kDt);
    c = h->cont();
    cam = CameraCont::use();
    gui = GUIManager::use();
    ASSERT_TRUE(c && cam && gui);
    // The tests index rooms 0 and 1 without checking and use 2 as a number with no room, so the
    // count must be exactly two. A fatal failure in SetUp keeps the test body from running.
    ASSERT_EQ(c->rooms.size(), 2u);
  }
  // Goes to room v the way the menu does, with the click lock held.
  void GoTo(int v) {
    // The message goes straight to the controller, past the menu, so the lock is set by hand;
    // otherwise finding it released later would prove nothing.
    gui->buttonClick = true;
    RoomsAt("Cont")->SendMessage("SetRoom", v);
  }
  glm::vec3 Player() const { return c->player->transform().position(); }
  // The camera that draws the room; it must stay on whichever room is shown.
  glm::vec3 Camera() const {
    engine::Camera* main = engine::Camera::main();
    EXPECT_NE(main, nullptr);
    // Without a main camera the far-off point makes the distance checks fail too, instead of
    // crashing the test.
    return main ? main->transform().position() : glm::vec3(1e9f);
  }
  bool FlatDoorOpen() const { return quillow::DoorEvents::use()->FrontDoor()->IsOpen(); }
  bool Shown(const std::string& path) const { return RoomsAt(path)->activeInHierarchy(); }
  // True needs menu entry 3 hidden as well as items 0 and 5 of entry 2's submenu. A missing entry
  // 3 gives false, while a missing submenu item is passed over. False therefore means that at
  // least one is visible, not that all are.
  bool FlatOnlyMenusHidden() const {
    const auto& m = gui->menuButtons;
    bool hidden = m.size() > 3 && m[3].hide;
    if (m.size() > 2)
      for (size_t i : {size_t(0), size_t(5)})
        if (i < m[2].submenu.size()) hidden = hidden && m[2].submenu[i].hide;
    return hidden;
  }

  std::unique_ptr<GameHarness> h;
  Cont* c = nullptr;
  CameraCont* cam = nullptr;
  GUIManager* gui = nullptr;
};

TEST_F(RoomsTest, TheGameStartsInTheFlatWithTheYardHidden) {
  EXPECT_EQ(c->cRoom, 0);
  EXPECT_TRUE(Shown("Room"));
  EXPECT_FALSE(Shown("Yard"));
  EXPECT_FALSE(FlatOnlyMenusHidden());
}

TEST_F(RoomsTest, OutToTheYardAndBackIntoTheFlat) {
  const quillow::Room yard = c->rooms[1], flat = c->rooms[0];
  GoTo(1);
  // At once: the character and the camera are out, the door opens; the flat is still shown
  // while the switch waits.
  EXPECT_EQ(c->cRoom, 1);
  EXPECT_NEAR(glm::distance(Player(), yard.pos), 0.0f, 1e-4f);
  EXPECT_TRUE(FlatDoorOpen());
  EXPECT_EQ(cam->camLimit, yard.camLimit);
  EXPECT_EQ(cam->sc.startPos, yard.startPos);
  EXPECT_FALSE(cam->scrollStat) << "a landscape screen does not scroll in the yard";
  EXPECT_TRUE(FlatOnlyMenusHidden());
  EXPECT_TRUE(gui->buttonClick);
  EXPECT_TRUE(Shown("Room"));
  // The wait is turned into frames, so 1.5 s would be about 90. The five extra cover the fraction
  // cut off by int and the frame in which the switch happens.
  h->Frames(int(yard.switchWait / kDt) + 5, kDt);
  EXPECT_FALSE(Shown("Room"));
  EXPECT_TRUE(Shown("Yard"));
  EXPECT_FALSE(gui->buttonClick) << "the click lock is released at the end";
  EXPECT_NEAR(glm::distance(Camera(), yard.startPos), 0.0f, 1e-3f) << "the camera rests in front of the yard";
  EXPECT_EQ(c->cRoom, 1);
  // Nothing in the flat pushes the character about any more.
  EXPECT_FALSE(RoomsAt("Room/FoodPlace/Bypass")->GetComponent<quillow::PlayerBypass>()->stat);

  GoTo(0);
  EXPECT_EQ(c->cRoom, 0);
  EXPECT_NEAR(glm::distance(Player(), flat.pos), 0.0f, 1e-4f);
  EXPECT_EQ(cam->camLimit, flat.camLimit);
  EXPECT_TRUE(cam->scrollStat);
  EXPECT_FALSE(FlatOnlyMenusHidden());
  // More frames are added than on the way out, because the closing door and the camera's return to
  // the character are checked as well.
  h->Frames(int(flat.switchWait / kDt) + 40, kDt);
  EXPECT_TRUE(Shown("Room"));
  EXPECT_FALSE(Shown("Yard"));
  EXPECT_FALSE(FlatDoorOpen()) << "the door closes behind the character";
  EXPECT_FALSE(gui->buttonClick);
  // The camera follows the character along the flat within the landscape limits.
  EXPECT_NEAR(Camera().x, std::clamp(flat.pos.x, flat.camLimit.x + 2, flat.camLimit.y - 2), 1e-3f);
  EXPECT_NEAR(Camera().z, flat.startPos.z, 1e-3f);
}

TEST_F(RoomsTest, TheMenuStillLeadsBackFromTheYard) {
  GoTo(1);
  h->Frames(int(c->rooms[1].switchWait / kDt) + 5, kDt);
  ASSERT_EQ(c->cRoom, 1);
  // Only an unhidden item inside an unhidden entry counts, as the player could not reach any
  // other.
  bool wayBack = false;
  for (const auto& entry : gui->menuButtons)
    if (!entry.hide)
      for (const auto& item : entry.submenu)
        wayBack = wayBack || (!item.hide && item.message == "SetRoom" && item.messageNum == 0);
  EXPECT_TRUE(wayBack) << "the entries hidden outside the flat must not include the way back into it";
}

TEST_F(RoomsTest, TheSameRoomOrNoSuchRoomOnlyReleasesTheClickLock) {
  const glm::vec3 before = Player();
  // 0 is the room already shown, 2 is one past the last and -1 lies below the first. Each round
  // takes the lock anew, so each has to release it.
  for (int v : {0, 2, -1}) {
    SCOPED_TRACE(v);
    GoTo(v);
    h->Frames(2, kDt);
    EXPECT_EQ(c->cRoom, 0);
    EXPECT_FALSE(gui->buttonClick);
    EXPECT_NEAR(glm::distance(Player(), before), 0.0f, 1e-4f);
    EXPECT_TRUE(Shown("Room"));
    EXPECT_FALSE(FlatDoorOpen());
  }
}

TEST_F(RoomsTest, AWalkOrderedInTheFlatDoesNotFollowTheCharacterOut) {
  c->player->Go({-4, 0.97f, 0}, nullptr);
  // Two frames get the walk under way before the room changes.
  h->Frames(2, kDt);
  GoTo(1);
  // In this second a walk still alive would have drawn the character away from the yard's
  // position.
  h->Frames(60, kDt);
  EXPECT_NEAR(glm::distance(Player(), c->rooms[1].pos), 0.0f, 1e-4f);
}

}  // namespace
