// The pillows on the bed: comfort levels grown by sleep (also while the game is closed),
// the message of a new level, turning a pillow over, the spare pillows beside the bed, the
// delivered pillow carried to bed, and the choice kept over a restart.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::Localization;

constexpr const char* kPillowsNow = "2026-06-15 12:00:00";

// A saved game owning pillows 1-3 (pillow `used` on the bed, 0 none), slept on for `slept` s each.
json PillowSave(int used, json slept, bool sleeping = false) {
  // The shop below has a single category, the pillows at index 0, which is where InUse looks for
  // them.
  json save = {{"states", {100000.0, 90000.0, 80000.0}}, {"money", 400}};
  save["pillowTimer"] = std::move(slept);
  save["shop"] = {{{"name", "Pillows"},
                   {"cUse", used},
                   {"items", {{{"s", true}}, {{"s", true}}, {{"s", true}}, {{"s", false}}, {{"s", false}}}}}};
  // Action 3 is sleeping; the tests recognise it after the start by cAction2 being 3.
  if (sleeping) save["action"] = 3;
  return save;
}

// The five opening frames have zero length, so the room gets set up without adding any sleep to
// the timers the tests count on.
std::unique_ptr<GameHarness> Start(const json& save, double secondsAgo = 0) {
  auto h = fixtures::StartFromSave(save, secondsAgo, kPillowsNow);
  h->Frames(5, 0.0f);
  return h;
}

// Gives an empty string if the object, its renderer or its sprite is missing, so a comparison
// fails with a readable message instead of a crash.
std::string SpriteOf(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  auto* s = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  return s && s->sprite ? s->sprite->name : std::string{};
}

// A pillow under a hidden parent counts as hidden, and so does a path that doesn't exist. A
// misspelt path would therefore satisfy a check for false.
bool Shown(const std::string& path) {
  engine::GameObject* o = engine::GameObject::FindByPath(path);
  return o && o->activeInHierarchy();
}

int InUse(GameHarness& h) { return (*h.cont()->data.shop)[0].cUse; }

TEST(PillowLevels, TheLevelIsTheHighestWhoseSleepIsReached) {
  // The sleep list is indexed from 0, while GetPillowCoof takes the pillow's number from 1. Pillow
  // 2 thus has 7199 s, one short of the 7200 needed for level 1.
  auto h = Start(PillowSave(1, {0.0, 7199.0, 7200.0, 28800.0, 1e7}));
  quillow::Cont* c = h->cont();
  ASSERT_EQ(c->pillowCoof.size(), 4u);
  struct Case {
    int pillow, level;
    const char* why;
  } cases[] = {
      {1, 0, "no sleep yet"},
      {2, 0, "a second short of the next level"},
      {3, 1, "exactly the level's seconds"},
      {4, 2, "exactly the third level's seconds"},
      {5, 3, "long past the top level"},
      {0, 0, "no pillow"},
      {-1, 0, "no pillow"},
      {9, 0, "a pillow the list does not have"},
  };
  for (const Case& k : cases) EXPECT_EQ(c->GetPillowCoof(k.pillow), k.level) << k.why;
  // Without an argument the call answers for the pillow on the bed.
  EXPECT_EQ(c->GetPillowCoof(), 0) << "pillow 1 is in use";
}

TEST(PillowGrowth, ANewLevelDuringSleepRestartsTheSleepAndTellsThePlayer) {
  // Two seconds short of the 7200 for the next level, so it is reached during the short run below.
  auto h = Start(PillowSave(1, {7198.0, 0.0, 0.0, 0.0, 0.0}, true));
  quillow::Cont* c = h->cont();
  ASSERT_EQ(c->player->cAction2, 3) << "the character sleeps";
  EXPECT_EQ(c->data.pCoof, 0);
  quillow::GUIManager* gui = quillow::GUIManager::use();
  ASSERT_NE(gui, nullptr);
  // Waits up to 4 s but stops at the first frame with a message. The timer read further down then
  // still matches the remaining time written in the text.
  for (int i = 0; i < 40 && gui->helpText[0].empty(); ++i) h->Frames(1, 0.1f);
  EXPECT_EQ(c->data.pCoof, 1) << "the sleep began again at the new level";
  EXPECT_EQ(c->player->cpc, 1.0f);
  EXPECT_EQ(gui->helpText[0], Localization::GetText(4001)) << "titled with the pillow's name";
  const std::string& body = gui->helpText[1];
  EXPECT_NE(body.find(quillow::FormatText(Localization::GetText(444), {"1.5"})), std::string::npos) << body;
  // Rebuilds the time to the third level as the message shows it: 28800 less about 7200, plus 1,
  // makes roughly 21601 s.
  const float left = 28800.0f - float((*c->data.pillowTimer)[0]) + 1;
  const std::string next = quillow::FormatText(Localization::GetText(445), {"2"}) + Localization::Space() +
                           Localization::use()->TextTimer(left, true, true);
  EXPECT_NE(body.find("\n" + next), std::string::npos) << body;
}

