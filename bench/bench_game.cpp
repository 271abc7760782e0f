// What the game costs on a phone: the save, reading it back at start, an idle frame of the
// room, and a start after a long absence.
#include <benchmark/benchmark.h>

#include "MemoryGame.h"
#include "engine/DateTime.h"
#include "game/controller/Cont.h"
#include "game/life/TimeCont.h"
#include "harness/GameHarness.h"

namespace {

// Every array and record of the game data filled, as after months of play.
void FillEverything(quillow::GameData& d) {
  d.aquaData = std::vector<double>(8, 1234.5);
  d.plantData = std::vector<double>(6, 4321.5);
  d.tasks = std::vector<quillow::DataTask>(3);
  for (auto& t : *d.tasks) t = {7, 3.5};
  for (auto& group : *d.shop)
    for (auto& item : *group.items) item = {true, false, 0.0};
  for (auto& pet : *d.a) {
    pet.s = true;
    pet.name = "Pet";
  }
  d.money = 123456;
  d.allTime = 5e6;
}

using Game = bench::MemoryGame;

void BM_Save(benchmark::State& state) {
  Game g;
  quillow::Cont* c = g.h.cont();
  FillEverything(c->data);
  c->Save();  // the stored text now has the same size as what is saved
  for (auto _ : state) {
    c->data.money += 1;
    c->Save();
  }
  state.counters["bytes"] = double(g.h.Setting("pl").size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_ReadAndRepairSave(benchmark::State& state) {
  Game g;
  quillow::Cont* c = g.h.cont();
  FillEverything(c->data);
  c->Save();
  quillow::GameData fresh = c->data;
  for (auto _ : state) {
    c->data = fresh;
    c->ReadSave();
    c->FitArrays();
    benchmark::DoNotOptimize(c->data.money);
  }
}
BENCHMARK(BM_ReadAndRepairSave)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
  Game g;
  for (auto _ : state) g.h.Frames(1);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// A start after `secondsAway`: the catch-up is arithmetic, so 14 days cost what 1 s costs.
void BM_StartAfter(benchmark::State& state) {
  Game g;
  FillEverything(g.h.cont()->data);
  const double away = double(state.range(0));
  for (auto _ : state) {
    g.h.Restart(away);
    benchmark::DoNotOptimize(g.h.clock()->diffInSeconds);
  }
}
BENCHMARK(BM_StartAfter)->Arg(1)->Arg(14 * 86400)->Unit(benchmark::kMicrosecond);

}  // namespace
