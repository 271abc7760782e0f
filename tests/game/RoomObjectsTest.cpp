// The flat's working objects: the fuse box, the window and its curtain, the wall lamps, the
// doors, the swinging lamp and the lightning, played in the real room.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/room/AnimLamp.h"
#include "game/room/door.h"
#include "game/text/Localization.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::Localization;

// Each test starts its own game from a small JSON save and a fixed clock time, acts on the room,
// lets game time pass, then reads the save data, the scene objects and the log. Most actions take
// the player's path: a click message to an object, the walk, the open menu, then a press found by
// its localized text; others call an object directly to reach one effect. Objects are looked up by
// path in the one global engine, so a game must be running before the helpers are used. State
// changes are read a few frames or seconds after the action, because walks, curtains and doors
// take time.
constexpr const char* kDay = "2026-06-15 12:00:00";
constexpr const char* kRoomObjectsNight = "2026-12-15 02:00:00";

// The save has to be stored under "pl" before StartGame, since the start is what reads it. The 40
// frames let the room settle before a test touches it. The seed makes the random draws repeatable;
// the lightning tests pass their own.
std::unique_ptr<GameHarness> Game(const std::string& now, const std::string& save, uint32_t seed = 1) {
  harness::GameOptions options;
  options.now = now;
  options.seed = seed;
  auto h = std::make_unique<GameHarness>(options);
  h->Store("pl", save);
  h->StartGame();
  h->Frames(40);
  return h;
}

// Switched-off objects are found too, which lets tests read activeSelf as false. A missing path is
// recorded as a failure but does not stop the test, and null comes back to the caller.
engine::GameObject* Object(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

// False can mean a dark lamp, an object without a light or a path that leads nowhere, so only an
// expectation of true proves that the path is right.
bool RoomObjectsLightOn(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  auto* light = o ? o->GetComponent<engine::Light>() : nullptr;
  return light && light->enabled();
}

quillow::ClickObject* Menu(const std::string& path) {
  engine::GameObject* o = Object(path);
  return o ? o->GetComponent<quillow::ClickObject>() : nullptr;
}

// Taps the object, lets the character walk there and the menu open.
void OpenMenu(GameHarness& h, const std::string& path) {
  // The message stands in for the tap; the eight seconds that follow cover the walk and the
  // opening of the menu.
  Object(path)->SendMessage("Click", 0, false);
  h.Run(8);
  // A fatal assertion in a helper leaves only the helper: the calling test carries on with its
  // next line.
  ASSERT_TRUE(Menu(path)->MenuStat()) << path << " opened no menu";
}

std::string Help(int i) { return quillow::GUIManager::use()->helpText[size_t(i)]; }

// The match is exact in all four channels, so a lighter or half transparent green does not count.
bool Green(engine::Color c) { return c == engine::Color{0, 1, 0, 1}; }

// ---------------------------------------------------------------------------------------
// The fuse box

constexpr const char* kLampsOn = R"({"money":100,"states":[1000.0,1000.0,1000.0],"lamp":true,"lampStat":[true,true]})";

// One menu entry, text 4432, both cuts and restores the power. The main light goes on, off, on
// again, while lampStat goes from {true, true} to {false, false} and stays there, because the cut
// overwrites the saved wall lamps and restoring does not bring them back.
TEST(FuseBox, CuttingPutsOutTheLampsAndTheComputerAndRestoringLeavesTheWallLampsOff) {
  auto h = Game(kDay, kLampsOn);
  quillow::Cont* c = h->cont();
  EXPECT_TRUE(RoomObjectsLightOn("Room/WallLamps/Bed/Light"));
  EXPECT_TRUE(RoomObjectsLightOn("Room/WallLamps/Desk/Light"));
  // The character sits down at the computer and it starts.
  c->player->SetAction2(2);
  h->Run(10);
  // The computer must really be running here, or finding it stopped after the cut would prove
  // nothing.
  ASSERT_TRUE(c->pc->startPC);

  OpenMenu(*h, "Room/FuseBox");
  EXPECT_TRUE(Green(Menu("Room/FuseBox")->actions[0].textColor)) << "green while there is power";
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4432)));
  h->Frames(3);
  EXPECT_TRUE(c->data.lOff);
  EXPECT_EQ(*c->data.lampStat, (std::vector<bool>{false, false})) << "the saved wall lamps are off";
  EXPECT_FALSE(RoomObjectsLightOn("Room/WallLamps/Bed/Light"));
  EXPECT_FALSE(RoomObjectsLightOn("Room/WallLamps/Desk/Light"));
  EXPECT_FALSE(c->data.lamp);
  EXPECT_FALSE(RoomObjectsLightOn("LightSwitches/Main"));
  EXPECT_FALSE(c->pc->startPC) << "the computer shuts down";
  EXPECT_EQ(c->player->cAction2, 0) << "the character stops working";
  EXPECT_FALSE(Green(Menu("Room/FuseBox")->actions[0].textColor)) << "white while the power is cut";
  EXPECT_FALSE(Menu("Room/WallLamps/Bed")->actions[0].enabled) << "a lamp cannot be chosen without power";

  // The menu is opened afresh for the second press, which sends the same entry as the first and so
  // undoes the cut.
  OpenMenu(*h, "Room/FuseBox");
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4432)));
  h->Frames(3);
  EXPECT_FALSE(c->data.lOff);
  EXPECT_TRUE(c->data.lamp) << "the main light comes back with the power";
  EXPECT_TRUE(RoomObjectsLightOn("LightSwitches/Main"));
  EXPECT_EQ(*c->data.lampStat, (std::vector<bool>{false, false})) << "the wall lamps stay off";
  EXPECT_FALSE(RoomObjectsLightOn("Room/WallLamps/Bed/Light"));
  EXPECT_TRUE(Menu("Room/WallLamps/Bed")->actions[0].enabled);
  EXPECT_TRUE(Green(Menu("Room/FuseBox")->actions[0].textColor));
  // Back at the desk the computer starts again.
  c->player->SetAction2(2);
  // The cut set the character's action to 0, so the computer starts only after the character has
  // been seated again and given time.
  h->Run(10);
  EXPECT_TRUE(c->pc->startPC);
}

