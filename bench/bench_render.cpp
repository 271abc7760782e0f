// The cost of a drawn frame at 1280x720 on SDL's software renderer: the room painted by the
// room renderer, the interface by the SDL backend, into a plain surface (no display needed).
#include <benchmark/benchmark.h>

#include "DrawnRoom.h"
#include "engine/Camera.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;

// A room as a returning player sees it, drawn by the desktop program's painters.
class DrawnRoom {
 public:
  DrawnRoom() : game_(GameHarness::Returning()) { screen_.Show(*game_); }
  void Frame() { screen_.Frame(); }
  GameHarness& game() { return *game_; }

 private:
  bench::SoftwareScreen screen_;
  std::unique_ptr<GameHarness> game_;
};

using bench::KeepWalking;

void BM_FrameWalkingWithMenuOpen(benchmark::State& state) {
  DrawnRoom room;
  quillow::GUIManager::use()->OpenMenu();
  for (int i = 0; i < 60; ++i) room.Frame();
  int frame = 0;
  for (auto _ : state) {
    KeepWalking(frame++);
    room.Frame();
  }
}
BENCHMARK(BM_FrameWalkingWithMenuOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A swipe across the room: the camera moves every frame, so nothing of the last frame stays.
void BM_FrameWhileScrolling(benchmark::State& state) {
  DrawnRoom room;
  for (int i = 0; i < 60; ++i) room.Frame();
  engine::Camera* camera = engine::Camera::main();
  int frame = 0;
  for (auto _ : state) {
    KeepWalking(frame);
    if (camera) {
      glm::vec3 p = camera->transform().position();
      p.x = -3.5f + 7.0f * float(frame % 120) / 120.0f;
      camera->transform().SetPosition(p);
    }
    ++frame;
    room.Frame();
  }
}
BENCHMARK(BM_FrameWhileScrolling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
