// The frame-rate counter: a development build shows the measured rate at the bottom left; a
// release build keeps it off; a counter with no samples says so and stops.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/ui/fps.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::GameOptions;

TEST(FrameCounter, ADevelopmentBuildShowsTheAverageRateOfTheLastSamples) {
  auto h = GameHarness::Returning(GameOptions{.developmentBuild = true});
  quillow::fps* counter = quillow::fps::use();
  ASSERT_TRUE(counter && counter->enabled());
  h->Frames(int(counter->fpss.size()) * 2, 1.0f / 40);
  EXPECT_EQ(counter->cfps, 40);
  h->Frames(1, 1.0f / 40);
  EXPECT_TRUE(h->gui().HasText("FPS: 40"));
  // Slower frames bring the next rounds down.
  h->Frames(int(counter->fpss.size()) * 2, 1.0f / 25);
  EXPECT_EQ(counter->cfps, 25);
}

TEST(FrameCounter, AReleaseBuildKeepsItOff) {
  auto h = GameHarness::Returning();
  ASSERT_TRUE(quillow::fps::use());
  EXPECT_FALSE(quillow::fps::use()->enabled());
  h->Frames(60);
  EXPECT_FALSE(h->gui().HasText("FPS: "));
}

TEST(FrameCounter, WithoutSamplesItSaysSoAndStops) {
  auto h = GameHarness::Returning(GameOptions{.developmentBuild = true});
  quillow::fps* counter = quillow::fps::use();
  counter->SetEnabled(false);
  counter->fpss.clear();
  counter->SetEnabled(true);
  EXPECT_TRUE(h->Logged("FPS FAIL"));
  EXPECT_FALSE(counter->enabled());
}

}  // namespace
