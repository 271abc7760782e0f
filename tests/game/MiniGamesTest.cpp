// The three mini-games played the way a player plays them: swipes that throw paper and
// darts, a held and released water bag, ten attempts a run, one rewarded run a day, the
// mood it brings, and the games that need the light or the daylight.
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody.h"
#include "game/controller/Cont.h"
#include "game/device/AdCont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/minigames/ArmStreetGame.h"
#include "game/minigames/DartsGame.h"
#include "game/minigames/DropGameObj.h"
#include "game/minigames/GameCont.h"
#include "game/minigames/StreetGame.h"
#include "game/minigames/TrashGame.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::GameCont;
using quillow::GUIManager;
using quillow::Localization;

// These numbers index `games` and `Save`, and other numbers are built on them: the advert answer
// carries 18 plus the game, and SelectGame counts from one. Reordering them breaks those sums as
// well as the lookups.
constexpr int kBin = 0, kStreet = 1, kDarts = 2;

// Builds a room from a known save instead of a returning player's, so that a test can choose the
// clock, the lamp and the random seed. The seed has a fixed default, so a test that names none
// plays out under the same one each time.
std::unique_ptr<GameHarness> Room(std::string now = "2026-06-15 12:00:00", bool lamp = true, uint32_t seed = 1) {
  harness::GameOptions o;
  o.now = std::move(now);
  o.seed = seed;
  auto h = std::make_unique<GameHarness>(o);
  h->Store("pl", std::string(R"({"money":100,"states":[150000.0,150000.0,150000.0],"lamp":)") +
                     (lamp ? "true" : "false") + "}");
  // The save has to be stored before the start, or the game would come up without this money,
  // these needs and this lamp.
  h->StartGame();
  h->Frames(40);
  GUIManager::use()->ForceResetText();
  return h;
}

// Dereferences the current controller unchecked, so a room must have been started first.
GameCont& G() { return *GameCont::use(); }
// Gives a reference into the game's own save: tests write through it to set up a run and read it
// again later to see what the game changed.
quillow::GameSave& Save(int v) { return G().Save(v); }

// Starts game v and closes its rules, as the player does before the first move.
void Begin(GameHarness& h, int v) {
  // gtest's fatal assertions need a void function, and a failed one returns from Begin only; the
  // calling test goes on.
  ASSERT_TRUE(G().StartGames(v, true));
  h.Frames(2);
  h.cont()->CloseMessage();
  h.Frames(20);
  ASSERT_TRUE(G().games[size_t(v)].move) << "the first move is allowed";
}

// A swipe over the 1280×720 screen: pressed at `from`, dragged, released at `to`.
void Swipe(GameHarness& h, glm::vec2 from, glm::vec2 to) {
  auto& in = h.engine().input();
  in.MovePointer(from);
  in.PressPointer();
  h.Frames(1);
  // Five equal steps with a frame after each, so that the game sees a drag and not a jump. From y
  // 700 to 480 the pointer passes 656, 612, 568 and 524, and the fifth step lands exactly on `to`.
  for (int i = 1; i <= 5; ++i) {
    in.MovePointer(glm::mix(from, to, float(i) / 5));
    h.Frames(1);
  }
  in.ReleasePointer();
  h.Frames(1);
}

// Throws once and waits until the next move is allowed (or the run is over).
void Throw(GameHarness& h, int v, glm::vec2 release) {
  // The swipe starts straight below the release point, so its length is 700 minus the release's y:
  // a release at 480 makes a swipe of 220 pixels. It has to be longer than a fifth of the screen,
  // 144 pixels, to throw at all.
  Swipe(h, {release.x, 700}, release);
  // The last attempt ends the run and the move never comes back, hence the check of the current
  // game. The limit of 600 frames, about ten seconds, turns a throw that never settles into a
  // failed expectation instead of a hang.
  for (int i = 0; i < 600 && G().cGame == v && !G().games[size_t(v)].move; ++i) h.Frames(1);
}

using quillow::T;

