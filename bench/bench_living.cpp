// What the living things of the room cost a frame: four pets roaming beside the aquarium and
// the plant (the game's own frame, then the frame drawn at 1280x720 on SDL's software
// renderer), and a start after a long absence with all of them at home.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "DrawnRoom.h"
#include "SaveFixtures.h"
#include "game/controller/Cont.h"
#include "game/life/TimeCont.h"
#include "game/living/Aquarium.h"
#include "game/living/Plant.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;

constexpr const char* kNow = "2026-06-15 12:00:00";
constexpr double kLimit = 172800;
using bench::kFrame;

// A save with every living thing of the room at home and well fed.
json LivingRoom() {
  json save = {{"l", 0},
               {"money", 1000},
               {"states", {kLimit, kLimit, kLimit}},
               {"a", json::array()},
               {"aTimes", {kLimit, kLimit, kLimit, kLimit}}};
  const std::pair<const char*, int> pets[] = {{"Cat", 3}, {"Dog", 1}, {"Rare cat", 2}, {"Caracal", 2}};
  for (auto [name, looks] : pets) {
    json skins = json::array();
    for (int i = 0; i < looks; ++i) skins.push_back(i == 0);
    save["a"].push_back({{"name", name}, {"s", true}, {"h", false}, {"sp", 0}, {"skin", 0}, {"skins", skins}});
  }
  // The aquarium and the plant bought and standing in the room, half full.
  json shop = json::array();
  for (int g = 0; g < 17; ++g) shop.push_back({{"cUse", 0}, {"items", {{{"s", g == 4 || g == 12}}}}});
  save["shop"] = shop;
  save["aquaData"] = {kLimit / 2, kLimit / 2};
  save["plantData"] = {kLimit / 2, 40000.0};
  return save;
}

std::unique_ptr<GameHarness> StartLivingRoom() {
  auto h = fixtures::StartFromSave(LivingRoom(), 1, kNow);
  h->Frames(120);
  return h;
}

// The game's frame with four pets roaming, the fish swimming and the plant drinking, nothing drawn.
void BM_FrameWithFourPets(benchmark::State& state) {
  auto h = StartLivingRoom();
  if (!h->cont()->aquarium || !h->cont()->aquarium->InRoom() || !h->cont()->plant || !h->cont()->plant->InRoom())
    state.SkipWithError("the aquarium and the plant are not in the room");
  for (auto _ : state) h->Frames(1, kFrame);
}
BENCHMARK(BM_FrameWithFourPets)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same frame drawn at 1280x720 by the desktop program's painters.
void BM_DrawnFrameWithFourPets(benchmark::State& state) {
  bench::SoftwareScreen screen;
  auto h = StartLivingRoom();
  screen.Show(*h);
  auto frame = [&] { screen.Frame(); };
  for (int i = 0; i < 60; ++i) frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_DrawnFrameWithFourPets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A start after `secondsAway` with every pet at home: what they ate is one subtraction,
// so 14 days cost what 1 s costs.
void BM_StartWithPetsAfter(benchmark::State& state) {
  auto h = StartLivingRoom();
  const double away = double(state.range(0));
  for (auto _ : state) {
    h->Restart(away);
    benchmark::DoNotOptimize(h->clock()->diffInSeconds);
  }
}
BENCHMARK(BM_StartWithPetsAfter)->Arg(1)->Arg(14 * 86400)->Unit(benchmark::kMicrosecond);

}  // namespace
