/*
 * Checks the vector and colour helpers on plain values, then the timer and coroutine-restart
 * helpers inside a running engine. The timer tests share a fixture that builds an engine over a
 * temporary asset directory, loads its single scene and creates the host for the routines. The
 * tests drive time by hand through the delta given to Frame, so the expected progress lists follow
 * from those deltas and the timer's length. The callbacks record what they receive in vectors,
 * which the tests compare afterwards.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/presentation/ExtensionMethods.h"

namespace {

namespace fs = std::filesystem;
namespace ext = quillow::ExtensionMethods;

TEST(ExtensionMethods, ChangeOneComponentAndLeaveTheRest) {
  const glm::vec3 v{1, 2, 3};
  EXPECT_EQ(ext::SetX(v, 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(ext::SetY(v, 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(ext::SetZ(v, 9), glm::vec3(1, 2, 9));
  EXPECT_EQ(ext::PlusX(v, 0.5f), glm::vec3(1.5f, 2, 3));
  EXPECT_EQ(ext::PlusZ(v, -1), glm::vec3(1, 2, 2));
  const glm::vec2 w{1, 2};
  EXPECT_EQ(ext::SetX(w, 7), glm::vec2(7, 2));
  EXPECT_EQ(ext::SetY(w, 7), glm::vec2(1, 7));
  EXPECT_EQ(ext::PlusX(w, 2), glm::vec2(3, 2));
  EXPECT_EQ(ext::PlusY(w, 2), glm::vec2(1, 4));
  EXPECT_EQ(ext::SetAlpha(engine::Color{0.1f, 0.2f, 0.3f, 1}, 0.25f), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

struct Host : engine::Component {};

// An engine with one empty scene and a component to host the routines.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep directories apart when several test processes run at
    // once, so one TearDown does not remove another test's files.
    dir_ = fs::temp_directory_path() / ("quillow-ext-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes/build.json") << R"({"scenes": ["Only"]})";
    std::ofstream(dir_ / "scenes/Only.json") << R"({"objects": []})";
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.assetsDir = dir_.string();
    engine_ = std::make_unique<engine::Engine>(config, engine::SettingsStore::Open(":memory:"),
                                               std::make_unique<engine::CredentialStore>((dir_ / "cred").string()));
    engine_->scenes().LoadScene(0);
    engine_->Frame(0.0f);
    host = engine_->scenes().activeScene()->CreateObject("host")->AddComponent<Host>();
  }
  void TearDown() override {
    // The engine goes first, while its files still exist. From here on host points to nothing
    // usable.
    engine_.reset();
    engine::Log::SetEcho(true);
    fs::remove_all(dir_);
  }
  // Starts the timer inside a frame of `dt`, as game code does from its callbacks.
  void FrameThenStart(float dt, float time) {
    // The frame must come first: the timer takes its first step on starting, with this frame's
    // delta. With dt 0.3 and time 1, progress holds 0.3 before the next Frame.
    engine_->Frame(dt);
    ext::StartTimer(
        host, [this](float t) { progress.push_back(t); }, time, [this] { ended = progress.size(); });
  }

  std::unique_ptr<engine::Engine> engine_;
  Host* host = nullptr;
  std::vector<float> progress;
  size_t ended = 0;  // how many steps had run when onEnd came; 0 = not yet

 private:
  fs::path dir_;
};

TEST_F(TimerTest, ProgressReachesExactlyOneAndTheEndComesAFrameLater) {
  FrameThenStart(0.3f, 1.0f);
  EXPECT_EQ(progress, (std::vector<float>{0.3f})) << "the first step runs in the starting frame";
  engine_->Frame(0.3f);
  engine_->Frame(0.3f);
  engine_->Frame(0.3f);
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  EXPECT_EQ(progress[3], 1.0f) << "the last step lands on 1, not on 1.2";
  // ended stores the number of steps at the moment of the end callback. It is still 0 after the
  // step that reached 1, and the next frame sets it to 4 without adding a step.
  EXPECT_EQ(ended, 0u);
  engine_->Frame(0.3f);
  EXPECT_EQ(ended, 4u);
  EXPECT_EQ(progress.size(), 4u);
  EXPECT_EQ(engine_->routines().count(), 0u);
}

TEST_F(TimerTest, ATimeOfZeroReachesOneAtOnce) {
  // Delta and time are both zero, so a plain division would be 0/0; the single step has to report
  // 1.
  FrameThenStart(0.0f, 0.0f);
  EXPECT_EQ(progress, (std::vector<float>{1.0f}));
  EXPECT_EQ(ended, 0u);
  engine_->Frame(0.0f);
  EXPECT_EQ(ended, 1u);
}

TEST_F(TimerTest, FramesOfNoTimeMakeNoProgress) {
  FrameThenStart(0.0f, 0.5f);
  engine_->Frame(0.0f);
  engine_->Frame(0.25f);
  engine_->Frame(0.25f);
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f}));
}

TEST_F(TimerTest, RestartingStopsTheRunningRoutine) {
  engine::RoutineId handle;
  std::vector<float> first, second;
  engine_->Frame(0.25f);
  ext::StartTimer(host, handle, [&](float t) { first.push_back(t); });
  // The restart overwrites handle with the new routine's id, so the old id is copied first.
  engine::RoutineId firstId = handle;
  engine_->Frame(0.25f);
  ext::StartTimer(host, handle, [&](float t) { second.push_back(t); });
  EXPECT_NE(handle, firstId);
  EXPECT_FALSE(engine_->routines().IsRunning(firstId));
  for (int i = 0; i < 5; ++i) engine_->Frame(0.25f);
  // The first timer steps once on starting and once in the next frame, then gets none of the later
  // frames. No time is passed, and four steps of 0.25 reach 1, so the default length is one
  // second.
  EXPECT_EQ(first, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(second, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(TimerTest, RestartCoroutineStartsAfreshWhenNothingRuns) {
  engine::RoutineId handle;
  int runs = 0;
  // The counter is a reference parameter, not a capture: a coroutine lambda's captures live in the
  // closure, while its parameters are kept in the coroutine frame.
  auto once = [](int& n) -> engine::Routine {
    ++n;
    co_return;
  };
  ext::RestartCoroutine(host, handle, once(runs));
  EXPECT_FALSE(engine_->routines().IsRunning(handle));
  ext::RestartCoroutine(host, handle, once(runs));
  EXPECT_EQ(runs, 2);
}

}  // namespace
