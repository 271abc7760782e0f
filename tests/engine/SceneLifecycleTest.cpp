/*
 * Loads small JSON scenes into an engine and checks which component callbacks come and in what
 * order, and how messages, exceptions, pausing and unknown names are handled. The fixture
 * registers the test components, writes the scene files and makes the engine; a test then loads a
 * scene and steps frames by hand. Tracer components append to one global trace, and the tests of
 * order compare it whole, so a missing, extra or misplaced callback fails. The trace outlives a
 * test, so SetUp empties it.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

std::vector<std::string> g_trace;

// Writes every callback it gets, named by the "id" field of the scene file.
struct Tracer : engine::Component {
  // Set by Configure, so an expected "bed.Awake" also proves that Configure runs before Awake;
  // otherwise the entry would be ".Awake" with no name.
  std::string id;
  void Configure(const nlohmann::json& f) override { id = f.value("id", std::string("?")); }
  void Awake() override { g_trace.push_back(id + ".Awake"); }
  void OnEnable() override { g_trace.push_back(id + ".OnEnable"); }
  void Start() override { g_trace.push_back(id + ".Start"); }
  void Update() override { g_trace.push_back(id + ".Update"); }
  void OnDisable() override { g_trace.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_trace.push_back(id + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { g_trace.push_back(id + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { g_trace.push_back(id + ".Quit"); }
};

struct Thrower : engine::Component {
  void Update() override { throw std::runtime_error("broken lamp"); }
};

struct Receiver : engine::Component {
  std::vector<int> got;
  void Awake() override {
    OnMessage("SetLamp", [this](const engine::MessageArg& a) { got.push_back(a.AsInt()); });
  }
};

struct Table : engine::Component {
  nlohmann::json fields;
  void Configure(const nlohmann::json& f) override { fields = f; }
};

class SceneLifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_trace.clear();
    engine::ComponentRegistry::Register<Tracer>("Tracer");
    engine::ComponentRegistry::Register<Thrower>("Thrower");
    engine::ComponentRegistry::Register<Receiver>("Receiver");
    engine::ComponentRegistry::Register<Table>("Table");
    // Bed and Lamp are the only traced objects here. One starts active and the other inactive
    // under the same parent, so one scene shows both cases.
    WriteFile("scenes/First.json", R"({"objects": [
      {"name": "Room", "children": [
        {"name": "Bed", "tag": "Click", "components": [{"type": "Tracer", "fields": {"id": "bed"}}, {"type": "Receiver"}]},
        {"name": "Lamp", "active": false, "components": [{"type": "Tracer", "fields": {"id": "lamp"}}]}
      ]},
      {"name": "Rates", "components": [{"type": "Table", "fields": {"rates": {"$include": "content/rates.json"}}}]}
    ]})");
    WriteFile("content/rates.json", R"([1.0, 1.2, 0.8])");
    WriteFile("scenes/Second.json",
              R"({"objects": [{"name": "Other", "components": [{"type": "Tracer", "fields": {"id": "other"}}]}]})");
    MakeEngine();
  }
  // The one frame after LoadScene takes the scene's active objects from Awake through their first
  // Update. Tests that count updates must allow for it or clear the trace.
  void Load(int index) {
    engine_->scenes().LoadScene(index);
    engine_->Frame(0.02f);
  }
};

TEST_F(SceneLifecycleTest, CallbacksComeInOrderAndInactiveObjectsWaitToWake) {
  Load(0);
  engine_->Frame(0.02f);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"bed.Awake", "bed.OnEnable", "bed.Start", "bed.Update", "bed.Update"}));
  g_trace.clear();
  // No frame runs before the check below, so Awake and OnEnable must happen inside SetActive
  // itself, while Start must not have come yet.
  engine::GameObject::FindByPath("Room/Lamp")->SetActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"lamp.Awake", "lamp.OnEnable"}));
}

TEST_F(SceneLifecycleTest, LoadingASceneDestroysTheOldOneButKeepsKeptObjects) {
  Load(0);
  // Runner has no Tracer and adds nothing to the trace. Its pointer is held to show that the same
  // object, not a copy, is found after the load.
  engine::GameObject* kept = engine_->scenes().activeScene()->CreateObject("Runner");
  engine::GameObject::DontDestroyOnLoad(kept);
  g_trace.clear();
  Load(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"bed.OnDisable", "bed.OnDestroy", "other.Awake", "other.OnEnable",
                                               "other.Start", "other.Update"}))
      << "the lamp never woke, so it is not told it goes";
  EXPECT_EQ(engine_->scenes().activeScene()->name(), "Second");
  EXPECT_EQ(engine::GameObject::Find("Runner"), kept);
  EXPECT_EQ(engine::GameObject::Find("Bed"), nullptr);
}

TEST_F(SceneLifecycleTest, FindsByNameAndPathAndSkipsInactiveObjects) {
  Load(0);
  EXPECT_NE(engine::GameObject::Find("Bed"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Room/Bed"), engine::GameObject::Find("Bed"));
  EXPECT_EQ(engine::GameObject::Find("Bed")->tag, "Click");
  EXPECT_EQ(engine::GameObject::Find("Lamp"), nullptr);
  EXPECT_NE(engine::GameObject::FindByPath("Room/Lamp"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Room/Nothing"), nullptr);
}

TEST_F(SceneLifecycleTest, IncludedContentReachesTheComponent) {
  Load(0);
  auto* table = engine::GameObject::Find("Rates")->GetComponent<Table>();
  // The $include object is replaced by the parsed file before Configure gets the fields, so the
  // component sees a plain array.
  EXPECT_EQ(table->fields["rates"], nlohmann::json::parse("[1.0, 1.2, 0.8]"));
}

TEST_F(SceneLifecycleTest, MessagesReachEveryHandlerAndAnUnhandledOneIsAnError) {
  Load(0);
  engine::GameObject* bed = engine::GameObject::Find("Bed");
  bed->SendMessage("SetLamp", 3);
  // No frame has run since SendMessage, so the handler must be called within it.
  EXPECT_EQ(bed->GetComponent<Receiver>()->got, (std::vector<int>{3}));
  EXPECT_EQ(CountLogs("SetLamp"), 0);
  bed->SendMessage("Teleport", 1);
  EXPECT_EQ(CountLogs("SendMessage Teleport has no receiver"), 1);
}

TEST_F(SceneLifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  Load(0);
  engine::GameObject::Find("Bed")->AddComponent<Thrower>();
  g_trace.clear();
  engine_->Frame(0.02f);
  engine_->Frame(0.02f);
  // Two frames give two log entries: a component that threw is called again in the next frame, and
  // the Tracer on the same object still gets both updates.
  EXPECT_EQ(CountLogs("broken lamp", true), 2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "bed.Update"), 2);
}

TEST_F(SceneLifecycleTest, PauseResumeAndQuitReachTheComponents) {
  Load(0);
  g_trace.clear();
  engine_->Pause(true);
  engine_->Pause(false);
  engine_->Shutdown();
  // Quit comes before the teardown, while the component is still enabled.
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"bed.Pause", "bed.Resume", "bed.Quit", "bed.OnDisable", "bed.OnDestroy"}));
  EXPECT_TRUE(engine_->shutDown());
}

TEST_F(SceneLifecycleTest, BackgroundLoadCompletesOnALaterFrame) {
  auto op = engine_->scenes().LoadSceneAsync("Second");
  engine_->Frame(0.02f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine_->scenes().activeScene(), nullptr);
  engine_->Frame(0.02f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine_->scenes().activeScene()->name(), "Second");
  // The clock starts anew when the load completes, so neither of the 0.02 second frames counts.
  EXPECT_FLOAT_EQ(engine_->timeSinceLevelLoad(), 0.0f);
}

TEST_F(SceneLifecycleTest, UnknownScenesAndComponentsAreErrorsNotCrashes) {
  engine_->scenes().LoadScene("Nowhere");
  // Replaces the file from SetUp although the engine already exists; this works because the scene
  // file is read when the scene is loaded.
  WriteFile("scenes/First.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
  Load(0);
  EXPECT_EQ(CountLogs("Nowhere"), 1);
  EXPECT_EQ(CountLogs("unknown component \"NoSuchThing\""), 1);
  EXPECT_NE(engine::GameObject::Find("X"), nullptr);
}

}  // namespace
