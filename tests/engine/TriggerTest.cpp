#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/Triggers.h"

namespace {

std::vector<std::string> g_heard;

// Writes "<own object> enter|exit <other object>"; the other collider is read inside the
// callback, so a dangling one shows up under a sanitizer.
struct Probe : engine::Component {
  void OnTriggerEnter(engine::Collider* other) override { Note("enter", other); }
  void OnTriggerExit(engine::Collider* other) override { Note("exit", other); }
  void Note(const char* what, engine::Collider* other) {
    g_heard.push_back(gameObject()->name + " " + what + " " + other->gameObject()->name);
  }
};

// Destroys its own object in Update once armed.
struct SelfDestruct : engine::Component {
  bool armed = false;
  void Update() override {
    if (armed) engine::GameObject::Destroy(gameObject());
  }
};

// A trap: whatever walks into it is destroyed (or switched off) from inside the callback.
struct Trap : engine::Component {
  bool destroy = true;
  void Configure(const nlohmann::json& f) override { destroy = f.value("destroy", destroy); }
  void OnTriggerEnter(engine::Collider* other) override {
    if (destroy)
      engine::GameObject::Destroy(other->gameObject());
    else
      other->gameObject()->SetActive(false);
  }
};

// A trigger cube of edge 2 at the origin; a walker and a ball far away; a seed that starts
// inside the zone; a thin bar turned by 45 degrees; two plain crates that overlap.
class TriggerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_heard.clear();
    engine::ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    engine::ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    engine::ComponentRegistry::Register<Probe>("Probe");
    engine::ComponentRegistry::Register<Trap>("Trap");
    engine::ComponentRegistry::Register<SelfDestruct>("SelfDestruct");
    WriteFile("scenes/First.json", R"({"objects": [
      {"name": "Zone", "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
                                      {"type": "Probe"}]},
      {"name": "Walker", "position": [5, 0, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}}, {"type": "Probe"}]},
      {"name": "Ball", "position": [0, 0, 8],
       "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "Probe"}, {"type": "SelfDestruct"}]},
      {"name": "Seed", "position": [20, 0, 0],
       "children": [{"name": "Inside", "position": [0.5, 0, 0],
                     "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}}, {"type": "Probe"}]}],
       "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}}, {"type": "Probe"}]},
      {"name": "Bar", "position": [40, 0, 0], "rotation": [0, 45, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [4, 0.2, 0.2], "isTrigger": true}}]},
      {"name": "CrateA", "position": [60, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Probe"}]},
      {"name": "CrateB", "position": [60.5, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Probe"}]}
    ]})");
    MakeEngine();
    engine_->scenes().LoadScene(0);
  }

  static engine::GameObject* At(const std::string& path) { return engine::GameObject::FindByPath(path); }
  static void Place(const std::string& path, glm::vec3 p) { At(path)->transform.localPosition = p; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(0.02f);
  }
  // What was heard since the last call.
  static std::vector<std::string> Heard() {
    std::vector<std::string> h;
    h.swap(g_heard);
    return h;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(TriggerTest, EnterOnceWhileInsideThenExitWhenGone) {
  Step();
  EXPECT_EQ(Heard(), (Lines{"Seed enter Inside", "Inside enter Seed"}))
      << "a collider that starts inside enters at once";
  Place("Walker", {0.5f, 0, 0});
  Step();
  EXPECT_EQ(Heard(), (Lines{"Zone enter Walker", "Walker enter Zone"}));
  Place("Walker", {-0.8f, 0.3f, 0});
  Step(5);
  EXPECT_TRUE(Heard().empty()) << "staying inside is no news";
  Place("Walker", {1.26f, 0, 0});  // its half edge 0.25 keeps it just clear of the zone's face at 1
  Step();
  EXPECT_EQ(Heard(), (Lines{"Zone exit Walker", "Walker exit Zone"}));
  Step(3);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(TriggerTest, PlainCollidersAndTwoTriggersOverlappingAreHeardOnce) {
  Step();
  for (const auto& line : Heard())
    EXPECT_EQ(line.find("Crate"), std::string::npos) << "two solid crates are no trigger";
  // The seed's trigger moved over the zone's: one pair, one Enter each.
  Place("Seed", {0.4f, 0, 0});
  Step();
  const Lines heard = Heard();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Zone enter Seed"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Seed enter Zone"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Zone enter Inside"), 1)
      << "the seed's child is inside the zone too";
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(TriggerTest, SwitchingOffInsideEndsThePairAtTheNextStep) {
  Step();  // the scene is built
  Place("Walker", {0, 0, 0});
  Step();
  Heard();
  // The collider alone: its object is still on, so both sides hear it.
  At("Walker")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Step();
  EXPECT_EQ(Heard(), (Lines{"Zone exit Walker", "Walker exit Zone"}));
  At("Walker")->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Heard(), (Lines{"Zone enter Walker", "Walker enter Zone"}));
  // The whole object: its own components are off and hear nothing; the zone hears.
  At("Walker")->SetActive(false);
  Step(2);
  EXPECT_EQ(Heard(), (Lines{"Zone exit Walker"}));
  At("Walker")->SetActive(true);
  Step();
  EXPECT_EQ(Heard(), (Lines{"Zone enter Walker", "Walker enter Zone"}));
  // The trigger's object switched off: the walker hears.
  At("Zone")->SetActive(false);
  Step();
  EXPECT_EQ(Heard(), (Lines{"Walker exit Zone"}));
  EXPECT_EQ(engine::Triggers::PairCount(), 1u) << "only the seed's own pair is left";
}

TEST_F(TriggerTest, DestroyingInsideSaysExitWhileTheColliderStillExists) {
  Step();  // the scene is built
  Place("Walker", {0, 0, 0});
  Place("Ball", {0.5f, 0.5f, 0});
  Step();
  Heard();
  // Destroyed between frames: heard at the next step, the walker's own probe being gone.
  engine::GameObject::Destroy(At("Walker"));
  Step(3);
  EXPECT_EQ(Heard(), (Lines{"Zone exit Walker"}));
  EXPECT_EQ(At("Walker"), nullptr);
  // Destroyed by its own Update: heard at the end of that frame, before it is deleted.
  At("Ball")->GetComponent<SelfDestruct>()->armed = true;
  Step();
  EXPECT_EQ(Heard(), (Lines{"Zone exit Ball"}));
  EXPECT_EQ(At("Ball"), nullptr);
  Step(2);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(engine::Triggers::PairCount(), 1u) << "only the seed's own pair is left";
}

// Callbacks that change the world in the middle of a step: two walkers enter a trap in the
// same frame and each is removed by the callback of its own Enter.
TEST_F(TriggerTest, ATrapThatRemovesWhatEntersLeavesNoStalePairs) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroy" : "switch off");
    engine_.reset();
    WriteFile("scenes/First.json", nlohmann::json::parse(R"({"objects": [
      {"name": "Trap", "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
                                      {"type": "Trap", "fields": {"destroy": )" +
                                                         std::string(destroy ? "true" : "false") + R"(}},
                                      {"type": "Probe"}]},
      {"name": "A", "position": [0.2, 0, 0], "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}, {"type": "Probe"}]},
      {"name": "B", "position": [-0.2, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}}, {"type": "Probe"}]}
    ]})")
                                       .dump());
    MakeEngine();
    engine_->scenes().LoadScene(0);
    g_heard.clear();
    Step(3);
    Lines heard = Heard();
    // Each walker is heard entering and leaving by the trap, in that order; their own
    // probes were already switched off or destroyed when their turn came.
    for (const char* who : {"A", "B"}) {
      auto in = std::find(heard.begin(), heard.end(), std::string("Trap enter ") + who);
      auto out = std::find(heard.begin(), heard.end(), std::string("Trap exit ") + who);
      EXPECT_NE(in, heard.end()) << who;
      EXPECT_NE(out, heard.end()) << who;
      EXPECT_LT(in, out) << who;
    }
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(engine::Triggers::PairCount(), 0u);
  }
}