TEST(PillowGrowth, SleepWhileTheGameWasClosedCountsAllAtOnce) {
  {
    // The inner block closes this game before the next one starts, so two games don't run side by
    // side.
    auto soon = Start(PillowSave(2, {0.0, 100.0, 0.0, 0.0, 0.0}, true), 1);
    EXPECT_NEAR((*soon->cont()->data.pillowTimer)[1], 101.0, 0.2);
  }
  auto later = Start(PillowSave(2, {0.0, 100.0, 0.0, 0.0, 0.0}, true), 14 * 86400.0);
  // Fourteen days are 1209600 s, added in full to the 100 already slept; this is far past the top
  // level, hence level 3.
  EXPECT_NEAR((*later->cont()->data.pillowTimer)[1], 100.0 + 14 * 86400.0, 0.2);
  EXPECT_EQ(later->cont()->GetPillowCoof(2), 3);
  EXPECT_DOUBLE_EQ((*later->cont()->data.pillowTimer)[0], 0) << "only the pillow in use grows";
}

TEST(PillowTurn, APillowTurnsOverOnlyAfterADayOfSleep) {
  // A day is 86400 s, so 400 s are missing, and that is the time the refusal has to name.
  auto h = Start(PillowSave(1, {86000.0, 0.0, 0.0, 0.0, 0.0}));
  quillow::Cont* c = h->cont();
  c->PillowRotate();
  h->Frames(2, 0.0f);
  quillow::GUIManager* gui = quillow::GUIManager::use();
  const std::string missing = Localization::use()->TextTimer(400.0f, true, true);
  EXPECT_NE(gui->helpText[1].find(Localization::GetText(104) + Localization::Space() + missing), std::string::npos)
      << gui->helpText[1];
  // Gives a turn the time it would need, so that the unchanged side really means it was refused.
  h->Run(1.0, 0.05f);
  EXPECT_FALSE(c->data.pillowBack) << "refused";
  EXPECT_EQ(SpriteOf("Room/Pillows/BedPillow"), "room/pillow-1-front");

  (*c->data.pillowTimer)[0] = 86401.0;
  c->PillowRotate();
  h->Run(1.0, 0.05f);
  EXPECT_TRUE(c->data.pillowBack);
  EXPECT_EQ(SpriteOf("Room/Pillows/BedPillow"), "room/pillow-1-back");
  engine::GameObject* pillow = engine::GameObject::FindByPath("Room/Pillows/BedPillow");
  EXPECT_FLOAT_EQ(pillow->transform.localPosition.z, c->pillowTurnZ.y) << "it lies where a turned pillow lies";
  // Compared exactly, so the turn has to end by setting the flat rotation, not by stopping close
  // to it.
  EXPECT_EQ(pillow->transform.localRotation, glm::quat(1, 0, 0, 0)) << "flat on the bed again";
  c->PillowRotate();
  h->Run(1.0, 0.05f);
  EXPECT_FALSE(c->data.pillowBack) << "a turned pillow always turns back";
}

