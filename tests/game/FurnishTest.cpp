// The furnished flat: each choice (wallpaper, carpet, chair, lamp, clock, clothes, the gold
// toilet) shown in the room, kept in the save and standing again after a restart; saves that
// name items the content no longer has; content files that are missing; the wall clock.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "app/RoomDrawList.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "game/content/DataKinds.h"
#include "game/content/RoomObjectKinds.h"
#include "game/controller/Cont.h"
#include "game/data/SettingsKeys.h"
#include "game/economy/PC.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/presentation/PlayerClothes.h"
#include "game/room/Clock.h"
#include "game/room/SavedChoice.h"
#include "game/text/Localization.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::Cont;
using quillow::Localization;

constexpr const char* kDay = "2026-06-15 12:00:00";
// These are positions in the save's shop array. Furnished writes 16 categories, so 15 is the last
// valid one.
constexpr int kClothes = 5, kWallpapers = 6, kChairs = 8, kLamps = 9, kCarpets = 10, kGoldToilet = 13, kClocks = 15;

// A save that owns every item of every category, with the choices `uses` (category -> cUse).
json Furnished(const std::map<int, int>& uses, bool lamp = true) {
  json shop = json::array();
  for (int g = 0; g < 16; ++g) {
    json items = json::array();
    // Eight owned entries outnumber the content's own lists, for example the 4 wallpapers. A saved
    // index can therefore be owned and still have no item behind it, which the fallback test uses.
    for (int i = 0; i < 8; ++i) items.push_back({{"s", true}});
    // A category that is not named in uses starts with item 0, the default.
    shop.push_back({{"cUse", uses.count(g) ? uses.at(g) : 0}, {"items", items}});
  }
  return {{"money", 1000},
          {"states", {100000.0, 100000.0, 100000.0}},
          {"lastEventTime", 5.0},
          {"lamp", lamp},
          {"shop", shop}};
}

std::unique_ptr<GameHarness> Start(const json& save, const std::string& now = kDay) {
  auto h = fixtures::StartFromSave(save, 10, now);
  // A third of a second lets the room put up its furniture before a test looks at it.
  h->Frames(20, 1.0f / 60);
  return h;
}

engine::GameObject* Object(const std::string& path) { return engine::GameObject::FindByPath(path); }

std::string Picture(const std::string& path) {
  engine::GameObject* o = Object(path);
  auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  // A missing object, renderer or sprite gives an empty string, so a comparison fails with a
  // readable message instead of a crash.
  return r && r->sprite ? r->sprite->name : std::string();
}

bool Shown(const std::string& path) {
  engine::GameObject* o = Object(path);
  // Asks for the whole hierarchy, so an object under a hidden parent counts as not shown.
  // ShownChildren below looks at the child's own switch instead.
  return o && o->activeInHierarchy();
}

// The children of `holder` that stand in the room, by name.
std::vector<std::string> ShownChildren(const std::string& holder) {
  // Pieces that were placed earlier and are now hidden stay among the children, so they are
  // filtered out by their switch; destroyed ones still in the list are dropped too.
  std::vector<std::string> names;
  if (engine::GameObject* o = Object(holder))
    for (auto& child : o->children())
      if (child->activeSelf() && !child->destroyed()) names.push_back(child->name);
  return names;
}

// Gives a reference into the live save data. The shop must exist and g must be within it, as
// neither is checked; after a restart it has to be asked for again through the new controller.
int& InUse(Cont& c, int g) { return (*c.data.shop)[size_t(g)].cUse; }

// ---------------------------------------------------------------------------------------
// Chosen, saved, rebuilt

struct Choice {
  const char* what;
  int category;
  // Must be the same item that choose picks, since the test compares it with the saved cUse.
  int item;
  // Takes the controller as a parameter because each round of the test runs its own game.
  std::function<void(Cont&)> choose;  // the player's way of choosing it
  std::function<void()> expectShown;  // how the room shows it
};

// Picks entry `item` in the open selection list and takes it (owned items cost nothing).
void PickInList(Cont& c, int item) {
  // A failed assertion leaves this helper alone, and the calling test goes on to its own checks.
  // The loop steps forward only, so item must not lie before the entry the list opens at; the
  // callers start with item 0 in use.
  ASSERT_TRUE(c.cSI.Open());
  while (c.cSI.cItem < item) c.ItemsNext(1);
  c.SelectOrBuyItem();
}

