// A drawn frame of the fully furnished flat at 1280x720 on SDL's software renderer: brick
// wallpaper, the Persian carpet, the gaming chair, the chandelier, the cuckoo clock with its
// pendulum (hands turning every frame), the gold toilet and its glint, and the character
// walking to and fro in the suit; then the same with the digital clock, whose digits and
// colon change as the seconds go.
#include <map>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "DrawnRoom.h"
#include "harness/GameHarness.h"

namespace {

// Everything owned, with these choices (category -> cUse).
std::string FurnishedSave(int clock) {
  nlohmann::json shop = nlohmann::json::array();
  const std::map<int, int> uses{{5, 2}, {6, 2}, {8, 3}, {9, 3}, {10, 2}, {13, 1}, {15, clock}};
  for (int g = 0; g < 16; ++g) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) items.push_back({{"s", true}});
    shop.push_back({{"cUse", uses.count(g) ? uses.at(g) : 0}, {"items", items}});
  }
  return nlohmann::json{{"money", 1000}, {"states", {100000.0, 100000.0, 100000.0}}, {"lamp", true}, {"shop", shop}}
      .dump();
}

class FurnishedRoom {
 public:
  explicit FurnishedRoom(int clock) {
    harness::GameOptions options;
    options.now = "2026-12-15 21:30:00";
    game_ = std::make_unique<harness::GameHarness>(options);
    game_->Store("pl", FurnishedSave(clock));
    game_->StartGame();
    screen_.Show(*game_);
    for (int i = 0; i < 60; ++i) Frame();
  }
  void Frame() { screen_.Frame(); }

 private:
  bench::SoftwareScreen screen_;
  std::unique_ptr<harness::GameHarness> game_;
};

using bench::KeepWalking;

void BM_FurnishedFrame(benchmark::State& state) {
  FurnishedRoom room(int(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    KeepWalking(frame++);
    room.Frame();
  }
}
// 2: the cuckoo clock with hands; 1: the digital clock.
BENCHMARK(BM_FurnishedFrame)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