// Passer-by c stands still at a world point: a path that starts and ends there.
void StandStill(quillow::StreetGame& street, int c, glm::vec3 world) {
  // Clips are in the street's own space, so the world point goes through the inverse of the
  // street's transform. The fourth component is 1 because this is a point: with 0 the street's
  // position would be ignored.
  const glm::vec3 local = glm::vec3(glm::inverse(street.transform().localToWorld()) * glm::vec4(world, 1));
  street.clips.push_back({local, local, 1000});
  // Each call appends a clip of its own, so pinning one passer-by leaves the paths of the others
  // as they were.
  street.hs[size_t(c)].clip = int(street.clips.size()) - 1;
  street.hs[size_t(c)].t = 0;
}

// ---------------------------------------------------------------------------------------
// Throws that hit and throws that miss

struct ThrowCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  int game;
  glm::vec2 release;
  // The whole score expected after one throw in a new run, not a gain on an earlier score.
  int points;
};

class Throws : public ::testing::TestWithParam<ThrowCase> {};

// Each case gets a new room and throws once. A miss has to cost an attempt and give the move back
// just as a hit does; only the points differ.
TEST_P(Throws, ASwipeThrowsAndScoresOnlyWhenItLandsInside) {
  const ThrowCase& k = GetParam();
  auto h = Room();
  Begin(*h, k.game);
  Throw(*h, k.game, k.release);
  EXPECT_EQ(Save(k.game).a, 9) << "the throw used an attempt";
  EXPECT_EQ(Save(k.game).p, k.points);
  EXPECT_TRUE(G().games[size_t(k.game)].move) << "the next move is allowed";
  for (quillow::ClickObject* o : quillow::ClickObject::All())
    EXPECT_FALSE(o->menu) << o->gameObject()->name << ": the swipe is the game's, not a tap on the room";
}

