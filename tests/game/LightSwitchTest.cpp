// At night, in the dark room, the "turn on the light" button sends the character to the
// switch, which turns the room's light on; the dark that lets the character sleep ends.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "game/controller/Cont.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::Localization;

// A game left with the light off, opened in a winter night.
std::unique_ptr<GameHarness> DarkNight() {
  harness::GameOptions night;
  night.now = "2026-12-15 02:00:00";
  auto h = std::make_unique<GameHarness>(night);
  h->Store("pl", R"({"money":100,"states":[1000.0,1000.0,1000.0],"lamp":false})");
  h->StartGame();
  h->Frames(40);
  return h;
}

bool MainLightOn() {
  engine::GameObject* lamp = engine::GameObject::FindByPath("LightSwitches/Main");
  auto* light = lamp ? lamp->GetComponent<engine::Light>() : nullptr;
  return light && light->enabled();
}

TEST(LightSwitch, TheNightButtonTurnsTheRoomLightOn) {
  auto h = DarkNight();
  ASSERT_EQ(h->cont()->cTime, quillow::DayStat::Night);
  ASSERT_FALSE(h->cont()->data.lamp);
  EXPECT_FALSE(MainLightOn());
  EXPECT_TRUE(h->cont()->sleepStat);
  const std::string turnOn = Localization::GetText(176);
  ASSERT_TRUE(h->gui().Press(turnOn));
  h->Run(5);
  EXPECT_TRUE(h->cont()->data.lamp);
  EXPECT_TRUE(MainLightOn());
  EXPECT_FALSE(h->cont()->sleepStat) << "a lit room is not dark enough to sleep";
  EXPECT_FALSE(h->gui().HasButton(turnOn)) << "with the light on the button goes";
  EXPECT_FALSE(h->Logged("has no receiver"));
}

TEST(LightSwitch, TheLightStaysOnAfterARestart) {
  auto h = DarkNight();
  ASSERT_TRUE(h->gui().Press(Localization::GetText(176)));
  h->Run(5);
  ASSERT_TRUE(h->cont()->data.lamp);
  h->Restart(60);
  h->Frames(10);
  EXPECT_TRUE(h->cont()->data.lamp);
  EXPECT_TRUE(MainLightOn());
}

}  // namespace
