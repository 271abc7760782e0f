// A frame of the room with the aquarium and the plant standing in it (fish swimming, the
// reserves draining, their menus kept true), without drawing; and a start after an absence
// with both, which is arithmetic: 14 days cost what 1 s costs.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "game/controller/Cont.h"
#include "game/life/TimeCont.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;

std::string MemoryFolder() {
  if (std::filesystem::is_directory("/dev/shm")) {
    std::string pattern = "/dev/shm/quillow-bench-XXXXXX";
    if (mkdtemp(pattern.data())) return pattern;
  }
  return {};
}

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

struct Game {
  Game() : dir(MemoryFolder()), h([&] {
             GameOptions o;
             o.dataDir = dir;
             return o;
           }()) {
    h.StartGame();
    h.Frames(60);
    OwnHabitat(*h.cont());
    h.Frames(60);
  }
  ~Game() {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  std::string dir;
  GameHarness h;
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
