// The random draw over a long event list: every event's counters, situation flags, money,
// time of life and hour are tested, then one is chosen by probability.
#include <benchmark/benchmark.h>

#include "game/controller/Cont.h"
#include "game/events/EventsCont.h"
#include "harness/GameHarness.h"

namespace {

void BM_RandomDrawOver200Events(benchmark::State& state) {
  auto h = harness::GameHarness::Returning();
  quillow::EventsCont* ev = quillow::EventsCont::use();
  if (!ev || ev->eventsBase.events.empty()) {
    state.SkipWithError("no event list");
    return;
  }
  // The content's events over and over, each with conditions on earlier events.
  auto& list = ev->eventsBase.events;
  const std::vector<quillow::MainEventWithConditions> content = list;
  list.clear();
  for (size_t i = 0; list.size() < 200; ++i) {
    quillow::MainEventWithConditions e = content[i % content.size()];
    e.previousEventCheck.push_back({float(i % 30), 9, 0});
    e.previousEventCheck.push_back({float((i + 7) % 30), 5, 2});
    e.probability = float(i % 4);
    list.push_back(std::move(e));
  }
  h->cont()->data.events->assign(list.size(), 0);
  for (auto _ : state) {
    size_t n = ev->DrawCandidates();
    int chosen = n > 0 ? ev->SelectCandidate() : -1;
    benchmark::DoNotOptimize(chosen);
  }
  state.counters["candidates"] = double(ev->candidates.size());
}
BENCHMARK(BM_RandomDrawOver200Events)->Unit(benchmark::kMicrosecond);

}  // namespace
