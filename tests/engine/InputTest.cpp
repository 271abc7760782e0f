/*
 * Checks how input events pushed between frames become the state that a component reads during one
 * frame. The fixture loads a scene with a probe component whose Update records what it sees. A
 * test pushes events into the engine's input state, steps a frame and compares the newest record,
 * so events must come before the step meant to show them. The last test drives an input state by
 * hand, without an engine.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"

namespace {

using engine::Input;

// What one frame's Update saw of the input.
struct Seen {
  bool held, down, up, back;
  std::string typed;
  glm::vec2 pointer;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << " down " << s.down << " up " << s.up << " back " << s.back << " typed '" << s.typed
            << "' at " << s.pointer.x << "," << s.pointer.y << "}";
}

struct InputProbe : engine::Component {
  std::vector<Seen> frames;
  std::vector<float> wheel;  // the notches each frame saw
  std::function<void()> duringUpdate;
  void Update() override {
    wheel.push_back(engine::Engine::Get().input().wheel());
    frames.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                      Input::BackKeyDown(), Input::inputString(), Input::mousePosition()});
    // The hook is emptied before it runs, so it fires in one frame only, and it runs after this
    // frame's record was taken.
    if (duringUpdate) std::exchange(duringUpdate, nullptr)();
  }
};

class InputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The type must be registered before the scene is loaded, since the scene file names it by
    // this string.
    engine::ComponentRegistry::Register<InputProbe>("InputProbe");
    WriteFile("scenes/First.json", R"({"objects": [{"name": "Probe", "components": [{"type": "InputProbe"}]}]})");
    MakeEngine();
    engine_->scenes().LoadScene(0);
    engine_->Frame(0.02f);
    probe_ = engine_->FindObjectOfType<InputProbe>();
    ASSERT_NE(probe_, nullptr);
    // The set-up frame may already have left records; clearing them lets a test compare the whole
    // list from its own first frame.
    probe_->frames.clear();
    probe_->wheel.clear();
  }
  Seen Frame() {
    engine_->Frame(0.02f);
    return probe_->frames.back();
  }
  engine::InputState& input() { return engine_->input(); }
  InputProbe* probe_ = nullptr;
};

TEST_F(InputTest, TheBackKeyIsDownForOneFrame) {
  input().PressBack();
  EXPECT_TRUE(Frame().back);
  EXPECT_FALSE(Frame().back);
}

TEST_F(InputTest, APressAndAReleaseSpreadOverFramesGiveEachEdgeOnce) {
  input().MovePointer({40, 30});
  input().PressPointer();
  // Fields read held, down, up, back, typed, pointer.
  EXPECT_EQ(Frame(), (Seen{true, true, false, false, "", {40, 30}}));
  input().MovePointer({45, 35});
  EXPECT_EQ(Frame(), (Seen{true, false, false, false, "", {45, 35}}));
  input().ReleasePointer();
  EXPECT_EQ(Frame(), (Seen{false, false, true, false, "", {45, 35}}));
  EXPECT_EQ(Frame(), (Seen{false, false, false, false, "", {45, 35}}));
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsBothEdgesInOne) {
  input().PressPointer();
  input().ReleasePointer();
  // The release came before the frame, so held is already false, yet both edges must still be
  // reported.
  EXPECT_EQ(Frame(), (Seen{false, true, true, false, "", {0, 0}}));
  EXPECT_EQ(Frame(), (Seen{false, false, false, false, "", {0, 0}}));
}

TEST_F(InputTest, WheelNotchesAddUpForTheNextFrameOnly) {
  input().TurnWheel(2);
  input().TurnWheel(-0.5f);
  Frame();
  Frame();
  input().TurnWheel(-3);
  Frame();
  // 2 - 0.5 gives 1.5 for the first frame, the second sees 0, and the third only its own -3.
  EXPECT_EQ(probe_->wheel, (std::vector<float>{1.5f, 0, -3}));
}

TEST_F(InputTest, TypedTextAndBackspacesLastOneFrame) {
  input().TypeText("ab");
  input().Backspace();
  input().TypeText("ё");
  // A backspace arrives as the character \b in typing order; the b before it is not removed, that
  // is left to the reader.
  EXPECT_EQ(Frame().typed, "ab\bё");
  EXPECT_EQ(Frame().typed, "");
}

TEST_F(InputTest, WhatComesInDuringAFrameWaitsForTheNext) {
  // The record is taken before this hook runs, so the second frame is the telling one: the input
  // must outlive the end of the frame it arrived in.
  probe_->duringUpdate = [this] {
    input().PressBack();
    input().TypeText("x");
  };
  Seen during = Frame();
  EXPECT_FALSE(during.back);
  Seen next = Frame();
  EXPECT_TRUE(next.back);
  EXPECT_EQ(next.typed, "x");
}

// A plain TEST makes no engine, so the static queries must fall back to false, a zero position and
// an empty string.
TEST(InputWithoutEngine, NothingIsPressed) {
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::BackKeyDown());
  EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
  EXPECT_EQ(Input::inputString(), "");
}

}  // namespace

namespace {

TEST(InputState, TheWheelAndTheKeysBelongToTheNextFrameOnly) {
  engine::InputState in;
  in.TurnWheel(1);
  in.TurnWheel(0.5f);
  in.PressKey(engine::Key::Down);
  in.PressKey(engine::Key::Enter);
  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.wheel(), 1.5f) << "turns before a frame add up";
  EXPECT_TRUE(in.keyDown(engine::Key::Down));
  EXPECT_TRUE(in.keyDown(engine::Key::Enter));
  EXPECT_FALSE(in.keyDown(engine::Key::Up));
  // Ending the frame and beginning another with nothing new must clear both the wheel sum and the
  // keys.
  in.EndFrame();
  in.BeginFrame();
  EXPECT_EQ(in.wheel(), 0);
  EXPECT_FALSE(in.keyDown(engine::Key::Down));
}

}  // namespace
