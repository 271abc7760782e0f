#include <gtest/gtest.h>

#include "game/ui/MenuPlacement.h"

namespace {

using engine::Rect;
using quillow::KeepOnScreen;
using quillow::SideThatFits;

TEST(MenuPlacement, AWindowIsMovedTheLeastToLieInsideTheScreen) {
  struct Case {
    Rect in, out;
  };
  for (Case c : {Case{{10, 10, 100, 50}, {10, 10, 100, 50}},       // inside: stays
                 Case{{1250, 10, 100, 50}, {1180, 10, 100, 50}},   // past the right edge
                 Case{{-30, 700, 100, 50}, {0, 670, 100, 50}},     // past the left and the bottom
                 Case{{50, -20, 100, 50}, {50, 0, 100, 50}},       // above the top
                 Case{{500, 100, 2000, 900}, {0, 0, 2000, 900}}})  // larger: its corner on the screen
    EXPECT_EQ(KeepOnScreen(c.in, 1280, 720), c.out) << c.in.x << "," << c.in.y;
}

TEST(MenuPlacement, SideListsOpenWhereTheyFit) {
  const float g = 90, width = 1.65f * g, step = 2 * g;
  // The desk's menu at the right: its list would leave the window, so it opens to the left.
  EXPECT_EQ(SideThatFits(1000, width, step, 1, 1, 1280), -1);
  EXPECT_EQ(SideThatFits(100, width, step, 1, 1, 1280), 1) << "room on the preferred side";
  EXPECT_EQ(SideThatFits(100, width, step, 1, -1, 1280), 1) << "no room on the left";
  EXPECT_EQ(SideThatFits(900, width, step, 2, 1, 1280), -1) << "two lists need twice the room";
  EXPECT_EQ(SideThatFits(200, width, step, 2, 1, 500), 1) << "no room anywhere: the pose's side";
  EXPECT_EQ(SideThatFits(1200, width, step, 0, 1, 1280), 1) << "no list open";
}

}  // namespace
