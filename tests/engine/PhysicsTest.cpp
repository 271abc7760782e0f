#include <cmath>

#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"

namespace {

// A room seen by a camera at the origin looking along +z: a tagged box straight ahead, an
// untagged box in front of it a little to the left, a tagged sphere further right.
class PhysicsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::ComponentRegistry::Register<engine::Camera>("Camera");
    engine::ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    engine::ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    WriteFile("scenes/First.json", R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
      {"name": "Other", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
      {"name": "Bed", "tag": "Click", "position": [0, 0, 10],
       "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]},
      {"name": "Wall", "position": [-1.5, 0, 5],
       "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 0.2]}}]},
      {"name": "Ball", "tag": "Click", "position": [4, 0, 10],
       "components": [{"type": "SphereCollider", "fields": {"radius": 1, "center": [0, 0, -1]}}]},
      {"name": "Shelf", "tag": "Click", "position": [0, 3, 20], "rotation": [0, 45, 0], "scale": [2, 1, 1],
       "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1], "center": [0, 0.5, 0]}}]}
    ]})");
    MakeEngine();
    engine_->screenWidth = 800;
    engine_->screenHeight = 600;
    engine_->scenes().LoadScene(0);
    engine_->Frame(0.02f);
  }
  static engine::Ray Along(glm::vec3 origin, glm::vec3 dir) { return {origin, glm::normalize(dir)}; }
};

TEST_F(PhysicsTest, TheNearestColliderIsHitAndATagFilterSkipsTheOthers) {
  engine::RaycastHit hit;
  // Straight ahead the bed's front face is at z = 9.
  ASSERT_TRUE(engine::Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject->name, "Bed");
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
  // Through the wall's edge the wall is nearer; filtered by tag the ray passes it.
  engine::Ray slanted = Along({-0.8f, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(engine::Physics::Raycast(slanted, hit));
  EXPECT_EQ(hit.gameObject->name, "Wall");
  ASSERT_TRUE(engine::Physics::Raycast(slanted, hit, 1e30f, "Click"));
  EXPECT_EQ(hit.gameObject->name, "Bed");
  EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<engine::BoxCollider>());
}

TEST_F(PhysicsTest, MissesPastTheDistanceBesideTheCollidersAndFromInside) {
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit, 8.5f));
  EXPECT_FALSE(engine::Physics::Raycast(Along({0, 0, 0}, {0, 0, -1}), hit)) << "everything lies behind";
  EXPECT_FALSE(engine::Physics::Raycast(Along({0, -5, 0}, {0, 0, 1}), hit)) << "below every collider";
  EXPECT_FALSE(engine::Physics::Raycast(Along({0, 0, 10}, {0, 0, 1}), hit, 0.5f)) << "starting inside the bed";
  EXPECT_FALSE(engine::Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit, 1e30f, "Door"));
}