// Overlap of world volumes: turned, scaled and round shapes against the probe's box or ball.
struct OverlapCase {
  const char* name;
  const char* shape;   // the moving probe: "box" 0.2 cube or "ball" radius 0.1
  glm::vec3 at;        // relative to the bar (turned 45 degrees) or to the zone cube
  const char* target;  // "Bar" or "Zone"
  bool overlaps;
};

class TriggerOverlap : public TriggerTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TriggerOverlap, FollowsTheShapeNotItsBoundingBox) {
  const OverlapCase& c = GetParam();
  Step();
  engine::GameObject* target = At(c.target);
  engine::GameObject* probe = std::string(c.shape) == "box" ? At("Walker") : At("Ball");
  if (std::string(c.shape) == "box")
    probe->GetComponent<engine::BoxCollider>()->size = glm::vec3(0.2f);
  else
    probe->GetComponent<engine::SphereCollider>()->radius = 0.1f;
  probe->transform.localPosition = target->transform.localPosition + c.at;
  EXPECT_EQ(
      engine::CollidersOverlap(*target->GetComponent<engine::Collider>(), *probe->GetComponent<engine::Collider>()),
      c.overlaps);
  // The step agrees with the test of the shapes.
  Heard();
  Step();
  const Lines heard = Heard();
  const bool entered = std::find(heard.begin(), heard.end(), probe->name + " enter " + c.target) != heard.end();
  EXPECT_EQ(entered, c.overlaps);
}

