// The cost of a frame with the computer's shop open on its largest category: the game's
// frame with the recording backend, and the whole window's frame at 1280x720 drawn on SDL's
// software renderer (the room behind, the carousel over it).
#include <functional>

#include <benchmark/benchmark.h>

#include "DrawnRoom.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopScreen.h"
#include "game/life/Player.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;

// The category with the most entries.
int LargestCategory(const quillow::PC& pc) {
  size_t best = 0;
  for (size_t g = 1; g < pc.item.size(); ++g)
    if (pc.item[g].item.size() > pc.item[best].item.size()) best = g;
  return int(best);
}

// Seats the character at the computer and opens the shop on the largest category.
void OpenLargestCategory(GameHarness& h, const std::function<void()>& frame) {
  quillow::Cont* c = h.cont();
  c->OpenShop(LargestCategory(*c->pc) + 1);
  for (int i = 0; i < 2000 && !(quillow::GUIManager::use()->shop && c->player->cAction == 2); ++i) frame();
  for (int i = 0; i < 60; ++i) frame();
}

void BM_FrameWithShopOnLargestCategory(benchmark::State& state) {
  auto h = GameHarness::Returning();
  OpenLargestCategory(*h, [&] { h->Frames(1); });
  for (auto _ : state) h->Frames(1);
  state.counters["calls"] = double(h->gui().calls().size());
  state.counters["tiles"] = double(h->cont()->pc->shopScreen->Tiles().size());
  state.counters["open"] = quillow::GUIManager::use()->shop ? 1 : 0;
}
BENCHMARK(BM_FrameWithShopOnLargestCategory)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrameWithShopOpen(benchmark::State& state) {
  bench::SoftwareScreen screen;
  auto h = GameHarness::Returning();
  screen.Show(*h);
  auto frame = [&] { screen.Frame(); };
  OpenLargestCategory(*h, frame);
  for (auto _ : state) frame();
  state.counters["open"] = quillow::GUIManager::use()->shop ? 1 : 0;
  state.counters["category"] = double(h->cont()->pc->shopScreen->openMainItem);
}
BENCHMARK(BM_DrawnFrameWithShopOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