// The save begins with the power already cut. The press itself still succeeds, but it is answered
// with help text 426 and leaves both the saved state and the light as they were.
TEST(FuseBox, AWallLampCannotBeSwitchedOnDuringAPowerCut) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0],"lOff":true,"lampStat":[false,false]})");
  OpenMenu(*h, "Room/WallLamps/Bed");
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4434)));
  h->Frames(3);
  EXPECT_EQ(Help(1), Localization::GetText(426));
  EXPECT_FALSE((*h->cont()->data.lampStat)[0]);
  EXPECT_FALSE(RoomObjectsLightOn("Room/WallLamps/Bed/Light"));
}

// In lampStat index 0 is the lamp by the bed and index 1 the one by the desk, so switching on the
// desk lamp turns {false, false} into {false, true} and must not touch the other.
TEST(WallLamp, ItsSwitchTurnsItOnAndOffAndTheStateSurvivesARestart) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0],"lampStat":[false,false]})");
  OpenMenu(*h, "Room/WallLamps/Desk");
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4434)));
  h->Frames(3);
  EXPECT_EQ(*h->cont()->data.lampStat, (std::vector<bool>{false, true}));
  EXPECT_TRUE(RoomObjectsLightOn("Room/WallLamps/Desk/Light"));
  EXPECT_TRUE(Object("Room/WallLamps/Desk/Glow")->activeSelf());
  EXPECT_TRUE(Green(Menu("Room/WallLamps/Desk")->actions[0].textColor));
  EXPECT_FALSE(RoomObjectsLightOn("Room/WallLamps/Bed/Light"));
  h->Restart(60);
  h->Frames(10);
  // Lights are looked up again by path after the restart, so what is read belongs to the newly
  // started room and shows what the save brought back.
  EXPECT_TRUE(RoomObjectsLightOn("Room/WallLamps/Desk/Light"));
  EXPECT_FALSE(RoomObjectsLightOn("Room/WallLamps/Bed/Light"));
}

