// A frame of the room as it mostly is: the character working at the desk, the needs panel
// beside it and one object's menu open.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

void BM_WorkingFrameWithPanelAndMenu(benchmark::State& state) {
  auto h = harness::GameHarness::Returning();
  quillow::Player& p = *h->cont()->player;
  h->cont()->data.l = 0;
  p.StartAction(2);
  for (int i = 0; i < 600 && p.cAction != 2; ++i) h->Frames(1);
  p.Work(true);
  if (!p.guiStat) p.ClickPlayer();
  if (auto* food = engine::GameObject::Find("Room/FoodPlace"))
    if (auto* menu = food->GetComponent<quillow::ClickObject>()) menu->ObjectAnswer();
  h->Frames(30);
  if (!p.work) state.SkipWithError("the character is not working");
  if (!h->gui().HasText(h->cont()->data.name)) state.SkipWithError("the needs panel is not drawn");
  if (!h->gui().HasButton(quillow::Localization::GetText(3306))) state.SkipWithError("the food menu is not open");
  for (auto _ : state) {
    h->Frames(1);
    // Keep the panel up: it hides itself five seconds after the last tap.
    if (!p.guiStat) p.ClickPlayer();
  }
  benchmark::DoNotOptimize(h->cont()->data.money);
}
BENCHMARK(BM_WorkingFrameWithPanelAndMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
