// The loading scene and the content preload: a returning game gets its content before the
// room opens, a new game (or a save that does not read) opens at once, and a preload that
// never answers cannot keep the room shut.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "game/content/ContentLoader.h"
#include "game/content/DownloadableContent.h"
#include "game/content/DownloadableContentGroup.h"
#include "game/data/SaveJson.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::ContentLoader;
using Picture = quillow::DownloadableContent<engine::Texture>;

const char* kSave = R"({"money":100,"states":[1000.0,1000.0,1000.0]})";

// Frames of no time from the loading scene until the room is the active scene; -1 when it
// did not open within `limit` frames.
int FramesToRoom(GameHarness& h, int limit = 40) {
  h.engine().scenes().LoadScene(0);
  for (int i = 1; i <= limit; ++i) {
    h.Frames(1, 0.0f);
    if (h.activeScene() == "Main") return i;
  }
  return -1;
}

TEST(LoadingPreload, AReturningGameHasItsContentLoadedBeforeTheRoomOpens) {
  GameHarness h;
  h.Store("pl", kSave);
  h.engine().scenes().LoadScene(0);
  quillow::GameData saved;  // what the loading scene reads
  ASSERT_TRUE(quillow::FillFromText(saved, kSave).parseError.empty());
  int checked = 0;
  for (int i = 0; i < 40 && h.activeScene() != "Main"; ++i) {
    h.Frames(1, 0.0f);
    if (h.activeScene() != "Main") continue;
    // The first frame of the room: everything the save wanted is already in.
    ContentLoader* loader = ContentLoader::use();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->IsPreloaded());
    EXPECT_FALSE(loader->IsLoading());
    for (auto& content : loader->contentGroup->contents) {
      auto* picture = dynamic_cast<Picture*>(content.get());
      if (!picture || !picture->IsNeedPreload(saved)) continue;  // a poster not on the wall
      SCOPED_TRACE(picture->name);
      EXPECT_EQ(picture->state(), quillow::AssetState::Loaded);
      EXPECT_TRUE(picture->HasLoaded());
      ++checked;
    }
  }
  ASSERT_EQ(h.activeScene(), "Main");
  EXPECT_GT(checked, 0);
  EXPECT_EQ(h.CountLogged("Preloading content"), 1);
}

TEST(LoadingPreload, ANewGameOrASaveThatDoesNotReadOpensWithoutWaitingForContent) {
  struct Case {
    const char* name;
    const char* save;  // none: a new game
    const char* error;
    int roomPreloads;  // the room's own preload of what it reads
  };
  const Case cases[] = {
      {"new game", nullptr, nullptr, 0},
      {"cut save", R"({"money":100,"states":[1000.0,)", "Error deserializing game data: ", 0},
      // The room reads what the loading scene refused (the byte is replaced) and fetches
      // its content itself.
      {"broken text", "{\"money\":100,\"name\":\"\xff\"}", "Error deserializing game data: ", 1},
  };
  int returningFrames = 0;
  {
    GameHarness returning;  // one engine at a time
    returning.Store("pl", kSave);
    returningFrames = FramesToRoom(returning);
    ASSERT_GT(returningFrames, 0);
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    if (c.save) h.Store("pl", c.save);
    const int frames = FramesToRoom(h);
    ASSERT_GT(frames, 0);
    // No preload is asked for, so the room comes no later than for a game that preloads
    // (the loading text's first cycles set the pace for both).
    EXPECT_LE(frames, returningFrames);
    EXPECT_EQ(h.CountLogged("Preloading content"), c.roomPreloads);
    if (c.error) {
      EXPECT_EQ(h.CountLogged(c.error), 1);
    }
  }
}

TEST(LoadingPreload, APreloadThatNeverAnswersIsEndedByTheTimeLimitAndTheRoomOpens) {
  GameHarness h;
  h.Store("pl", kSave);
  h.engine().scenes().LoadScene(0);
  h.Frames(1, 0.0f);
  ContentLoader* loader = ContentLoader::use();
  ASSERT_EQ(h.activeScene(), "Loading");
  ASSERT_NE(loader, nullptr);
  // The preload waits for the asset store to be ready before it reads the group, so the
  // group can still be swapped: two references of one key, the second of which is never
  // answered.
  ASSERT_EQ(h.CountLogged("Preloading content"), 0);
  loader->contentGroup = quillow::DownloadableContentGroup::FromJson(nlohmann::json::parse(R"({"contents": [
    {"type": "TextureDownloadableContent", "name": "stuck-button", "contentId": "a", "asset": "gui/button"},
    {"type": "TextureDownloadableContent", "name": "stuck-button", "contentId": "b", "asset": "gui/button"}
  ]})"));
  ASSERT_NE(loader->contentGroup, nullptr);

  // The loading scene's own frames, one at a time.
  auto run = [&](double seconds) {
    for (int i = 0; i < int(seconds / 0.25); ++i) h.engine().Frame(0.25f);
  };
  run(6.0);  // past the five seconds, but one preload is still pending
  EXPECT_EQ(h.activeScene(), "Loading");
  EXPECT_TRUE(loader->IsLoading());
  run(3.0);  // the preloader's seven-second limit ends it (its clock starts after the city step)
  EXPECT_EQ(h.activeScene(), "Main");
  EXPECT_EQ(h.CountLogged("Preload time limit reached, forcing 1 pending items to completion"), 1);
  EXPECT_EQ(h.CountLogged("Avoiding duplicate preload for asset: stuck-button"), 1);
  Picture::ClearCache();
}

}  // namespace
