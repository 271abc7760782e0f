// Bodies that fall, are pushed, bounce off solid colliders and are caught by triggers.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"

namespace {

// Counts what enters the trigger it sits on.
class Catcher : public engine::Component {
 public:
  // Each event adds an entry, so a body reported twice would show up as two names.
  void OnTriggerEnter(engine::Collider* other) override { caught.push_back(other->gameObject()->name); }
  std::vector<std::string> caught;
};

// A floor 10 wide at y = 0 (top face), a thin wall at x = 3, a catching box at x = -3, and
// balls placed by the tests.
class RigidbodyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    engine::ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    engine::ComponentRegistry::Register<engine::Rigidbody>("Rigidbody");
    engine::ComponentRegistry::Register<Catcher>("Catcher");
    // The net's centre at 1.55 and height of 3 make it span y from 0.05 to 3.05, and x from -3.5
    // to -2.5. It therefore hangs just clear of the floor.
    WriteFile("scenes/First.json", R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
      {"name": "Wall", "position": [3, 2, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [0.05, 4, 4]}}]},
      {"name": "Net", "position": [-3, 1.55, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [1, 3, 1], "isTrigger": true}}, {"type": "Catcher"}]},
      {"name": "Ball", "position": [0, 2, 0],
       "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}},
                      {"type": "Rigidbody", "fields": {"bounciness": 0, "friction": 1}}]},
      {"name": "Ghost", "active": false, "position": [0, 5, 0],
       "components": [{"type": "Rigidbody"}]}
    ]})");
    MakeEngine();
    engine_->scenes().LoadScene(0);
    // A frame of zero length gets the loaded scene going without letting gravity move the ball
    // from y = 2.
    engine_->Frame(0.0f);
  }
  static engine::GameObject* Object(const char* name) { return engine::GameObject::FindByPath(name); }
  // Both lookups are dereferenced unchecked, so the name must belong to an object that has a
  // Rigidbody.
  static engine::Rigidbody& Body(const char* name) { return *Object(name)->GetComponent<engine::Rigidbody>(); }
  // Steps whole frames, so the time run can pass the asked seconds by up to about one dt.
  void Run(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) engine_->Frame(dt);
  }
};

TEST_F(RigidbodyTest, GravityPullsABodyDownUntilItRestsOnTheFloor) {
  engine_->Frame(0.1f);
  // One step of 0.1 s at 9.81 m/s² gives -0.981.
  EXPECT_NEAR(Body("Ball").velocity.y, -0.981f, 1e-4f);
  EXPECT_LT(Object("Ball")->transform.position().y, 2.0f);
  Run(2.0f);
  EXPECT_NEAR(Object("Ball")->transform.position().y, 0.1f, 0.01f) << "resting on the floor's top, by its radius";
  EXPECT_LT(glm::length(Body("Ball").velocity), 0.2f) << "a body without bounce stops on the floor";
}

TEST_F(RigidbodyTest, AForceChangesTheVelocityOnceAndInactiveBodiesStandStill) {
  auto& ball = Body("Ball");
  ball.useGravity = false;
  ball.AddForce({0, 0, 2.5f}, engine::ForceMode::VelocityChange);
  EXPECT_FLOAT_EQ(ball.velocity.z, 2.5f) << "a velocity change acts at once";
  // With unit mass, a force of 1 over the 0.5 s step adds 0.5 to the x velocity, while z keeps its
  // 2.5.
  ball.AddForce({1.0f, 0, 0});  // a unit-mass force over the next step
  engine_->Frame(0.5f);
  EXPECT_FLOAT_EQ(ball.velocity.x, 0.5f);
  EXPECT_FLOAT_EQ(ball.velocity.z, 2.5f);
  engine_->Frame(0.5f);
  EXPECT_FLOAT_EQ(ball.velocity.x, 0.5f) << "a force acts for one step only";
  // Two steps of 0.5 s at 2.5 m/s make 2.5 m.
  EXPECT_NEAR(Object("Ball")->transform.position().z, 2.5f, 1e-4f);
  // Ghost has gravity left at its default but is inactive, so it must not have moved from its
  // starting height.
  EXPECT_EQ(Object("Ghost")->transform.position().y, 5.0f);
}

TEST_F(RigidbodyTest, AQuickBodyBouncesOffAThinWallInsteadOfPassingThrough) {
  auto& ball = Body("Ball");
  ball.useGravity = false;
  ball.bounciness = 1.0f;
  ball.friction = 0.0f;
  ball.velocity = {30.0f, 0, 0};  // half a metre a frame: more than the wall is thick
  // 0.2 s at 30 m/s is about 6 m of travel. The ball meets the wall after a little under 3 m and
  // has time to come back, and with no gravity or friction nothing else changes its speed.
  Run(0.2f);
  EXPECT_LT(Object("Ball")->transform.position().x, 3.0f);
  EXPECT_NEAR(ball.velocity.x, -30.0f, 1e-3f) << "bounced back whole";
}

TEST_F(RigidbodyTest, AThrownBodyEntersATriggerItFliesInto) {
  auto& ball = Body("Ball");
  // At 3 m/s the ball's edge reaches the net's near face at x = -2.5 after about 0.8 s. By then
  // its height is 2 + 2 * 0.8 - 4.905 * 0.64, about 0.46, which is still within the net.
  ball.velocity = {-3.0f, 2.0f, 0};
  Run(1.5f);
  // Exactly one entry shows that entering is reported once, not for every frame spent inside. The
  // assert also guards the index below against an empty list.
  ASSERT_EQ(Object("Net")->GetComponent<Catcher>()->caught.size(), 1u);
  EXPECT_EQ(Object("Net")->GetComponent<Catcher>()->caught[0], "Ball");
}

}  // namespace
