/*
 * Checks when coroutines started on a component run, wait, resume and end. Each test starts
 * routines on a host object in the active scene, steps frames by hand, and looks at a trace, a
 * flag or a counter between steps. A routine runs inside the start call up to its first wait;
 * after that only stepping the engine moves it on. Several tests also check the engine's routine
 * count, so that ended routines do not linger.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

using engine::Routine;

// Has no behaviour of its own; it only gives the routines a component to belong to.
struct RoutineHost : engine::Component {};

class RoutineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    MakeEngine();
    engine_->scenes().LoadScene(0);
    engine_->Frame(0.0f);
    object = engine_->scenes().activeScene()->CreateObject("host");
    host = object->AddComponent<RoutineHost>();
  }
  void Step(int n = 1, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

  engine::GameObject* object = nullptr;
  RoutineHost* host = nullptr;
  std::vector<std::string> trace;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOnceAFrame) {
  // The lambda is a temporary that is gone after this statement while the routine lives on. So it
  // captures nothing and takes what it needs as parameters, which are kept in the coroutine frame.
  // The other routines here follow the same rule.
  host->StartCoroutine([](std::vector<std::string>& t) -> Routine {
    t.push_back("a");
    co_await engine::NextFrame();
    t.push_back("b");
    co_await engine::NextFrame();
    t.push_back("c");
  }(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(engine_->routines().count(), 0u);
}

TEST_F(RoutineTest, SecondsAreFrameTime) {
  bool done = false;
  host->StartCoroutine([](bool& d) -> Routine {
    co_await engine::Seconds(1.0f);
    d = true;
  }(done));
  // Nine steps make 0.9 s, short of the wait. Two more make 1.1 s, which leaves room for rounding
  // in the sum of 0.1f steps.
  Step(9, 0.1f);
  EXPECT_FALSE(done);
  Step(2, 0.1f);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideAndResumesTheCaller) {
  auto child = [](std::vector<std::string>& t) -> Routine {
    t.push_back("child start");
    co_await engine::NextFrame();
    t.push_back("child end");
  };
  host->StartCoroutine([](std::vector<std::string>& t, auto makeChild) -> Routine {
    t.push_back("parent start");
    co_await makeChild(t);
    t.push_back("parent end");
  }(trace, child));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
  Step();
  // The parent goes on in the very frame the child ends, with no extra frame between them.
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, EndOfFrameComesAfterTheInterfaceOfTheSameFrame) {
  struct Drawer : engine::Component {
    std::vector<std::string>* t = nullptr;
    void OnGUI() override { t->push_back("gui"); }
  };
  auto* d = object->AddComponent<Drawer>();
  d->t = &trace;
  Step();  // Drawer starts
  // The step above may already have drawn once; without this the trace could hold an extra "gui".
  trace.clear();
  host->StartCoroutine([](std::vector<std::string>& t) -> Routine {
    co_await engine::EndOfFrame();
    t.push_back("end of frame");
  }(trace));
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"gui", "end of frame"}));
}

TEST_F(RoutineTest, WaitsForAnOperation) {
  auto op = std::make_shared<engine::AsyncOperation>();
  bool done = false;
  host->StartCoroutine([](engine::AsyncOperationPtr o, bool& d) -> Routine {
    co_await o;
    d = true;
  }(op, done));
  Step(3);
  EXPECT_FALSE(done);
  // Completion is seen by the waiting routine by the end of the next frame, so a step follows
  // before the flag is checked.
  op->Complete();
  Step();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsWithItsHostAndWhenTheObjectIsSwitchedOff) {
  int ticks = 0;
  auto counter = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await engine::NextFrame();
    }
  };
  host->StartCoroutine(counter(ticks));
  Step(2);
  // One tick came at the start and one from each of the two steps.
  EXPECT_EQ(ticks, 3);
  object->SetActive(false);
  Step(2);
  EXPECT_EQ(ticks, 3);
  object->SetActive(true);
  host->StartCoroutine(counter(ticks));
  engine::GameObject::Destroy(object);
  Step(2);
  // The new routine ticked once when started, and destroying its host kept it from ticking in the
  // steps that follow.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(engine_->routines().count(), 0u);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAsUnhandledAndOnlyThatRoutineEnds) {
  int other = 0;
  host->StartCoroutine([](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await engine::NextFrame();
    }
  }(other));
  host->StartCoroutine([]() -> Routine {
    co_await engine::NextFrame();
    throw std::runtime_error("the pillow fell");
  }());
  Step(3);
  EXPECT_EQ(CountLogs("the pillow fell", true), 1);
  // One run at the start and three steps make 4, so the throwing routine did not hold up its
  // neighbour.
  EXPECT_EQ(other, 4);
  EXPECT_EQ(engine_->routines().count(), 1u);
}

TEST_F(RoutineTest, WaitForRoutineStartedElsewhere) {
  auto id = host->StartCoroutine([]() -> Routine { co_await engine::Seconds(0.25f); }());
  bool done = false;
  host->StartCoroutine([](engine::RoutineId waitFor, bool& d) -> Routine {
    co_await engine::WaitForRoutine{waitFor};
    d = true;
  }(id, done));
  // After 0.2 s the 0.25 s wait is still open. It ends in the third step, and the two steps after
  // that leave slack for the waiting routine to be resumed.
  Step(2, 0.1f);
  EXPECT_FALSE(done);
  Step(3, 0.1f);
  EXPECT_TRUE(done);
}

}  // namespace