const std::vector<Choice>& Choices() {
  // Built once and kept, so the returned reference stays valid for the whole loop over the
  // choices.
  static const std::vector<Choice> list = {
      {"wallpaper", kWallpapers, 2,
       [](Cont& c) {
         c.WallpaperSelect();
         PickInList(c, 2);
       },
       [] { EXPECT_EQ(Picture("Room/Wall"), "room/wallpapers/brick"); }},
      {"carpet", kCarpets, 2,
       [](Cont& c) {
         c.CarpetSelect();
         PickInList(c, 2);
       },
       [] { EXPECT_EQ(Picture("Room/Carpet"), "room/carpets/persian-carpet"); }},
      {"chair", kChairs, 3, [](Cont& c) { c.ChairSet(3); },
       [] { EXPECT_EQ(ShownChildren("Room/Chairs"), std::vector<std::string>{"GamingChair"}); }},
      {"lamp", kLamps, 1, [](Cont& c) { c.LampSet(1); },
       [] { EXPECT_EQ(ShownChildren("Room/Lamp"), std::vector<std::string>{"PaperLamp"}); }},
      {"clock", kClocks, 1,
       [](Cont& c) {
         c.ClocksSelect();
         PickInList(c, 1);
       },
       [] {
         EXPECT_EQ(Picture("Room/WallClock/Face"), "room/clocks/digital-face");
         EXPECT_TRUE(Shown("Room/WallClock/HourTens"));
         EXPECT_FALSE(Shown("Room/WallClock/Hour")) << "a digital clock has no hands";
       }},
      {"clothes", kClothes, 2,
       [](Cont& c) {
         // PickInList needs the list open in the very next statement, so the coroutine has to open
         // it in its first step, before a frame runs.
         c.StartCoroutine(c.ClothesAction());
         PickInList(c, 2);
       },
       [] {
         // Looks the player up afresh through Cont::use, because this check runs again after the
         // restart, when the earlier objects are gone.
         auto* clothes = Cont::use()->player->gameObject()->GetComponent<quillow::PlayerClothes>();
         ASSERT_NE(clothes, nullptr);
         EXPECT_EQ(clothes->currentIndex, 2) << "the character wears the suit";
       }},
  };
  return list;
}

TEST(Furnishing, EachChoiceIsShownSavedAndStandsAgainAfterARestart) {
  for (const Choice& choice : Choices()) {
    SCOPED_TRACE(choice.what);
    // Each choice gets a new game with item 0 in use everywhere, so one choice cannot hide a
    // failure of another.
    auto h = Start(Furnished({}));
    Cont& c = *h->cont();
    choice.choose(c);
    h->Frames(30, 1.0f / 60);
    EXPECT_EQ(InUse(c, choice.category), choice.item);
    choice.expectShown();
    h->Restart(60);
    h->Frames(20, 1.0f / 60);
    // Asks the harness for the controller again, as c was taken before the restart.
    EXPECT_EQ(InUse(*h->cont(), choice.category), choice.item) << "kept in the save";
    choice.expectShown();
  }
}

TEST(Furnishing, AChairOrLampChosenAfterAnotherTakesItsPlace) {
  auto h = Start(Furnished({{kChairs, 1}, {kLamps, 2}}));
  Cont& c = *h->cont();
  EXPECT_EQ(ShownChildren("Room/Chairs"), std::vector<std::string>{"OfficeChair"});
  c.ChairSet(2);
  c.LampSet(3);
  h->Frames(10, 1.0f / 60);
  EXPECT_EQ(ShownChildren("Room/Chairs"), std::vector<std::string>{"Armchair"});
  EXPECT_EQ(ShownChildren("Room/Lamp"), std::vector<std::string>{"Chandelier"});
  // Back to the first: its object is placed once and shown again.
  c.ChairSet(1);
  h->Frames(10, 1.0f / 60);
  EXPECT_EQ(ShownChildren("Room/Chairs"), std::vector<std::string>{"OfficeChair"});
  // Chair 1 was placed at the start and chair 2 after it, which makes two children. Going back to
  // chair 1 must reuse its object; a third child would mean a duplicate was built.
  EXPECT_EQ(Object("Room/Chairs")->children().size(), 2u);
}