// ---------------------------------------------------------------------------------------
// The window

struct WindowCase {
  // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  const char* now;
  bool open;
  float sun;  // the sun's intensity once the curtain has settled (-1: the sun is off)
  engine::Color ambient;
};

class WindowByPhase : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowByPhase, TheCurtainAndTheDaylightFollowTheWindow) {
  const WindowCase& w = GetParam();
  auto h = Game(w.now, std::string(R"({"money":100,"states":[1000.0,1000.0,1000.0],"lamp":false,"windowOpen":)") +
                           (w.open ? "true" : "false") + "}");
  // At two widths a second the whole travel, from 1 to 0.15, takes 0.425 s, so three seconds leave
  // the curtain at rest.
  h->Run(3);
  engine::GameObject* curtain = Object("Room/Window/Curtains/Curtain");
  EXPECT_FLOAT_EQ(curtain->transform.localScale.x, w.open ? 0.15f : 1.0f);
  // The shift is half of the width lost: (1 - 0.15) / 2 = 0.425. A curtain one unit wide, centred
  // on its origin, then reaches from 0.35 to 0.5 and keeps its outer edge where it was when drawn.
  EXPECT_FLOAT_EQ(curtain->transform.localPosition.x, w.open ? 0.425f : 0.0f);
  engine::GameObject* sun = Object("Sun");
  auto* light = sun->GetComponent<engine::Light>();
  // No real intensity is negative, so a value below zero is free to mean that the light component
  // itself must be off.
  if (w.sun < 0) {
    EXPECT_FALSE(light->enabled());
  } else {
    EXPECT_TRUE(light->enabled());
    // With the window shut by day the table expects 0.4 + 0.15 * 0.7 = 0.505, which is 15 percent
    // of the way from 0.4 to 1.1.
    EXPECT_NEAR(light->intensity, w.sun, 1e-4);
  }
  // By day the ambient colour depends on the window; at night the table expects the same colour
  // whether it is open or shut.
  const engine::Color a = engine::Engine::Get().renderSettings().ambientLight;
  EXPECT_NEAR(a.r, w.ambient.r, 1e-3);
  EXPECT_NEAR(a.g, w.ambient.g, 1e-3);
  EXPECT_NEAR(a.b, w.ambient.b, 1e-3);
}

// The day phase's sun burns from 0.4 to 1.1; the day's ambient colour is (0.78, 0.76, 0.7),
// the night's (0.16, 0.18, 0.28), the closed window's (0.62, 0.6, 0.58).
INSTANTIATE_TEST_SUITE_P(
    Room, WindowByPhase,
    testing::Values(WindowCase{"DayOpen", kDay, true, 1.1f, {0.78f, 0.76f, 0.7f, 1}},
                    WindowCase{"DayClosed", kDay, false, 0.4f + 0.15f * 0.7f, {0.62f, 0.6f, 0.58f, 1}},
                    WindowCase{"NightOpen", kRoomObjectsNight, true, -1, {0.16f, 0.18f, 0.28f, 1}},
                    WindowCase{"NightClosed", kRoomObjectsNight, false, -1, {0.16f, 0.18f, 0.28f, 1}}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(Window, ItsMenuOpensItAndTheCurtainDrawsAsideAtTwoWidthsASecond) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0],"windowOpen":false})");
  OpenMenu(*h, "Room/Window");
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4430)));
  // A frame of zero length delivers the press without moving the curtain, so the width read next
  // is a true starting point.
  h->Frames(1, 0);
  EXPECT_TRUE(h->cont()->data.windowOpen);
  const float start = Object("Room/Window/Curtains/Curtain")->transform.localScale.x;
  // Four steps of 0.05 s at two widths a second take off 4 * 0.1 = 0.4, so a curtain starting at 1
  // should be near 0.6.
  h->Run(0.2, 0.05f);
  EXPECT_NEAR(Object("Room/Window/Curtains/Curtain")->transform.localScale.x, start - 0.4f, 0.01f);
  h->Run(1);
  // After another second the curtain must have stopped at its narrowest width; unchecked movement
  // would have carried it below zero.
  EXPECT_FLOAT_EQ(Object("Room/Window/Curtains/Curtain")->transform.localScale.x, 0.15f);
  EXPECT_FALSE(h->cont()->sleepStat) << "daylight through the open window";
  // The same message the other way: sent to an open window it shuts it, here without the menu and
  // the walk.
  Object("Room/Window")->SendMessage("Window");
  EXPECT_FALSE(h->cont()->data.windowOpen);
}

