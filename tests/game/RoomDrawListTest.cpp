// The room as the window paints it: pictures in the order they are painted, where they land
// on the screen, and that a tap on a drawn piece of furniture reaches that furniture.
#include <gtest/gtest.h>

#include "app/RoomDrawList.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"
#include "tests/game/DrawListFixtures.h"
#include "tests/harness/GameHarness.h"

namespace {

using app::DrawItem;

struct Sorted {
  int order;
  float depth;
  char id;
};

TEST(DrawOrder, LowerSortingOrderFirstThenFartherFirstAndTiesKeepSceneOrder) {
  struct Case {
    std::vector<Sorted> items;
    std::string painted;
  };
  const Case cases[] = {
      {{{0, 1, 'a'}, {0, 5, 'b'}, {0, 3, 'c'}}, "bca"},      // by depth, the farthest first
      {{{5, 9, 'a'}, {-100, 1, 'b'}, {0, 20, 'c'}}, "bca"},  // order beats depth
      {{{0, 2, 'a'}, {0, 2, 'b'}, {-1, 2, 'c'}}, "cab"},     // equal ones keep the file's order
      {{{-10, 0.5f, 'a'}, {-20, 0.1f, 'b'}, {-10, 7, 'c'}}, "bca"},
  };
  for (const auto& c : cases) {
    std::vector<DrawItem> items;
    for (const auto& s : c.items) {
      DrawItem item;
      item.sortingOrder = s.order;
      item.depth = s.depth;
      item.picture = std::string(1, s.id);
      items.push_back(item);
    }
    app::SortBackToFront(items);
    std::string painted;
    for (auto& item : items) painted += item.picture;
    EXPECT_EQ(painted, c.painted);
  }
}

TEST(DrawOrder, TheUnchangedBackEndsAtTheFirstPictureThatChanged) {
  std::vector<DrawItem> before(4);
  for (size_t i = 0; i < before.size(); ++i) before[i].picture = std::to_string(i);
  auto now = before;
  EXPECT_EQ(app::UnchangedPrefix(before, now), 4u);
  now[2].tint.r = 0.5f;  // the light on the third changed
  EXPECT_EQ(app::UnchangedPrefix(before, now), 2u);
  now[0].offset.x = 0.1f;  // the view at the very back slid
  EXPECT_EQ(app::UnchangedPrefix(before, now), 0u);
  now.pop_back();
  EXPECT_EQ(app::UnchangedPrefix(now, now), 3u);
}

TEST(RoomLight, AmbientPlusLightsFadingToTheirRangeAndNeverBrighterThanWhite) {
  harness::GameHarness h;
  engine::GameObject lamp("Lamp");
  auto* light = lamp.AddComponent<engine::Light>();
  light->color = {1.0f, 0.5f, 0.0f, 1.0f};
  light->intensity = 0.5f;
  light->range = 4.0f;
  const engine::Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
  std::vector<const engine::Light*> lights{light};
  auto at = [&](glm::vec3 p) { return app::LightAt(p, ambient, lights); };
  EXPECT_NEAR(at({0, 0, 0}).r, 0.7f, 1e-5f);
  EXPECT_NEAR(at({0, 0, 0}).g, 0.45f, 1e-5f);
  EXPECT_NEAR(at({2, 0, 0}).r, 0.2f + 0.5f * 0.25f, 1e-5f);  // half way: a quarter of it
  EXPECT_NEAR(at({5, 0, 0}).r, 0.2f, 1e-5f);                 // past its range: only the ambient
  light->intensity = 10.0f;
  EXPECT_FLOAT_EQ(at({0, 0, 0}).r, 1.0f);
  EXPECT_FLOAT_EQ(at({0, 0, 0}).b, 0.2f);
}

class RoomPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    game = harness::GameHarness::Returning();
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
  }
  std::vector<DrawItem> Collect() {
    auto& scenes = game->engine().scenes();
    return app::CollectDrawList({scenes.activeScene(), &scenes.keptScene()}, *camera,
                                game->engine().renderSettings().ambientLight, fixtures::SvgSize);
  }
  static const DrawItem* On(const std::vector<DrawItem>& items, const std::string& path) {
    const engine::GameObject* object = engine::GameObject::FindByPath(path);
    for (auto& item : items)
      if (item.renderer->gameObject() == object) return &item;
    return nullptr;
  }
  std::unique_ptr<harness::GameHarness> game;
  engine::Camera* camera = nullptr;
};

