// The cost of a frame of a mini-game with a throw in flight: the paper falling against the
// fan's wind among the room's colliders, the hand and the referee. Headless (the game's
// whole frame and, apart, the physics step alone) and drawn at 1280x720 on SDL's software
// renderer.
#include <benchmark/benchmark.h>

#include "DrawnRoom.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "game/controller/Cont.h"
#include "game/minigames/GameCont.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;

using bench::kFrame, bench::kHeight, bench::kWidth;
constexpr int kBin = 0;

// The bin game under way, its rules closed, with a paper always in the air: a new throw as
// soon as the last one has ended (attempts are topped up so the run never ends).
class BinGame {
 public:
  explicit BinGame(GameHarness& h) : h_(h) {
    quillow::GameCont::use()->StartGames(kBin, true);
    h_.Frames(2);
    h_.cont()->CloseMessage();
    h_.Frames(20);
  }
  // One frame; a swipe is under way or starts when the next move is allowed.
  void Step(const std::function<void()>& frame) {
    auto& gc = *quillow::GameCont::use();
    auto& in = h_.engine().input();
    if (phase_ == 0 && gc.games[kBin].move) {
      gc.Save(kBin).a = 10;
      in.MovePointer({680, 700});
      in.PressPointer();
      phase_ = 1;
    } else if (phase_ == 1) {
      in.MovePointer({680, 480});
      in.ReleasePointer();
      phase_ = 0;
    }
    frame();
  }

 private:
  GameHarness& h_;
  int phase_ = 0;
};

std::unique_ptr<GameHarness> Room() {
  auto h = GameHarness::Returning();
  h->engine().screenWidth = kWidth;
  h->engine().screenHeight = kHeight;
  h->Frames(40);
  quillow::GUIManager::use()->ForceResetText();
  return h;
}

void BM_MiniGameFrameInFlight(benchmark::State& state) {
  auto h = Room();
  BinGame game(*h);
  for (auto _ : state) game.Step([&] { h->engine().Frame(kFrame); });
}
BENCHMARK(BM_MiniGameFrameInFlight)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A paper in the air, found among the bin game's objects once it has been thrown.
engine::GameObject* PaperInFlight(GameHarness& h, BinGame& game) {
  for (int i = 0; i < 120; ++i) {
    game.Step([&] { h.engine().Frame(kFrame); });
    for (auto& c : quillow::GameCont::use()->games[kBin].obj->children())
      if (c->tag == "MGObject" && c->transform.position().x < 2.0f) return c.get();
  }
  return nullptr;
}

// Times `step` with a paper in the air; the paper is put back after each step so it stays
// in the air.
template <class Step>
void TimePaperAloft(benchmark::State& state, Step step) {
  auto h = Room();
  BinGame game(*h);
  engine::GameObject* paper = PaperInFlight(*h, game);
  if (!paper) return state.SkipWithError("no paper in the air");
  auto* body = paper->GetComponent<engine::Rigidbody>();
  const glm::vec3 at = paper->transform.position(), v = body->velocity;
  for (auto _ : state) {
    step();
    paper->transform.SetPosition(at);
    body->velocity = v;
  }
}

// The physics of a frame alone: the paper moved against the room's colliders, then the
// trigger step of the whole room.
void BM_MiniGamePhysicsStep(benchmark::State& state) {
  TimePaperAloft(state, [] {
    engine::Physics::StepBodies(kFrame);
    engine::Physics::StepTriggers();
  });
}
BENCHMARK(BM_MiniGamePhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The paper's own part of it.
void BM_MiniGameBodiesStep(benchmark::State& state) {
  TimePaperAloft(state, [] { engine::Physics::StepBodies(kFrame); });
}
BENCHMARK(BM_MiniGameBodiesStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_MiniGameFrameDrawn(benchmark::State& state) {
  bench::SoftwareScreen screen;
  auto h = Room();
  screen.Show(*h);
  BinGame game(*h);
  auto frame = [&] { screen.Frame(); };
  for (int i = 0; i < 30; ++i) game.Step(frame);
  for (auto _ : state) game.Step(frame);
}
BENCHMARK(BM_MiniGameFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