// ---------------------------------------------------------------------------------------
// The night button and the lamp

TEST(NightButton, DuringAPowerCutTheLightStaysOffAndTheGameSaysWhy) {
  auto h = Game(kRoomObjectsNight, R"({"money":100,"states":[1000.0,1000.0,1000.0],"lamp":false,"lOff":true})");
  ASSERT_TRUE(h->gui().Press(Localization::GetText(176)));
  h->Run(6);
  EXPECT_FALSE(h->cont()->data.lamp);
  EXPECT_FALSE(RoomObjectsLightOn("LightSwitches/Main"));
  // This is the same text that answers a wall lamp's switch during a cut.
  EXPECT_EQ(Help(1), Localization::GetText(426));
}

TEST(NightButton, TheCeilingLampGlowsWithTheLightItTurnsOn) {
  auto h = Game(kRoomObjectsNight, R"({"money":100,"states":[1000.0,1000.0,1000.0],"lamp":false})");
  // The glow has to start dark, or seeing it lit at the end would not show that the button did it.
  EXPECT_FALSE(Object("Room/CeilingLamp/Glow")->activeSelf());
  ASSERT_TRUE(h->gui().Press(Localization::GetText(176)));
  h->Run(6);
  EXPECT_TRUE(RoomObjectsLightOn("LightSwitches/Main"));
  EXPECT_TRUE(Object("Room/CeilingLamp/Glow")->activeSelf());
}

// ---------------------------------------------------------------------------------------
// The doors

quillow::door* Door(const std::string& path) { return Object(path)->GetComponent<quillow::door>(); }

TEST(Doors, TheNeighbourSlamsHisDoorAndTheMoodHalves) {
  auto h = Game(kDay, R"({"money":100,"states":[150000.0,150000.0,86400.0]})");
  quillow::door* neighbour = Door("Room/Doors/Neighbour");
  const double before = (*h->cont()->data.states)[2];
  // The answer is sent straight to the door, so its opening can be checked in the same moment,
  // without a walk or a menu in between.
  Object("Room/Doors/Neighbour")->SendMessage("ObjectAnswer");
  EXPECT_TRUE(neighbour->IsOpen());
  EXPECT_FALSE(neighbour->clickable) << "no second visit while the first goes on";
  h->Run(0.4, 0.05f);
  EXPECT_FALSE(neighbour->IsOpen());
  EXPECT_TRUE(h->Logged("CloseDoor"));
  h->Run(1);
  h->Frames(200);  // the mood falls a percent a frame
  EXPECT_TRUE(neighbour->clickable);
  EXPECT_EQ(Help(0), Localization::GetText(375));
  EXPECT_EQ(Help(1), Localization::GetText(443));
  // From 86400 the mood should come to about 43200, give or take 2 percent of the start, which is
  // 1728. The 200 frames above are far more than the fall needs at a percent a frame.
  EXPECT_NEAR((*h->cont()->data.states)[2], before / 2, before * 0.02);
}

