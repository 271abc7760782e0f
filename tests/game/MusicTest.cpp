/*
 * Starts the whole game as a returning player and checks which track plays, how loud it is and
 * what the settings store keeps. The tests drive the controller (its switch, the door event, a
 * custom clip), step frames, then read the music player. A change of track is checked only after
 * frames have run, because the player follows the controller's state frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "game/controller/Cont.h"
#include "game/data/MainSave.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;

engine::MusicPlayer& Music(GameHarness& h) { return h.engine().audio().music(); }

TEST(Music, AFirstStartSwitchesItOnAndRemembersIt) {
  auto h = GameHarness::Returning();
  EXPECT_TRUE(Music(*h).isPlaying());
  // The default of -1 is neither on nor off, so a missing key fails here.
  EXPECT_EQ(h->engine().settings().GetInt("sound", -1), 1);
  ASSERT_NE(Music(*h).playing(), nullptr);
  EXPECT_EQ(Music(*h).playing()->name, "music/flat");
}

TEST(Music, TheSwitchPausesItAndTheNextStartKeepsItOff) {
  auto h = GameHarness::Returning();
  h->cont()->Sound();
  EXPECT_FALSE(Music(*h).isPlaying());
  EXPECT_EQ(h->engine().settings().GetInt("sound", -1), 0);
  h->Frames(60);
  h->Restart();
  EXPECT_FALSE(Music(*h).isPlaying());
}

TEST(Music, TroubleFadesTheRoomOutAndItsOwnTrackIn) {
  auto h = GameHarness::Returning();
  h->Frames(30);
  EXPECT_FLOAT_EQ(Music(*h).volume(), 1);
  h->cont()->data.doorEvent = 3;  // someone at the door
  // Three frames start the fade without finishing it: cMusic already names the new track while the
  // old one still plays.
  h->Frames(3);
  EXPECT_EQ(h->cont()->cMusic, 2);
  EXPECT_LT(Music(*h).volume(), 1) << "the room's track fades out first";
  EXPECT_EQ(Music(*h).playing()->name, "music/flat");
  h->Frames(60);
  EXPECT_EQ(Music(*h).playing()->name, "music/trouble");
  EXPECT_FLOAT_EQ(Music(*h).volume(), 0.2f);
  h->cont()->data.doorEvent = 0;
  h->Frames(60);
  EXPECT_EQ(Music(*h).playing()->name, "music/flat");
  EXPECT_FLOAT_EQ(Music(*h).volume(), 1);
  EXPECT_TRUE(h->Logged("Set Music: 2"));
}

TEST(Music, APlayersOwnTrackReplacesEveryOther) {
  auto h = GameHarness::Returning();
  h->cont()->customMusic = std::make_shared<engine::AudioClip>(engine::AudioClip{"music/special"});
  h->Frames(2);
  EXPECT_EQ(Music(*h).playing()->name, "music/special");
  EXPECT_EQ(h->cont()->cMusic, -1);
}

}  // namespace
