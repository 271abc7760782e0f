// A frame of the room with the aquarium and the plant standing in it (fish swimming, the
// reserves draining, their menus kept true), without drawing; and a start after an absence
// with both, which is arithmetic: 14 days cost what 1 s costs.
#include <benchmark/benchmark.h>

#include "MemoryGame.h"
#include "game/controller/Cont.h"
#include "game/life/TimeCont.h"
#include "harness/GameHarness.h"

namespace {

// The aquarium and the plant bought, standing in the room, half full and fertilised.
void OwnHabitat(quillow::Cont& c) {
  for (int group : {4, 12}) {
    auto& g = (*c.data.shop)[size_t(group)];
    if (g.items->empty()) g.items->emplace_back();
    (*g.items)[0].s = true;
    g.cUse = 0;
  }
  const double half = c.CurrentDiff().limit / 2;
  c.data.aquaData = std::vector<double>{half, half};
  c.data.plantData = std::vector<double>{half, 40000};
}

// The game with the aquarium and the plant, run for a second more.
struct Game : bench::MemoryGame {
  Game() {
    OwnHabitat(*h.cont());
    h.Frames(60);
  }
};

void BM_RoomFrameWithHabitat(benchmark::State& state) {
  Game g;
  for (auto _ : state) g.h.Frames(1);
}
BENCHMARK(BM_RoomFrameWithHabitat)->Unit(benchmark::kMicrosecond);

void BM_StartWithHabitatAfter(benchmark::State& state) {
  Game g;
  const double away = double(state.range(0));
  for (auto _ : state) {
    OwnHabitat(*g.h.cont());
    g.h.Restart(away);
    benchmark::DoNotOptimize(g.h.cont()->data.aquaData);
  }
}
BENCHMARK(BM_StartWithHabitatAfter)->Arg(1)->Arg(14 * 86400)->Unit(benchmark::kMicrosecond);

}  // namespace