TEST(Doors, TheToiletDoorOpensOnArrivalAndShutsWhenItsMenuCloses) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  quillow::door* toilet = Door("Room/TualetDoor");
  auto* light = Object("Room/TualetDoor/Open/Light")->GetComponent<engine::Light>();
  EXPECT_FALSE(toilet->IsOpen());
  EXPECT_FALSE(light->enabled()) << "no light through a shut door";
  OpenMenu(*h, "Room/TualetDoor");
  h->Frames(2);
  EXPECT_TRUE(toilet->IsOpen());
  EXPECT_TRUE(Object("Room/TualetDoor/Open")->activeSelf());
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->intensity, 0.4f);
  // Closing the menu is the only thing done here; the door has to follow by itself within the two
  // seconds.
  Menu("Room/TualetDoor")->StartGUIStat(false, false);
  h->Run(2);
  EXPECT_FALSE(toilet->IsOpen());
  EXPECT_FALSE(Object("Room/TualetDoor/Open")->activeSelf());
}

TEST(Doors, TheToiletCanBeChosenOnlyWhileTheCharacterNeedsIt) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0],"tTime":0})");
  h->Frames(2);
  EXPECT_FALSE(Menu("Room/TualetDoor")->actions[0].enabled);
  h->cont()->data.tTime = 1e6f;
  // The entry's enabled flag is brought up to date as frames run, so a change to tTime shows only
  // after some have passed.
  h->Frames(2);
  // Makes sure the large tTime really counts as a need before the menu is judged by it.
  ASSERT_GT(h->cont()->player->TualetStage(), 0);
  EXPECT_TRUE(Menu("Room/TualetDoor")->actions[0].enabled);
}

TEST(Doors, TheFrontDoorSaysWhenItCloses) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  quillow::door* front = Door("Room/Doors/Front");
  front->Open();
  EXPECT_TRUE(front->IsOpen());
  front->Close();
  EXPECT_FALSE(front->IsOpen());
  // Exactly one, so neither the start of the game nor the opening of the door may log this
  // message.
  EXPECT_EQ(h->CountLogged("CloseDoor"), 1);
}

// ---------------------------------------------------------------------------------------
// The swinging lamp and the lightning

TEST(SwingingLamp, ItSwingsAgainTwoAndAHalfSecondsAfterTheLastTap) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  auto* anim = Object("Room/CeilingLamp")->GetComponent<engine::Animator>();
  EXPECT_EQ(anim->playing(), "lamp");
  Object("Room/CeilingLamp")->SendMessage("Click", 0, false);
  EXPECT_EQ(anim->playing(), "hitLamp");
  h->Run(1.5, 0.05f);
  Object("Room/CeilingLamp")->SendMessage("Click", 0, false);
  h->Run(2.0, 0.05f);  // 3.5 s after the first tap, 2 s after the second
  // If the second tap had not restarted the wait, the first one's 2.5 s would have run out a
  // second ago and "lamp" would be playing.
  EXPECT_EQ(anim->playing(), "hitLamp");
  h->Run(0.6, 0.05f);
  // Now 2.6 s have passed since the second tap, just beyond the wait.
  EXPECT_EQ(anim->playing(), "lamp");
}

TEST(SwingingLamp, AFixedLampHangsStill) {
  std::string events = "[";
  // Builds a list of 50 numbers, all 0 except a 2 at index 43, with a comma before each but the
  // first. That one value in the save is what makes the lamp start as fixed.
  for (int i = 0; i < 50; ++i) events += std::string(i ? "," : "") + (i == 43 ? "2" : "0");
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0],"events":)" + events + "]}");
  EXPECT_EQ(Object("Room/CeilingLamp")->GetComponent<engine::Animator>()->playing(), "fixlamp");
}

TEST(SwingingLamp, TheHandymanFixesIt) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
  quillow::DoorEvents::use()->FixLamp();
  // No frame runs in between: the animation has to change within the call itself.
  EXPECT_EQ(Object("Room/CeilingLamp")->GetComponent<engine::Animator>()->playing(), "fixlamp");
}

