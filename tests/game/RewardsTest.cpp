// Rewards for the desktop's card of thanks: watched to the end, the kind waits in the save,
// the game starts again and the room grants it once; closed early, nothing at all.
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/controller/Cont.h"
#include "game/data/GameData.h"
#include "game/device/AdCont.h"
#include "game/life/Player.h"
#include "game/minigames/GameCont.h"
#include "game/text/Localization.h"
#include "game/text/TextNumber.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ThankYouCard.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::Localization;

quillow::ThankYouCard* Card() { return engine::Engine::Get().FindObjectOfType<quillow::ThankYouCard>(); }
using quillow::T;

// Frames until the room has started again after the restart through the loading scene.
void UntilTheRoomAgain(GameHarness& h) {
  for (int i = 0; i < 600; ++i) {
    h.Frames(1);
    if (h.activeScene() == "Main" && h.cont() && h.cont()->loaded && h.engine().timeSinceLevelLoad() > 0.5f) return;
  }
  FAIL() << "the room did not start again";
}

TEST(Rewards, ACoffeeCardWatchedToTheEndGrantsItsHourOnceAfterTheRestart) {
  auto h = GameHarness::Returning();
  const int money = h->cont()->data.money;
  const float speed = h->cont()->data.speedTime;
  h->cont()->ShowAd(1);
  h->Frames(2);
  ASSERT_TRUE(Card() && Card()->IsShowing());
  EXPECT_TRUE(h->gui().HasText(T(4461)));
  h->Run(quillow::ThankYouCard::kSeconds + 0.5, 1.0f / 30);
  UntilTheRoomAgain(*h);
  EXPECT_TRUE(h->Logged("Donate: 1"));
  quillow::Cont* c = h->cont();
  EXPECT_EQ(c->data.d, 0);
  EXPECT_GE(c->data.speedTime, speed + 3600 - 60);
  EXPECT_EQ(c->data.money, money + 50);
  const std::string& help = quillow::GUIManager::use()->helpText[1];
  EXPECT_NE(help.find(T(178)), std::string::npos) << help;
  EXPECT_NE(help.find("50" + Localization::CurrencySymbol()), std::string::npos) << help;
  // Another start grants nothing more.
  h->Restart();
  EXPECT_EQ(h->cont()->data.money, money + 50);
  EXPECT_EQ(h->CountLogged("Donate: "), 1);
}

TEST(Rewards, ACardClosedBeforeItsTimeGrantsNothingAndLeavesTheSaveAlone) {
  auto h = GameHarness::Returning();
  const int money = h->cont()->data.money;
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "the back key" : "the close button");
    h->cont()->ShowAd(9);
    h->Frames(60);
    ASSERT_TRUE(Card()->IsShowing());
    if (backKey)
      quillow::GUIManager::use()->platformOverlay = false;
    else
      Card()->Close();
    h->Frames(2);
    EXPECT_FALSE(Card()->IsShowing());
    EXPECT_EQ(quillow::AdCont::use()->copyAd, 0);
    EXPECT_EQ(h->cont()->data.d, 0);
    h->Run(3);
    EXPECT_EQ(h->activeScene(), "Main");
    EXPECT_EQ(h->cont()->data.money, money);
  }
}

TEST(Rewards, AKindWithoutAGrantIsClearedAndGrantsNothing) {
  auto h = GameHarness::Returning();
  h->cont()->data.d = 4;
  h->cont()->Save();
  const int money = h->cont()->data.money;
  h->Restart();
  EXPECT_TRUE(h->Logged("Donate: 4"));
  EXPECT_EQ(h->cont()->data.d, 0);
  EXPECT_EQ(h->cont()->data.money, money);
}

// A reward is cleared in the same moment as it is granted: whatever save comes first holds both.
TEST(Rewards, TheGrantAndTheClearingGoTogether) {
  auto h = GameHarness::Returning();
  h->cont()->data.d = 9;
  h->cont()->Save();
  const int money = h->cont()->data.money;
  h->Restart();
  EXPECT_EQ(h->cont()->data.d, 0);
  EXPECT_EQ(h->cont()->data.money, money + 25);
  h->Restart();
  EXPECT_EQ(h->cont()->data.money, money + 25) << "granted once";
}

TEST(Rewards, EachSmallRewardAddsItsStock) {
  struct Case {
    int kind;
    const char* what;
  };
  for (const Case& k : {Case{24, "masks"}, Case{25, "toilet paper"}, Case{37, "water"}}) {
    SCOPED_TRACE(k.what);
    auto h = GameHarness::Returning();
    quillow::Cont* c = h->cont();
    const int masks = c->data.mask ? c->data.mask->c : 0, paper = c->data.tp, water = c->data.waterCount;
    c->StartCoroutine(c->Donate(k.kind));
    h->Frames(2);
    EXPECT_EQ(c->data.mask ? c->data.mask->c : 0, masks + (k.kind == 24 ? 5 : 0));
    EXPECT_EQ(c->data.tp, paper + (k.kind == 25 ? 5 : 0));
    EXPECT_EQ(c->data.waterCount, water + (k.kind == 37 ? 1 : 0));
  }
}

}  // namespace

namespace {

TEST(Rewards, AnExtraRunOfAMiniGameIsGrantedForThatGame) {
  auto h = GameHarness::Returning();
  quillow::Cont* c = h->cont();
  c->StartCoroutine(c->Donate(19));
  h->Frames(2);
  ASSERT_TRUE(quillow::GameCont::use());
  EXPECT_FALSE(quillow::GameCont::use()->Save(0).ls);
  EXPECT_TRUE(quillow::GameCont::use()->Save(1).ls);
}

}  // namespace

namespace {

// Each pet's advert feeds that pet: the cat and the dog by their kinds, the rare cat and the
// caracal by theirs.
TEST(Rewards, EachPetsFoodAdvertFeedsThatPet) {
  for (auto [kind, pet] : {std::pair{16, 0}, std::pair{17, 1}, std::pair{35, 2}, std::pair{39, 3}}) {
    SCOPED_TRACE(kind);
    auto h = GameHarness::Returning();
    quillow::Cont* c = h->cont();
    c->data.a.emplace(4);
    for (auto& a : *c->data.a) a.s = true;
    c->data.aTimes.emplace(4, 1000.0);
    c->StartCoroutine(c->Donate(kind));
    h->Frames(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*c->data.a)[size_t(i)].sp > 0, i == pet) << "pet " << i;
  }
}

}  // namespace