TEST_F(PhysicsTest, SpheresAndTurnedScaledBoxesAreHitWhereTheyStand) {
  engine::RaycastHit hit;
  // The ball's centre is shifted to (4, 0, 9): its front is at z = 8.
  ASSERT_TRUE(engine::Physics::Raycast(Along({4, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject->name, "Ball");
  EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
  // The shelf, 2 wide and turned by 45 degrees, is hit from above at its raised top (y = 4).
  ASSERT_TRUE(engine::Physics::Raycast(Along({0.5f, 10, 20}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.gameObject->name, "Shelf");
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-4f);
  // Along x through its centre it now reaches only 0.5 / sin 45 = 0.71, where unturned it
  // would reach 1; along the diagonal its corner lies at (1 + 0.5) / sqrt(2) = 1.06.
  EXPECT_TRUE(engine::Physics::Raycast(Along({0.65f, 10, 20}, {0, -1, 0}), hit));
  EXPECT_FALSE(engine::Physics::Raycast(Along({0.8f, 10, 20}, {0, -1, 0}), hit));
  // 0.9 out along its long axis it is still there, 0.9 out across it not.
  engine::GameObject* shelf = engine::GameObject::Find("Shelf");
  glm::vec3 along = shelf->transform.rotation() * glm::vec3(1, 0, 0);
  glm::vec3 across = shelf->transform.rotation() * glm::vec3(0, 0, 1);
  glm::vec3 top{0, 10, 20};
  EXPECT_TRUE(engine::Physics::Raycast(Along(top + 0.9f * along, {0, -1, 0}), hit));
  EXPECT_FALSE(engine::Physics::Raycast(Along(top + 0.9f * across, {0, -1, 0}), hit));
}

TEST_F(PhysicsTest, SwitchedOffCollidersAndObjectsAreNotHit) {
  engine::RaycastHit hit;
  engine::GameObject::Find("Bed")->SetActive(false);
  EXPECT_FALSE(engine::Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit));
  engine::GameObject::FindByPath("Bed")->SetActive(true);
  engine::GameObject::Find("Bed")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(engine::Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit));
}

TEST_F(PhysicsTest, TheMainCameraIsTheTaggedOneAndItsCentreRayGoesStraightAhead) {
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject()->name, "Cam");
  engine::Ray ray = cam->ScreenPointToRay({400, 300});
  EXPECT_NEAR(ray.direction.x, 0, 1e-6f);
  EXPECT_NEAR(ray.direction.y, 0, 1e-6f);
  EXPECT_NEAR(ray.direction.z, 1, 1e-6f);
  EXPECT_NEAR(ray.origin.z, cam->nearClipPlane, 1e-6f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 1e30f, "Click"));
  EXPECT_EQ(hit.gameObject->name, "Bed");
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr) << "the untagged camera is never the main one";
}

TEST_F(PhysicsTest, PixelsCountFromTheTopLeftBothWays) {
  engine::Camera* cam = engine::Camera::main();
  // The top of the picture looks up, the left looks left, at half the field of view.
  engine::Ray top = cam->ScreenPointToRay({400, 0});
  EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z), glm::radians(30.0f), 1e-5f);
  engine::Ray left = cam->ScreenPointToRay({0, 300});
  EXPECT_LT(left.direction.x, 0);
  // A world point goes to the pixel whose ray passes through it.
  for (glm::vec2 px : {glm::vec2{400, 300}, glm::vec2{10, 20}, glm::vec2{790, 580}, glm::vec2{123, 456}}) {
    engine::Ray r = cam->ScreenPointToRay(px);
    glm::vec3 s = cam->WorldToScreenPoint(r.GetPoint(7));
    EXPECT_NEAR(s.x, px.x, 1e-2f);
    EXPECT_NEAR(s.y, px.y, 1e-2f);
    EXPECT_GT(s.z, 0);
  }
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
}

TEST_F(PhysicsTest, AnOrthographicCameraCastsParallelRays) {
  engine::Camera* cam = engine::Camera::main();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  engine::Ray r = cam->ScreenPointToRay({0, 0});
  EXPECT_NEAR(r.direction.z, 1, 1e-6f);
  EXPECT_NEAR(r.origin.x, -5.0f * 800 / 600, 1e-4f);
  EXPECT_NEAR(r.origin.y, 5.0f, 1e-4f);
  glm::vec3 s = cam->WorldToScreenPoint({0, 5, 40});
  EXPECT_NEAR(s.x, 400, 1e-3f);
  EXPECT_NEAR(s.y, 0, 1e-3f);
}

TEST(PointArg, CarriesAPointThroughAMessage) {
  auto p = engine::ReadPointArg(engine::PointArg({1.5f, -0.25f, 1e-3f}));
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, glm::vec3(1.5f, -0.25f, 1e-3f));
  EXPECT_FALSE(engine::ReadPointArg(engine::MessageArg(3)));
  EXPECT_FALSE(engine::ReadPointArg(engine::MessageArg()));
}

}  // namespace