TEST_F(RoomPictures, ATapOnTheMiddleOfADrawnPieceOfFurnitureReachesItsCollider) {
  const auto items = Collect();
  const std::pair<std::string, std::string> furniture[] = {
      {"Room/Bed/Picture", "Bed"}, {"Room/FoodPlace/Picture", "FoodPlace"}, {"Room/Desk/Picture", "PC"}};
  for (const auto& [picture, target] : furniture) {
    SCOPED_TRACE(picture);
    const DrawItem* item = On(items, picture);
    ASSERT_NE(item, nullptr);
    const auto [lo, hi] = fixtures::OnScreen(*camera, *item);
    // On screen and of a size a finger can find.
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_LE(hi.x, float(game->engine().screenWidth));
    EXPECT_GT(hi.x - lo.x, 60.0f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay((lo + hi) * 0.5f), hit));
    EXPECT_EQ(hit.gameObject->name, target);
  }
}

TEST_F(RoomPictures, TheWallIsPaintedFirstAndTheWindowViewBehindItsFrame) {
  const auto items = Collect();
  auto index = [&](const std::string& path) {
    const DrawItem* item = On(items, path);
    return item ? item - items.data() : -1;
  };
  ASSERT_GE(index("Room/Wall"), 0);
  for (long i = 0; i < index("Room/Wall"); ++i) EXPECT_EQ(items[size_t(i)].sortingOrder, -100);
  ASSERT_GE(index("Window"), 0);
  EXPECT_LT(index("Room/Wall"), index("Room/Floor"));
  EXPECT_LT(index("Room/Floor"), index("Window"));
  EXPECT_LT(index("Window"), index("Room/WindowFrame"));
  EXPECT_LT(index("Room/Desk/Picture"), index("Room/Lamp/BareBulb/On"));  // the lamp hangs nearer the eye
}

TEST_F(RoomPictures, DayAndNightShowTheirOwnViewLightAndSkyAndTheViewSlides) {
  game->cont()->SetTime(1);
  auto night = Collect();
  const DrawItem* view = On(night, "Window");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->picture, "room/window-night");
  EXPECT_NE(On(night, "NightView/Stars"), nullptr);
  EXPECT_EQ(On(night, "DayView/Clouds"), nullptr);
  const float nightWall = On(night, "Room/Wall")->tint.g;

  game->cont()->SetTime(0);
  auto day = Collect();
  view = On(day, "Window");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->picture, "room/window-night");
  EXPECT_EQ(On(day, "NightView/Stars"), nullptr);
  EXPECT_NE(On(day, "DayView/Clouds"), nullptr);
  EXPECT_GT(On(day, "Room/Wall")->tint.g, nightWall + 0.3f);

  // The view slides by its material's texture offset, as the day clock sets it.
  view->renderer->sharedMaterial()->SetTextureOffset("_MainTex", {0.25f, 0.0f});
  EXPECT_FLOAT_EQ(On(Collect(), "Window")->offset.x, 0.25f);
}

}  // namespace

// At the shop the camera looks at the computer's screen over the character's shoulder: the
// character, sitting between the camera and the screen, is not painted over the shop.
TEST_F(RoomPictures, TheShopViewLeavesTheCharacterOutAndTheRoomViewBringsItBack) {
  auto characterShown = [&] {
    for (const DrawItem& item : Collect())
      for (const engine::GameObject* o = item.renderer->gameObject(); o; o = o->parent())
        if (o->name == "Player" && !o->parent()) return true;
    return false;
  };
  EXPECT_TRUE(characterShown());
  engine::GameObject* cameraObject = camera->gameObject();
  cameraObject->SendMessage("Shop", 1, false);
  game->Frames(40, 1.0f / 60);
  EXPECT_FALSE(characterShown());
  cameraObject->SendMessage("Shop", 0, false);
  game->Frames(40, 1.0f / 60);
  EXPECT_TRUE(characterShown());
}