TEST(Furnishing, TheChairsFactorSlowsCheerfulnessAtTheDesk) {
  auto h = Start(Furnished({}));
  Cont& c = *h->cont();
  ASSERT_GE(c.chairsSet.size(), 4u);
  c.ChairSet(3);
  // The factor list is one shorter than chairsSet because it leaves out chair 0, so the two cannot
  // share an index.
  ASSERT_EQ(c.player->chairCoofs.size(), c.chairsSet.size() - 1) << "chair 0 is the plain one";
  c.player->ChairCoof(true);
  EXPECT_FLOAT_EQ(c.player->chairCoof, c.chairsSet[3].coof.coof);
  EXPECT_LT(c.player->chairCoof, 1.0f);
  // Seated, a new chair's factor replaces the old one at once.
  c.ChairSet(1);
  // ChairCoof is not called again here: ChairSet itself has to refresh the factor while the
  // character is seated.
  EXPECT_FLOAT_EQ(c.player->chairCoof, c.chairsSet[1].coof.coof);
}

// ---------------------------------------------------------------------------------------
// Saves the content no longer fits

TEST(Furnishing, AnIndexPastTheListFallsBackToTheDefaultItemWithOneWarning) {
  // Lamp 4 and carpet 3 are the first indexes past their lists, since lamp 3 and carpet 2 are
  // chosen successfully in other tests. The remaining values lie at or beyond the end as well, one
  // bad index for each of six categories.
  auto h = Start(Furnished({{kWallpapers, 9}, {kChairs, 40}, {kLamps, 4}, {kCarpets, 3}, {kClocks, 7}, {kClothes, 9}}));
  Cont& c = *h->cont();
  h->Frames(10, 1.0f / 60);
  EXPECT_EQ(h->CountLogged("is not among"), 6) << "one line per category";
  EXPECT_EQ(h->CountLogged("The saved wallpaper 9 is not among the 4 there are; item 0 is shown"), 1);
  // The save itself is corrected to item 0, not just the picture in the room.
  for (int g : {kWallpapers, kChairs, kLamps, kCarpets, kClocks, kClothes})
    EXPECT_EQ(InUse(c, g), 0) << "category " << g;
  EXPECT_EQ(Picture("Room/Wall"), "room/wall") << "the plain wall";
  EXPECT_EQ(ShownChildren("Room/Chairs"), std::vector<std::string>{"Stool"});
  EXPECT_EQ(ShownChildren("Room/Lamp"), std::vector<std::string>{"BareBulb"});
  EXPECT_EQ(Picture("Room/WallClock/Face"), "room/clocks/round-face");
  auto* clothes = c.player->gameObject()->GetComponent<quillow::PlayerClothes>();
  EXPECT_EQ(clothes->currentIndex, 0) << "the home clothes";
  // The repaired choice is what the next start reads: no second warning.
  h->Frames(60, 1.0f / 60);
  h->Restart(5);
  // The log carries on over the restart, so an unchanged count of 6 means that the second start
  // added no warning.
  EXPECT_EQ(h->CountLogged("is not among"), 6);
}