// The table varies one thing at a time. BinHit and BinShort share their x and swipe 220 and 160
// pixels, both over the 144 a throw needs, so BinShort is a real throw that falls short.
// BinBlownPast has BinHit's length but starts further left. DartWide moves DartHit sideways, and
// DartLow shortens it.
INSTANTIATE_TEST_SUITE_P(
    MiniGames, Throws,
    ::testing::Values(ThrowCase{"BinHit", kBin, {680, 480}, 1}, ThrowCase{"BinShort", kBin, {680, 540}, 0},
                      ThrowCase{"BinBlownPast", kBin, {560, 480}, 0}, ThrowCase{"DartHit", kDarts, {640, 320}, 1},
                      ThrowCase{"DartWide", kDarts, {760, 320}, 0}, ThrowCase{"DartLow", kDarts, {640, 480}, 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(MiniGames, ASwipeOfAFifthOfTheScreenOrLessThrowsNothing) {
  auto h = Room();
  Begin(*h, kBin);
  // Exactly 144 pixels, released at y 556: the limit itself still counts as too short. The second
  // swipe is 146 pixels, so the two pin the threshold to within two pixels.
  Swipe(*h, {640, 700}, {640, 700 - 0.2f * 720});
  h->Frames(30);
  EXPECT_EQ(Save(kBin).a, 10);
  EXPECT_TRUE(G().games[kBin].move) << "the move stays allowed";
  Swipe(*h, {640, 700}, {640, 700 - 0.2f * 720 - 2});
  h->Frames(10);
  EXPECT_EQ(Save(kBin).a, 9) << "a little longer and the paper flies";
}

TEST(MiniGames, TheFansWindPushesThePaperOnceAsItCrossesTheMiddleOfTheRoom) {
  auto h = Room();
  Begin(*h, kBin);
  // Read after the game has begun and before the throw, since it is the figure the push is
  // compared with below.
  const float wind = quillow::TrashGame::use()->speed;
  ASSERT_GE(wind, 1.0f);
  ASSERT_LE(wind, 2.9f);
  Swipe(*h, {680, 700}, {680, 480});
  engine::GameObject* paper = nullptr;
  // The thrown paper is found by its tag among the children of the game's object. It need not be
  // there in the frame of the release, so the search goes on for up to 30 frames.
  for (int i = 0; i < 30 && !paper; ++i) {
    for (auto& c : G().games[kBin].obj->children())
      if (c->tag == "MGObject") paper = c.get();
    if (!paper) h->Frames(1);
  }
  ASSERT_NE(paper, nullptr);
  auto* body = paper->GetComponent<engine::Rigidbody>();
  auto* drop = paper->GetComponent<quillow::DropGameObj>();
  float before = body->velocity.z;
  // The thrower stands on the side of positive x. Going one frame at a time keeps in `before` the
  // speed from just ahead of the crossing frame, so the difference after the loop is the push of
  // that single frame.
  while (paper->transform.position().x >= 0) {
    ASSERT_FALSE(drop->forced) << "no wind on the thrower's side";
    before = body->velocity.z;
    h->Frames(1);
  }
  EXPECT_TRUE(drop->forced);
  EXPECT_NEAR(body->velocity.z - before, wind, 1e-3f);
  const float after = body->velocity.z;
  h->Frames(5);
  EXPECT_NEAR(body->velocity.z, after, 1e-3f) << "once per throw";
}

TEST(MiniGames, TheDartsRingShrinksWithTheAttemptsLeft) {
  // a: 10, 9, 8 → (a − 5) × 0.2; 7, 6 → (a − 5) × 0.1 + 0.3; 5 … 0 → a × 0.05 + 0.1.
  const float expected[] = {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f};
  // The index is the number of attempts left: 8 gives 3 × 0.2 = 0.6, 7 gives 2 × 0.1 + 0.3 = 0.5,
  // and 5 gives 0.25 + 0.1 = 0.35.
  for (int a = 0; a <= 10; ++a) EXPECT_NEAR(quillow::DartsGame::RingSize(a), expected[a], 1e-5f) << a;

  auto h = Room();
  Begin(*h, kDarts);
  auto& darts = *quillow::DartsGame::use();
  EXPECT_FLOAT_EQ(darts.mSize, 1.0f) << "the first dart is judged against the whole ring";
  const glm::vec3 bull = darts.board->transform.position();
  // The same point, about 0.47 from the centre, is tried again at the smallest ring below, where
  // it must fall outside. Only the ring's size has changed between the two checks.
  EXPECT_TRUE(darts.InsideRing(bull + glm::vec3(0.45f, 0.15f, 0)));
  h->Run(2);
  EXPECT_NEAR(darts.dartMask->transform.localScale.x, 1.0f, 1e-4f) << "the ring grows to its size";
  // Nine darts later the tenth flies at the smallest ring.
  for (int i = 0; i < 9; ++i) Throw(*h, kDarts, {760, 320});
  ASSERT_EQ(Save(kDarts).a, 1);
  // One attempt is left, so the size is 1 × 0.05 + 0.1 = 0.15.
  EXPECT_NEAR(darts.mSize, 0.15f, 1e-5f);
  EXPECT_FALSE(darts.InsideRing(bull + glm::vec3(0.45f, 0.15f, 0)));
  EXPECT_TRUE(darts.InsideRing(bull + glm::vec3(0.05f, 0.05f, 0)));
  // The drawn ring trails the size that darts are judged by: `mSize` is already at its new value
  // while the mask is still closing in. The scale must be read before more frames run; six frames
  // are a tenth of a second.
  const float scale = darts.dartMask->transform.localScale.x;
  h->Frames(6);
  EXPECT_LT(darts.dartMask->transform.localScale.x, scale) << "shrinking at one unit a second";
}

TEST(MiniGames, TheWaterBagDropsOnlyWithAFullChargeAndSoaksThePersonBelow) {
  auto h = Room();
  Begin(*h, kStreet);
  auto& street = *quillow::StreetGame::use();
  auto* hand = G().games[kStreet].obj->FindChild("Hand")->GetComponent<quillow::ArmStreetGame>();
  ASSERT_NE(hand->waterBag, nullptr);
  EXPECT_TRUE(hand->waterBag->activeSelf()) << "the bag is held out while a move is allowed";
  for (auto& w : street.hs) EXPECT_NE(w.obj, nullptr) << "five people walk by";
  auto& in = h->engine().input();
  // Let go after half a second: nothing falls and the attempt is kept.
  in.MovePointer({640, 400});
  in.PressPointer();
  // At 60 frames a second this is half a second, and the 65 frames further down are just over one,
  // so the two presses lie on either side of a full charge.
  h->Frames(30);
  in.ReleasePointer();
  h->Frames(2);
  EXPECT_EQ(Save(kStreet).a, 10);
  EXPECT_EQ(hand->cBag, nullptr);
  // Held for over a second: the bag falls where the hand holds it, onto the person
  // standing there.
  in.PressPointer();
  h->Frames(65);
  in.ReleasePointer();
  h->Frames(1);
  ASSERT_NE(hand->cBag, nullptr);
  // The attempt is spent when the bag leaves the hand, while the point comes only after it lands.
  EXPECT_EQ(Save(kStreet).a, 9);
  EXPECT_FALSE(G().games[kStreet].move);
  const glm::vec3 below = hand->cBag->transform.position();
  // The name marks this very object, so that its removal can be told from its slot being filled
  // again with someone else.
  street.hs[0].obj->name = "Soaked";
  // One stands under the window, the others stand a metre aside.
  for (size_t i = 0; i < street.hs.size(); ++i)
    StandStill(street, int(i), below + glm::vec3(i == 0 ? 0.1f : 1.0f, 0, 0));
  for (int i = 0; i < 600 && hand->cBag; ++i) h->Frames(1);
  EXPECT_EQ(hand->cBag, nullptr) << "the bag reached the street";
  EXPECT_EQ(Save(kStreet).p, 1) << "only the one below is soaked";
  h->Frames(3);
  EXPECT_EQ(street.gameObject()->FindChild("Soaked"), nullptr) << "the soaked one goes, someone else comes";
  EXPECT_NE(street.hs[0].obj, nullptr);
  h->Run(0.5);
  EXPECT_TRUE(G().games[kStreet].move) << "the next bag may be dropped";
}

TEST(MiniGames, ABagThatLandsOnNobodyScoresNothing) {
  auto h = Room();
  Begin(*h, kStreet);
  auto& street = *quillow::StreetGame::use();
  auto* hand = G().games[kStreet].obj->FindChild("Hand")->GetComponent<quillow::ArmStreetGame>();
  auto& in = h->engine().input();
  in.MovePointer({640, 400});
  in.PressPointer();
  h->Frames(65);
  in.ReleasePointer();
  h->Frames(1);
  ASSERT_NE(hand->cBag, nullptr);
  // Every slot is pinned, so that nobody can stroll under the bag by chance. They stand 0.2 away
  // along y, twice the distance at which the test above still scores along x.
  for (int i = 0; i < quillow::StreetGame::kSlots; ++i)
    StandStill(street, i, hand->cBag->transform.position() + glm::vec3(0, 0.2f, 0));
  for (int i = 0; i < 600 && hand->cBag; ++i) h->Frames(1);
  EXPECT_EQ(Save(kStreet).p, 0);
  EXPECT_EQ(Save(kStreet).a, 9);
}

// ---------------------------------------------------------------------------------------
// The run: ten attempts, the end, its reward and the day's turn

struct RewardCase {
  // Put straight into the save in place of ten played attempts.
  int points;
  int mood;  // percent
};

class RunEnd : public ::testing::TestWithParam<RewardCase> {};

// With one attempt left, a single wide dart ends the run. It has to miss, because a hit would add
// a point and move the case off its expected mood.
TEST_P(RunEnd, TheLastAttemptEndsTheRunAndTheMoodRisesByTheScore) {
  auto h = Room();
  Begin(*h, kDarts);
  Save(kDarts).p = GetParam().points;
  Save(kDarts).a = 1;
  Throw(*h, kDarts, {760, 320});
  h->Run(2);
  EXPECT_EQ(G().cGame, -1) << "the run is over";
  EXPECT_EQ(Save(kDarts).d, G().Today());
  EXPECT_TRUE(h->Logged("PlusStates: 2, " + std::to_string(GetParam().mood)));
  const std::string& body = GUIManager::use()->helpText[1];
  EXPECT_NE(body.find(quillow::FormatText(T(192), {T(16), std::to_string(GetParam().mood) + "%"})), std::string::npos)
      << body;
  // Compares two truths, so the line about doubling must be there from ten points on and must be
  // missing below that.
  EXPECT_EQ(body.find(T(575)) != std::string::npos, GetParam().points >= 10) << "the doubled reward is said";
  EXPECT_FALSE(G().games[kDarts].obj->activeSelf()) << "the game's objects are put away";
  for (auto& c : G().games[kDarts].obj->children()) EXPECT_NE(c->tag, "MGObject") << "thrown darts are removed";
}

// Below ten points the mood rises by the score in percent; from ten on it rises by twice the
// score. 9 and 10 stand on either side of that step, giving 9 and 20.
INSTANTIATE_TEST_SUITE_P(MiniGames, RunEnd,
                         ::testing::Values(RewardCase{0, 0}, RewardCase{9, 9}, RewardCase{10, 20}, RewardCase{12, 24}));

TEST(MiniGames, ARunHasTenAttemptsAndTheGameIsPlayedOnceADayUntilMidnight) {
  auto h = Room("2026-06-15 23:57:00");
  Begin(*h, kBin);
  // A result of 0 from `find` means that the text begins with this, not merely that it contains
  // it.
  EXPECT_EQ(GUIManager::use()->helpText[2].find("<b>0 "), 0u) << GUIManager::use()->helpText[2];
  int throws = 0;
  // The cap lies above ten, so a run with too many attempts shows up as a wrong count and one that
  // never ends cannot hang the test.
  while (G().cGame == kBin && throws < 20) {
    Throw(*h, kBin, {560, 480});
    ++throws;
  }
  h->Run(2);
  EXPECT_EQ(throws, 10);
  EXPECT_EQ(G().cGame, -1);
  h->cont()->CloseMessage();
  EXPECT_FALSE(G().games[kBin].stat);
  EXPECT_FALSE(G().StartGames(kBin, true)) << "played today";
  EXPECT_EQ(GUIManager::use()->helpText[1], T(294));
  ASSERT_GE(GUIManager::use()->helpTextOption.size(), 2u);
  EXPECT_EQ(GUIManager::use()->helpTextOption[1].message, "MiniGameTutorial");
  h->cont()->CloseMessage();
  // 200 seconds in steps of half a second: from 23:57 midnight is 180 seconds away, and the throws
  // have already used some of them.
  h->Run(200, 0.5f);  // past midnight
  ASSERT_EQ(engine::DayOfYear(h->clock()->time), G().Today());
  EXPECT_TRUE(G().StartGames(kBin, true)) << "a new day, a new run";
  EXPECT_EQ(Save(kBin).a, 10);
}

// One hit and one miss leave 1 point and 8 attempts. Passing false to StartGames leaves the game,
// and a second start on the same day takes up the same run because it was never finished.
TEST(MiniGames, ARunLeftHalfwayGoesOnWithItsPointsAndAttempts) {
  auto h = Room();
  Begin(*h, kDarts);
  Throw(*h, kDarts, {640, 320});
  Throw(*h, kDarts, {760, 320});
  ASSERT_EQ(Save(kDarts).p, 1);
  EXPECT_TRUE(G().StartGames(kDarts, false));
  h->Frames(10);
  EXPECT_EQ(Save(kDarts).a, 8);
  EXPECT_FALSE(h->Logged("PlusStates: 2,")) << "no reward for half a run";
  Begin(*h, kDarts);
  EXPECT_EQ(Save(kDarts).a, 8);
  EXPECT_EQ(Save(kDarts).p, 1);
}

TEST(MiniGames, TheBackButtonLeavesAGameAndTheRunWaitsForTheNextStart) {
  auto h = Room();
  Begin(*h, kBin);
  Throw(*h, kBin, {560, 480});
  h->Frames(2);
  ASSERT_TRUE(h->gui().Press(T(81))) << "the corner button says Back during a game";
  h->Frames(2);
  EXPECT_EQ(G().cGame, -1);
  EXPECT_EQ(Save(kBin).a, 9);
  h->Frames(10);
  EXPECT_FALSE(G().games[kBin].obj->activeSelf());
  EXPECT_TRUE(h->gui().HasButton(T(80))) << "the room's menu button again";
}

TEST(MiniGames, APracticeRunLeavesTheDayTheExtraRunAndTheNeedsAlone) {
  auto h = Room();
  auto& s = Save(kDarts);
  s.d = G().Today();
  s.a = 0;
  s.p = 4;
  // The save was changed behind the game's back, so what follows from it has to be worked out
  // again before StartGames is asked.
  G().UpdateStat(kDarts);
  ASSERT_FALSE(G().StartGames(kDarts, true));
  // The refusal offers the extra run for an advert, then practice, then closing.
  auto& options = GUIManager::use()->helpTextOption;
  ASSERT_GE(options.size(), 3u);
  EXPECT_EQ(options[0].message, "ShowAd");
  EXPECT_EQ(options[0].messageNum, 18 + kDarts);
  EXPECT_EQ(options[1].message, "MiniGameTutorial");
  EXPECT_EQ(options[1].messageNum, kDarts);
  h->Frames(30);  // the window opens
  ASSERT_TRUE(h->gui().Press(T(341)));
  h->Frames(2);
  EXPECT_EQ(G().cGame, kDarts);
  EXPECT_TRUE(G().games[kDarts].tutorial);
  EXPECT_EQ(G().title, T(4643) + ": " + T(341));
  EXPECT_EQ(GUIManager::use()->helpText[1], T(342));
  h->cont()->CloseMessage();
  h->Frames(20);
  // Aimed at the centre on purpose: these throws would earn a reward in a counted run, so the
  // missing log line below means something.
  for (int i = 0; i < 10 && G().cGame == kDarts; ++i) Throw(*h, kDarts, {640, 320});
  h->Run(2);
  EXPECT_EQ(G().cGame, -1);
  EXPECT_EQ(s.d, G().Today());
  EXPECT_FALSE(s.ls);
  EXPECT_EQ(s.ld, 0);
  EXPECT_FALSE(h->Logged("PlusStates: 2,"));
  EXPECT_FALSE(G().games[kDarts].tutorial);
}

TEST(MiniGames, TheExtraRunIsOfferedOnlyWhenNoneWasUsedToday) {
  auto h = Room();
  auto& s = Save(kBin);
  s.d = s.ld = G().Today();
  G().UpdateStat(kBin);
  ASSERT_FALSE(G().StartGames(kBin, true));
  auto& options = GUIManager::use()->helpTextOption;
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options[0].message, "MiniGameTutorial");
  // A granted extra run opens the game again, once.
  s.ls = true;
  s.ld = 0;
  // Without this the game would still go by the refusal worked out before the save was changed.
  G().UpdateStat(kBin);
  EXPECT_TRUE(G().games[kBin].stat);
  h->cont()->CloseMessage();
  EXPECT_TRUE(G().StartGames(kBin, true));
}

// ---------------------------------------------------------------------------------------
// Light, power and daylight

struct RefusalCase {
  const char* name;
  std::string now;
  bool lamp;
  bool lOff;
  bool dark;
  int game;
  // Otherwise the number of the text that the refusal must show.
  int error;  // 0: the game starts
};

class Conditions : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Conditions, AGameThatNeedsLightOrDaylightSaysWhyItCannotStart) {
  const RefusalCase& k = GetParam();
  auto h = Room(k.now, k.lamp);
  h->cont()->data.lOff = k.lOff;
  h->cont()->weatherDark = k.dark;
  // Lamp, power and weather are set after the room has started, so the games have to look at them
  // again before the start is tried.
  G().UpdateStat();
  // One comparison covers both outcomes: a refused case must return false and an allowed one true.
  EXPECT_EQ(G().StartGames(k.game, true), k.error == 0);
  if (k.error) {
    EXPECT_EQ(GUIManager::use()->helpText[1], T(k.error));
    EXPECT_EQ(G().cGame, -1);
  } else {
    EXPECT_EQ(G().cGame, k.game);
  }
}

// Most cases change one condition from a game that starts. BinInTheDark is the counterpart to
// DartsInTheDark: the same dark room stops the darts but not the bin. StreetByNight keeps the lamp
// on, which does not stand in for daylight.
INSTANTIATE_TEST_SUITE_P(
    MiniGames, Conditions,
    ::testing::Values(RefusalCase{"DartsInTheLight", "2026-06-15 12:00:00", true, false, false, kDarts, 0},
                      RefusalCase{"DartsInTheDark", "2026-06-15 12:00:00", false, false, false, kDarts, 426},
                      RefusalCase{"DartsInAPowerCut", "2026-06-15 12:00:00", true, true, false, kDarts, 426},
                      RefusalCase{"BinInTheDark", "2026-06-15 12:00:00", false, false, false, kBin, 0},
                      RefusalCase{"StreetByDay", "2026-06-15 12:00:00", true, false, false, kStreet, 0},
                      RefusalCase{"StreetByNight", "2026-12-15 02:00:00", true, false, false, kStreet, 4647},
                      RefusalCase{"StreetOnADarkDay", "2026-06-15 12:00:00", true, false, true, kStreet, 4648}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(MiniGames, TheMenuEntryOfAGameThatCannotBePlayedNowIsGreyed) {
  auto h = Room("2026-06-15 12:00:00", false);
  auto* board = engine::GameObject::FindByPath("Room/DartBoard")->GetComponent<quillow::ClickObject>();
  ASSERT_FALSE(board->actions.empty());
  EXPECT_FALSE(board->actions[0].enabled) << "darts need the light";
  h->cont()->data.lamp = true;
  // UpdateStat is deliberately not called here: the entry has to follow the lamp by itself within
  // a frame.
  h->Frames(1);
  EXPECT_TRUE(board->actions[0].enabled) << "the entry follows the light";
  h->cont()->data.lOff = true;
  h->Frames(1);
  EXPECT_FALSE(board->actions[0].enabled) << "and the power";
}

// ---------------------------------------------------------------------------------------
// Every entry and answer reaches a receiver

TEST(MiniGames, EveryGamesMenuEntryStartsItsGame) {
  for (const char* path : {"Room/GameBin", "Room/WaterBags", "Room/DartBoard"}) {
    auto h = Room();
    auto* click = engine::GameObject::FindByPath(path)->GetComponent<quillow::ClickObject>();
    ASSERT_EQ(click->actions.size(), 1u) << path;
    const auto& e = click->actions[0];
    // The entry names its receiver by scene path, so this follows the same data a chosen entry
    // carries and fails if the path or the message no longer matches the scene.
    engine::GameObject* receiver = engine::GameObject::FindByPath(e.controller);
    ASSERT_NE(receiver, nullptr) << path;
    EXPECT_TRUE(receiver->SendMessage(e.message, e.messageNum)) << path;
    EXPECT_NE(G().cGame, -1) << path;
    // Ties the started game back to the object whose menu was used, so two entries with swapped
    // numbers would be caught.
    EXPECT_EQ(G().games[size_t(G().cGame)].bo, click->gameObject()) << path;
  }
}

TEST(MiniGames, TheAdvertAnswerReachesTheAdvert) {
  auto h = Room();
  Save(kStreet).d = G().Today();
  G().UpdateStat(kStreet);
  ASSERT_FALSE(G().StartGames(kStreet, true));
  h->Frames(30);
  // The label depends on the controller's choice of text, so the test asks for the same choice
  // instead of fixing a number.
  ASSERT_TRUE(h->gui().Press(T(h->cont()->AdTextNumber(467))));
  h->Frames(2);
  ASSERT_TRUE(quillow::AdCont::use());
  // 18 + 1 = 19, the number that tells the advert which game's extra run it pays for.
  EXPECT_EQ(quillow::AdCont::use()->copyAd, 18 + kStreet) << "the card of thanks shows for the extra run";
  EXPECT_FALSE(h->Logged("has no receiver"));
}

TEST(MiniGames, SelectGameWalksToTheGameAndStartsIt) {
  auto h = Room();
  // SelectGame counts the games from one, so the darts are 3 here. The 15 seconds that follow
  // leave time for the walk, since the game starts only on arrival.
  h->cont()->gameObject()->SendMessage("SelectGame", kDarts + 1);
  h->Run(15);
  EXPECT_EQ(G().cGame, kDarts);
}

}  // namespace