TEST(PillowRoom, TheBedPillowAndTheSparePillowsBesideIt) {
  auto h = Start(PillowSave(2, {0.0, 0.0, 0.0, 0.0, 0.0}));
  EXPECT_TRUE(Shown("Room/Pillows/BedPillow"));
  EXPECT_EQ(SpriteOf("Room/Pillows/BedPillow"), "room/pillow-2-front");
  EXPECT_TRUE(Shown("Room/Pillows/Spares"));
  EXPECT_TRUE(Shown("Room/Pillows/Spares/Spare1"));
  EXPECT_EQ(SpriteOf("Room/Pillows/Spares/Spare1"), "room/pillow-1-front");
  // The slots are filled without gaps and don't carry pillow numbers: with pillow 2 on the bed,
  // pillow 3 lies in the second slot and the third stays empty.
  EXPECT_EQ(SpriteOf("Room/Pillows/Spares/Spare2"), "room/pillow-3-front");
  EXPECT_FALSE(Shown("Room/Pillows/Spares/Spare3")) << "only owned pillows lie beside the bed";
  auto* bedMenu = engine::GameObject::FindByPath("Room/Bed")->GetComponent<quillow::ClickObject>();
  EXPECT_FALSE(bedMenu->actions[3].hide) << "the pillow can be turned over";
  EXPECT_FALSE(bedMenu->actions[4].hide) << "and taken off";

  // Taking the pillow off leaves all three owned pillows as spares, which is why the third slot
  // fills up.
  h->cont()->PillowRemove();
  EXPECT_EQ(InUse(*h), 0);
  h->Frames(1, 0.0f);
  EXPECT_TRUE(bedMenu->actions[3].hide) << "no pillow to turn";
  EXPECT_TRUE(bedMenu->actions[4].hide);
  EXPECT_FALSE(Shown("Room/Pillows/BedPillow"));
  EXPECT_TRUE(Shown("Room/Pillows/Spares/Spare3")) << "the removed pillow joins the spares";
}

TEST(PillowRoom, ADeliveredPillowIsCarriedToBedAndPutInPlace) {
  auto h = Start(PillowSave(0, {0.0, 0.0, 0.0, 0.0, 0.0}));
  quillow::Cont* c = h->cont();
  // Takes the index from 0, so 2 is the third pillow, which the shop notes as 3.
  c->GetPillow(2);
  EXPECT_EQ(InUse(*h), 3);
  EXPECT_TRUE(Shown("Player/Stand/CarriedPillow"));
  EXPECT_EQ(SpriteOf("Player/Stand/CarriedPillow"), "room/pillow-3-front");
  // The arms are hidden while the pillow is carried and have to be back once it lies on the bed.
  for (engine::GameObject* arm : c->player->arm) EXPECT_FALSE(arm->activeSelf());

  engine::GameObject::FindByPath("Room/Bed")->SendMessage("Sleep", 0, false);
  // The walk to bed may take up to 600 steps of 0.05 s, or 30 s; the check that follows reports a
  // character that didn't arrive.
  for (int i = 0; i < 600 && c->player->cAction2 != 3; ++i) h->Frames(1, 0.05f);
  ASSERT_EQ(c->player->cAction2, 3) << "the character went to bed";
  EXPECT_FALSE(Shown("Player/Stand/CarriedPillow"));
  for (engine::GameObject* arm : c->player->arm) EXPECT_TRUE(arm->activeSelf());
  EXPECT_TRUE(Shown("Room/Pillows/BedPillow"));
  EXPECT_EQ(SpriteOf("Room/Pillows/BedPillow"), "room/pillow-3-front");
}

TEST(PillowRestart, TheChosenPillowAndItsSideComeBackAfterARestart) {
  // The third pillow has 90000 s, more than the day that turning it over requires.
  auto h = Start(PillowSave(1, {0.0, 0.0, 90000.0, 0.0, 0.0}));
  h->cont()->PillowSet(2);
  h->cont()->PillowRotate();
  h->Run(1.0, 0.05f);
  ASSERT_TRUE(h->cont()->data.pillowBack);
  h->Restart(60);
  h->Frames(5, 0.0f);
  // The controller is fetched again from the harness after the restart; a pointer kept from before
  // would belong to the old game.
  EXPECT_EQ(InUse(*h), 3);
  EXPECT_TRUE(h->cont()->data.pillowBack);
  EXPECT_EQ(SpriteOf("Room/Pillows/BedPillow"), "room/pillow-3-back");
  EXPECT_EQ(SpriteOf("Room/Pillows/Spares/Spare1"), "room/pillow-1-front");
}

TEST(PillowRestart, ASavedPillowPastTheListMeansNoPillowAndOneWarning) {
  // The list holds five pillows, so 9 can't be placed. The saved number falls back to 0, and the
  // warning is counted to show it isn't repeated on each frame.
  auto h = Start(PillowSave(9, {0.0, 0.0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(InUse(*h), 0);
  EXPECT_FALSE(Shown("Room/Pillows/BedPillow"));
  EXPECT_EQ(h->CountLogged("The pillow in use is not in the list: 9"), 1);
}

}  // namespace