// Seconds (from the start of the run) at which the flash lit up, over `seconds`.
std::vector<double> Flashes(GameHarness& h, double seconds) {
  auto* flash = engine::GameObject::FindByPath("Weather/Storm/Flash")->GetComponent<engine::Renderer>();
  std::vector<double> out;
  bool was = false;
  const float dt = 0.05f;
  for (double t = 0; t < seconds; t += dt) {
    h.Frames(1, dt);
    const bool lit = flash->isActiveAndEnabled();
    // Only the change from dark to lit is recorded, so a flash that lasts several frames counts
    // once. The time kept is the start of that frame, a multiple of 0.05 s.
    if (lit && !was) out.push_back(t);
    was = lit;
  }
  return out;
}

TEST(Lightning, NoFlashWithoutAStorm) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0]})", 7);
  // Forty seconds hold at least two of the longest storm gaps of 14 s, so a flash that did not
  // need the storm would show up.
  EXPECT_TRUE(Flashes(*h, 40).empty());
}

TEST(Lightning, InAStormItFlashesEverySevenToFourteenWholeSeconds) {
  auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0]})", 7);
  // The weather switches the flash on in a storm.
  Object("Weather/Storm")->SetActive(true);
  const std::vector<double> flashes = Flashes(*h, 120);
  // Even if every gap were the longest, 120 / 14 leaves room for eight flashes, the last at 112 s.
  ASSERT_GE(flashes.size(), 8u);
  bool varied = false;
  for (size_t i = 1; i < flashes.size(); ++i) {
    const double gap = flashes[i] - flashes[i - 1];
    // Measured in frames of 0.05 s, so a frame either way.
    EXPECT_GE(gap, 7 - 0.11) << "flash " << i;
    EXPECT_LE(gap, 14 + 0.11) << "flash " << i;
    // Both ends of a gap may be one frame of 0.05 s off, which makes 0.1; the last 0.01 is for
    // rounding.
    EXPECT_NEAR(gap, std::round(gap), 0.11) << "whole seconds apart";
    // Two gaps can be compared only from the third flash on. As gaps are whole seconds, a
    // difference above 0.5 means at least one full second and not frame error.
    if (i > 1 && std::abs(gap - (flashes[i - 1] - flashes[i - 2])) > 0.5) varied = true;
  }
  EXPECT_TRUE(varied) << "the gaps are drawn, not fixed";
}

// ---------------------------------------------------------------------------------------
// Every entry of these objects' menus reaches something

TEST(RoomObjectMenus, EveryEntryReachesAReceiver) {
  const std::vector<std::string> objects = {"Room/Window", "Room/FuseBox", "Room/WallLamps/Bed", "Room/WallLamps/Desk",
                                            "Room/TualetDoor"};
  for (const std::string& path : objects) {
    size_t entries = 0;
    {
      // This game serves only to count the entries. The inner block ends it before the loop starts
      // the next one, since lookups go through one global engine.
      auto counting = Game(kDay, "{}");
      entries = Menu(path)->actions.size();
    }
    for (size_t i = 0; i < entries; ++i) {
      // Each entry in a room of its own: the dialog one entry opens does not cover the next.
      auto h = Game(kDay, R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
      const quillow::MainActions& entry = Menu(path)->actions[i];
      // The toilet itself is built beside its door; its visit answers there.
      if (entry.message == "ConfirmUseTualet") continue;
      OpenMenu(*h, path);
      // Only messages logged after this point are searched, so whatever the start and the walk
      // wrote is not blamed on the entry.
      const size_t before = h->logs().size();
      ASSERT_TRUE(h->gui().Press(Localization::GetText(entry.nameNum))) << path << " entry " << i;
      h->Frames(3);
      for (size_t k = before; k < h->logs().size(); ++k)
        EXPECT_EQ(h->logs()[k].message.find("has no receiver"), std::string::npos)
            << path << ": " << h->logs()[k].message;
    }
  }
}

}  // namespace