TEST(SavedChoice, KeepsAnIndexOfTheListAndOtherwiseFallsBack) {
  // An index from 0 to count - 1 is kept: 2 of 3 stays 2. Otherwise the fallback is used, so 3 of
  // 3 gives 0 and -1 gives the fallback 1. A fallback that is itself out of range, 7 of 3, becomes
  // 0, and an empty list gives -1.
  struct Case {
    int saved, count, fallback, expected;
  } cases[] = {{0, 3, 0, 0}, {2, 3, 0, 2}, {3, 3, 0, 0}, {-1, 3, 1, 1}, {5, 3, 7, 0}, {0, 0, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(quillow::UsableChoice(c.saved, c.count, "thing", c.fallback), c.expected) << c.saved << " of " << c.count;
}

// ---------------------------------------------------------------------------------------
// Content that does not load

TEST(Furnishing, AMissingContentFileIsLoggedOnceAndTheRoomGoesOnWithoutIt) {
  auto h = Start(Furnished({}));
  Cont& c = *h->cont();
  // The brick wallpaper's file and the armchair's object are gone from the bundle.
  c.wallpapers[2].downloadableContent->_assetReference.assetGuid = "furnish/wallpapers/gone";
  // The ids are changed while item 0 is in use in both categories, so the first request for item 2
  // already meets the missing file.
  c.chairsSet[2].obj->_assetReference.assetGuid = "furnish/chairs/gone";
  c.WallpaperSet(2);
  h->Frames(5, 1.0f / 60);
  c.WallpaperSet(2);  // asked again: the failure is remembered, not fetched and logged again
  c.ChairSet(2);
  h->Frames(10, 1.0f / 60);
  auto errors = [&](const std::string& part) {
    int n = 0;
    // The condition adds 1 for an error whose message contains part and 0 for any other line, so
    // warnings are left out of the count.
    for (auto& e : h->logs()) n += e.level == engine::LogLevel::Error && e.message.find(part) != std::string::npos;
    return n;
  };
  EXPECT_EQ(errors("furnish/wallpapers/gone"), 1);
  EXPECT_EQ(errors("furnish/chairs/gone"), 1);
  // The two failures end differently: the wall keeps its previous picture, while the chair holder
  // is left with nothing shown.
  EXPECT_EQ(Picture("Room/Wall"), "room/wall") << "the walls stay as they were";
  EXPECT_TRUE(ShownChildren("Room/Chairs").empty()) << "no chair rather than a wrong one";
  // The rest of the room still answers.
  c.WallpaperSet(3);
  c.ChairSet(3);
  h->Frames(10, 1.0f / 60);
  EXPECT_EQ(Picture("Room/Wall"), "room/wallpapers/forest");
  EXPECT_EQ(ShownChildren("Room/Chairs"), std::vector<std::string>{"GamingChair"});
}

// ---------------------------------------------------------------------------------------
// The wall clock

TEST(WallClock, HandsMoveInSteps) {
  using engine::MakeDateTime;
  // Angles count on from midnight and are not wrapped at 360: noon puts the hour hand at 90 + 360
  // = 450. The hour hand gains one degree per two full minutes, so 0:01:59 still gives 90 and
  // 0:02:00 gives 91. The minute hand gains one per ten full seconds: 119 seconds give 11.
  struct Case {
    int h, m, s;
    float hour, minute, second;
  } cases[] = {
      {0, 0, 0, 90, 90, 90},
      {0, 1, 59, 90, 90 + 11, 90 + 6 * 119},
      {0, 2, 0, 91, 90 + 12, 90 + 6 * 120},
      {3, 0, 0, 180, 90 + 1080, 90 + 6 * 10800},
      {12, 0, 0, 450, 90 + 4320, 90 + 6 * 43200},
      {23, 59, 59, 809, 90 + 8639, 90 + 6 * 86399},
  };
  for (const Case& c : cases) {
    // The last argument is the fraction of the current second, zero for these cases. At second 1
    // with 0.5, the second hand stands at 90 + 6 + 3 = 99.
    auto angles = quillow::clock::HandAngles(MakeDateTime(2026, 6, 15, c.h, c.m, c.s), 0);
    EXPECT_FLOAT_EQ(angles[0], c.hour) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_FLOAT_EQ(angles[1], c.minute) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_FLOAT_EQ(angles[2], c.second) << c.h << ":" << c.m << ":" << c.s;
  }
  // The second hand sweeps within its second.
  EXPECT_FLOAT_EQ(quillow::clock::HandAngles(MakeDateTime(2026, 6, 15, 0, 0, 1), 0.5f)[2], 90 + 6 + 3);
}

// Where a hand on the wall points, as the room is seen: +x right, +y up.
glm::vec2 Pointing(const std::string& hand) {
  engine::GameObject* o = Object(hand);
  // Rotates the resting direction by the hand's own rotation. From the left, 90 degrees clockwise
  // is up and 180 is right, which fits the angles for midnight and three o'clock. The hand must
  // exist, because the pointer is not checked.
  glm::vec3 tip = o->transform.localRotation * glm::vec3(-1, 0, 0);  // the pictures point left at rest
  return {tip.x, tip.y};
}

TEST(WallClock, TheHandsPointAtTheHourInTheRoom) {
  auto h = Start(Furnished({}), "2026-06-15 03:00:00");
  glm::vec2 hour = Pointing("Room/WallClock/Hour"), minute = Pointing("Room/WallClock/Minute");
  EXPECT_NEAR(hour.x, 1, 1e-3) << "three o'clock: to the right";
  EXPECT_NEAR(hour.y, 0, 1e-3);
  EXPECT_NEAR(minute.y, 1, 1e-3) << "on the hour: straight up";
  // Two minutes later the hour hand has moved one degree clockwise.
  h->Run(120.5, 0.25f);
  hour = Pointing("Room/WallClock/Hour");
  // Three o'clock lies along +x, at angle 0, and atan2 grows anticlockwise, so one degree
  // clockwise reads as -1. The run of 120.5 seconds passes the two-minute step with a little to
  // spare.
  EXPECT_NEAR(std::atan2(hour.y, hour.x) * 180 / M_PI, -1.0, 1e-2);
}

TEST(WallClock, TheDigitalClockShowsTheTimeAndItsColonBlinksEachSecond) {
  // The four digits of 23:47 are all different, so a digit in the wrong place would be noticed.
  auto h = Start(Furnished({{kClocks, 1}}), "2026-06-15 23:47:10");
  EXPECT_EQ(Picture("Room/WallClock/HourTens"), "room/clocks/digit-2");
  EXPECT_EQ(Picture("Room/WallClock/HourUnits"), "room/clocks/digit-3");
  EXPECT_EQ(Picture("Room/WallClock/MinuteTens"), "room/clocks/digit-4");
  EXPECT_EQ(Picture("Room/WallClock/MinuteUnits"), "room/clocks/digit-7");
  auto* colon = Object("Room/WallClock/Colon")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(colon, nullptr);
  EXPECT_EQ(Picture("Room/WallClock/Colon"), "room/clocks/digit-colon");
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    const bool even = quillow::TimeCont::use && engine::Second(quillow::TimeCont::use->time) % 2 == 0;
    EXPECT_EQ(colon->enabled(), even);
    seen.push_back(colon->enabled());
    // Sixty frames make one second, so the parity of the seconds changes from one round to the
    // next.
    h->Frames(60, 1.0f / 60);
  }
  // A stopped clock would satisfy the check inside the loop; these two comparisons show that the
  // colon really alternates.
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
}

// The texts drawn after a tap on the clock, one after another.
std::string ClockMessage(GameHarness& h) {
  Object("Room/WallClock")->SendMessage("Click");
  h.Frames(30, 1.0f / 60);
  std::string all;
  // The separator keeps a search from matching across the end of one text and the start of the
  // next.
  for (const auto& call : h.gui().calls()) all += call.text + "|";
  return all;
}

TEST(WallClock, OnEarthDayTheFaceChangesInEveryLanguageAndOnlyRussianAddsTheGreeting) {
  // Day 112 of 2026 is the 22nd of April.
  auto h = Start(Furnished({}), "2026-04-22 10:00:00");
  EXPECT_EQ(Picture("Room/WallClock/Face"), "room/clocks/round-earth");
  const std::string english = ClockMessage(*h);
  // The last digit of the seconds is left open, because the clock has been running since the start
  // of the game.
  EXPECT_NE(english.find(Localization::GetText(64) + " 10:00:0"), std::string::npos) << english;
  EXPECT_EQ(english.find("Земли"), std::string::npos);
  // The stored language takes effect with the restart that follows.
  h->Store(quillow::SettingsKey::kLanguage, "Russian");
  h->Restart();
  h->Frames(20, 1.0f / 60);
  EXPECT_EQ(Picture("Room/WallClock/Face"), "room/clocks/round-earth");
  EXPECT_NE(ClockMessage(*h).find("\nС Днем Земли!"), std::string::npos);

  // The first game is destroyed before another is started, since the game's parts are reached
  // through static accessors such as Cont::use and GUIManager::use.
  h.reset();
  auto after = Start(Furnished({}), "2026-04-23 10:00:00");
  EXPECT_EQ(Picture("Room/WallClock/Face"), "room/clocks/round-face");
}

TEST(WallClock, ATapTellsTheTimeAndTheSunsetAndOffersAnotherClock) {
  auto h = Start(Furnished({}), "2026-06-15 14:05:09");
  Cont& c = *h->cont();
  const std::string text = ClockMessage(*h);
  // The sunset is read from the game's own day times, so the test does not depend on a fixed hour.
  EXPECT_NE(text.find(Localization::GetText(64) + " 14:05:09\n" + Localization::GetText(402) + " " +
                      Localization::GetText(403) + " " + c.times[1].startTime),
            std::string::npos)
      << text;
  ASSERT_TRUE(h->gui().Press(Localization::GetText(960)));
  h->Frames(2, 1.0f / 60);
  EXPECT_TRUE(c.cSI.Open());
  EXPECT_EQ(c.cSI.shopNum, kClocks);
  EXPECT_EQ(quillow::GUIManager::use()->CurrentActionName, Localization::GetText(950));
}

// ---------------------------------------------------------------------------------------
// The carpet

TEST(CarpetHold, HoldingTheCarpetForASecondOpensTheCarpetsAndAShortPressDoesNot) {
  auto h = Start(Furnished({}));
  Cont& c = *h->cont();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The press has to land on the carpet as the camera shows it, so its world position is converted
  // to screen coordinates.
  glm::vec3 s = cam->WorldToScreenPoint(Object("Room/Carpet")->transform.position());
  auto& in = h->engine().input();
  in.MovePointer({s.x, s.y});
  in.PressPointer();
  h->Frames(30, 1.0f / 60);
  in.ReleasePointer();
  h->Frames(2, 1.0f / 60);
  EXPECT_FALSE(c.cSI.Open()) << "half a second is a tap";
  in.PressPointer();
  // Sixty-six frames are 1.1 seconds, a little over the second that is needed. The release before
  // this starts the hold anew, so the earlier half second does not count towards it.
  h->Frames(66, 1.0f / 60);
  EXPECT_TRUE(c.cSI.Open());
  EXPECT_EQ(c.cSI.shopNum, kCarpets);
  in.ReleasePointer();
  h->Frames(2, 1.0f / 60);
}

// ---------------------------------------------------------------------------------------
// The gold toilet

TEST(GoldToilet, TheSwitchTogglesTheGoldTheGlintTheMusicAndTheAnswerText) {
  auto h = Start(Furnished({}));
  Cont& c = *h->cont();
  // A reference, so the checks below see the text number change as the toilet is switched. It
  // belongs to this run of the game, and after the restart the answer is looked up again.
  auto& answer = quillow::GUIManager::use()->actionEvents[Cont::kGoldToiletEvent].event.answer[0];
  EXPECT_EQ(answer.nameNum, 400) << "owned, not in use";
  EXPECT_EQ(Picture("Room/TualetDoor/Inside"), "room/toilet-inside");

  c.BuyGoldToilet();
  h->Frames(5, 1.0f / 60);
  EXPECT_EQ(InUse(c, kGoldToilet), 1);
  EXPECT_EQ(Picture("Room/TualetDoor/Inside"), "room/toilet-inside-gold");
  EXPECT_TRUE(Shown("Room/GoldGlint"));
  EXPECT_EQ(answer.nameNum, 399);
  ASSERT_GT(c.music.size(), 3u);
  EXPECT_EQ(c.music[3]->name, "music/gold-toilet");
  EXPECT_NE(c.music[3]->bytes, nullptr) << "the sound itself is loaded";

  h->Restart(30);
  h->Frames(10, 1.0f / 60);
  EXPECT_EQ(Picture("Room/TualetDoor/Inside"), "room/toilet-inside-gold") << "kept in the save";

  // The same call switches both ways: the first one took cUse from 0 to 1, and this one takes it
  // back to 0.
  h->cont()->BuyGoldToilet();
  h->Frames(5, 1.0f / 60);
  EXPECT_EQ(InUse(*h->cont(), kGoldToilet), 0);
  EXPECT_EQ(Picture("Room/TualetDoor/Inside"), "room/toilet-inside");
  EXPECT_FALSE(Shown("Room/GoldGlint"));
  EXPECT_EQ(quillow::GUIManager::use()->actionEvents[Cont::kGoldToiletEvent].event.answer[0].nameNum, 400);
}

TEST(GoldToilet, TheToiletDoorsMenuOffersTheSwitch) {
  auto h = Start(Furnished({}));
  auto* door = Object("Room/TualetDoor")->GetComponent<quillow::ClickObject>();
  ASSERT_NE(door, nullptr);
  quillow::MainActions* entry = nullptr;
  for (auto& a : door->actions)
    if (a.nameNum == 2730) entry = &a;
  // The search leaves entry null when the door has no action with this text number.
  ASSERT_NE(entry, nullptr);
  door->Action(*entry, 0);
  h->Frames(30, 1.0f / 60);
  // Text 400 is the answer shown while the gold is owned but not in use, so the press must switch
  // it on.
  ASSERT_TRUE(h->gui().Press(Localization::GetText(400)));
  h->Frames(5, 1.0f / 60);
  EXPECT_EQ(InUse(*h->cont(), kGoldToilet), 1);
  EXPECT_EQ(Picture("Room/TualetDoor/Inside"), "room/toilet-inside-gold");
}

TEST(GoldToilet, NotOwnedItIsBoughtInTheShopNotGivenAway) {
  json save = Furnished({});
  // Replaces the eight owned entries with a single one that is not owned, the item that the switch
  // looks for.
  save["shop"][kGoldToilet]["items"] = json::array({{{"s", false}}});
  auto h = Start(save);
  Cont& c = *h->cont();
  c.BuyGoldToilet();
  h->Run(6);
  // Item, choice and money are all unchanged: the call led to the shop and bought nothing by
  // itself.
  EXPECT_FALSE((*(*c.data.shop)[kGoldToilet].items)[0].s);
  EXPECT_EQ(InUse(c, kGoldToilet), 0);
  EXPECT_EQ(c.data.money, 1000);
  EXPECT_TRUE(quillow::GUIManager::use()->shop) << "the shop opens at the gold toilet";
}

// ---------------------------------------------------------------------------------------
// What the room looks like

std::vector<app::DrawItem> DrawList(GameHarness& h) {
  auto& scenes = h.engine().scenes();
  // Collects from the active scene and the kept one together, so an object is found in whichever
  // of them it lives. A main camera must exist, as it is dereferenced here.
  return app::CollectDrawList({scenes.activeScene(), &scenes.keptScene()}, *engine::Camera::main(),
                              h.engine().renderSettings().ambientLight, {});
}

bool Drawn(const std::vector<app::DrawItem>& items, const std::string& path, const std::string& picture) {
  engine::GameObject* o = Object(path);
  for (auto& item : items)
    if (item.renderer->gameObject() == o) return item.picture == picture;
  return false;
}

TEST(FurnishedRoom, AtNightTheChosenWallpaperIsOnTheWallAndTheLampSwitchedOffIsDark) {
  auto h = Start(Furnished({{kWallpapers, 3}, {kLamps, 1}}, /*lamp=*/false), "2026-12-15 23:00:00");
  // Confirms that the date and hour really give night before the lamp is judged.
  ASSERT_EQ(h->cont()->cTime, quillow::DayStat::Night);
  const auto items = DrawList(*h);
  EXPECT_TRUE(Drawn(items, "Room/Wall", "room/wallpapers/forest"));
  EXPECT_TRUE(Drawn(items, "Room/Lamp/PaperLamp/Off", "room/lamps/paper-lamp-off"));
  EXPECT_FALSE(Drawn(items, "Room/Lamp/PaperLamp/On", "room/lamps/paper-lamp"));
  // The switch by the door lights it.
  h->cont()->data.lamp = true;
  // No tap is simulated, so the saved lamp flag and the light itself are both set by hand. The
  // draw list is then collected anew, because items is a snapshot from before the change.
  Object("LightSwitches/Main")->GetComponent<engine::Light>()->SetEnabled(true);
  h->Frames(2, 1.0f / 60);
  EXPECT_TRUE(Drawn(DrawList(*h), "Room/Lamp/PaperLamp/On", "room/lamps/paper-lamp"));
}

}  // namespace