// The bar runs along (1, 0, -1) / sqrt 2 with half length 2 and half thickness 0.1.
INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerOverlap,
    ::testing::Values(OverlapCase{"boxOnTheTurnedBar", "box", {1.2f, 0, -1.2f}, "Bar", true},
                      OverlapCase{"boxWhereTheBarWouldBeUnturned", "box", {1.2f, 0, 0}, "Bar", false},
                      OverlapCase{"boxAtTheBarsEnd", "box", {1.5f, 0, -1.5f}, "Bar", true},
                      OverlapCase{"boxPastTheBarsEnd", "box", {1.6f, 0, -1.6f}, "Bar", false},
                      OverlapCase{"boxCornerReachingTheBarsSide", "box", {0.16f, 0, 0.16f}, "Bar", true},
                      OverlapCase{"boxCornerShortOfTheBarsSide", "box", {0.18f, 0, 0.18f}, "Bar", false},
                      OverlapCase{"ballOnTheTurnedBar", "ball", {-1, 0, 1}, "Bar", true},
                      OverlapCase{"ballWhereTheBarWouldBeUnturned", "ball", {-1, 0, 0}, "Bar", false},
                      OverlapCase{"ballInTheCubesCorner", "ball", {1.05f, 1.05f, 0}, "Zone", true},
                      OverlapCase{"ballOffTheCubesCorner", "ball", {1.08f, 1.08f, 0}, "Zone", false},
                      OverlapCase{"ballOnAFace", "ball", {0, 0, -1.09f}, "Zone", true},
                      OverlapCase{"boxOffAFace", "box", {0, 1.11f, 0}, "Zone", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerTest, AScaledSphereTriggerReachesAsFarAsItsLargestScale) {
  Step();
  engine::GameObject* ball = At("Ball");
  ball->GetComponent<engine::SphereCollider>()->isTrigger = true;
  ball->transform.localScale = {1, 3, 1};  // radius 1.5
  Place("Walker", {0, 1.6f, 8});           // its lower face at 1.35
  Heard();
  Step();
  EXPECT_EQ(Heard(), (Lines{"Walker enter Ball", "Ball enter Walker"}));
  ball->transform.localScale = {1, 1, 1};
  Step();
  EXPECT_EQ(Heard(), (Lines{"Walker exit Ball", "Ball exit Walker"}));
}

}  // namespace
