// The interface's cost per frame with the recording backend: the main menu open at its
// third level, and a text window with four answers.
#include <benchmark/benchmark.h>

#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;

std::unique_ptr<GameHarness> Room() { return GameHarness::Returning(); }

void BM_FrameWithMenuAtThirdLevel(benchmark::State& state) {
  auto h = Room();
  auto* gui = quillow::GUIManager::use();
  gui->OpenMenu();
  gui->submenu = 0;
  gui->submenu2 = 8;  // settings -> links
  h->Frames(40);
  for (auto _ : state) h->Frames(1);
  state.counters["calls"] = double(h->gui().calls().size());
}
BENCHMARK(BM_FrameWithMenuAtThirdLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTextWindowOfFourAnswers(benchmark::State& state) {
  auto h = Room();
  auto* gui = quillow::GUIManager::use();
  gui->SetText("A visitor", "Someone knocks at the door. Open it?");
  gui->SetOption(
      std::vector<quillow::ChildEvent>{gui->CreateButton("Open", 0, "", 0), gui->CreateButton("Wait", 0, "", 0),
                                       gui->CreateButton("Hide", 0, "", 0), gui->CreateButton("Shout", 0, "", 0)});
  gui->bigOptionButton = true;
  gui->windowSize = 7;
  h->Frames(40);
  for (auto _ : state) h->Frames(1);
  state.counters["calls"] = double(h->gui().calls().size());
}
BENCHMARK(BM_FrameWithTextWindowOfFourAnswers)->Unit(benchmark::kMicrosecond);

}  // namespace
