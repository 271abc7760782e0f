// The loading scene's save decision, against a sync service the test controls: which game the
// room opens with, when the player is asked first, the skip button, and a flow that cannot go
// on.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"
#include "game/online/DefaultLoadingPlatformService.h"
#include "game/online/ISyncPlatformService.h"
#include "game/online/Loading.h"
#include "game/online/PlatformServices.h"
#include "game/text/Localization.h"
#include "game/ui/LoadingScreen.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using quillow::Loading;
using quillow::LoadingScreen;
using quillow::Localization;
using quillow::PlatformServices;

const char* kDeviceGame = R"({"name":"Device","money":100,"states":[1000.0,1000.0,1000.0]})";
const char* kAccountGame = R"({"name":"Account","money":777,"states":[1000.0,1000.0,1000.0]})";

// An account whose answer the test chooses: at once, or never.
class FakeSync : public quillow::ISyncPlatformService, public quillow::ISyncPlatformCanExit {
 public:
  bool linked = true;
  std::optional<bool> answer = true;  // none: the information request never answers
  quillow::SyncInfo info;
  std::string counter = "3";
  bool errorFlag = false;
  int exits = 0;

  std::string SyncUrl() const override { return "http://127.0.0.1:9/sync/"; }
  bool IsNeedReload() const override { return false; }
  bool HasSyncData() override { return linked; }
  void LoadSyncLog(std::function<void(bool)> onLoaded) override {
    if (!answer) return;
    if (!*answer) errorFlag = true;
    if (onLoaded) onLoaded(*answer);
  }
  void ClearSyncInfo() override {}
  Form PrepareSyncData() override { return {{"log", "someone"}, {"pass", "secret"}}; }
  std::string GetSyncName() const override { return linked ? "someone" : ""; }
  std::string GetSaveCounter() const override { return counter; }
  void GetSaves(int index, const std::function<void(const std::string&)>& onGet) override {
    onGet(index == 1 ? info.s1 : index == 2 ? info.s2 : info.s3);
  }
  void UpdateSaveCounter(const std::string& saveCounter) override { counter = saveCounter; }
  std::string GetLoadedSaveCounter() const override { return info.syncCount; }
  void ResetSave(std::function<void()> onReset) override { onReset(); }
  bool IsErrorLoadedSyncInfo() const override { return errorFlag; }
  void SetErrorLoadedSyncInfo(bool v) override { errorFlag = v; }
  const quillow::SyncInfo* GetSyncInfo() const override { return &info; }
  void Exit() override {
    ++exits;
    linked = false;
  }
};

// The platform of a build that cannot go on without the account.
class NoSkipLoading : public quillow::DefaultLoadingPlatformService {
 public:
  bool AvailableSkipSync() const override { return false; }
};

class LoadingTest : public ::testing::Test {
 protected:
  // A device with its own game under way, and the account as the test sets it.
  void SetUp() override {
    h_.reset();  // one game at a time
    h_ = std::make_unique<GameHarness>();
    h_->Store("pl", kDeviceGame);
    h_->Store("date", "device-date");
    auto sync = std::make_unique<FakeSync>();
    sync_ = sync.get();
    PlatformServices::SetSyncService(std::move(sync));
  }

  // Runs the loading scene's frames until it has left for the room, or for `seconds` of
  // frame time at most.
  void RunLoading(double seconds = 3.0) {
    auto& engine = h_->engine();
    if (h_->activeScene() != "Loading") engine.scenes().LoadScene(0);
    for (double t = 0; t < seconds; t += Loading::kTick) {
      engine.Frame(Loading::kTick);
      if (h_->activeScene() != "Loading" && !engine.scenes().loadPending() && h_->cont() && h_->cont()->loaded) return;
    }
  }
  // Whose game the room plays.
  std::string RoomGame() { return h_->cont() ? h_->cont()->data.name : ""; }
  bool Asked() { return Loading::use && Loading::use->AskingToReplace(); }
  void Press(int text) {
    ASSERT_TRUE(h_->gui().Press(Localization::GetText(text))) << Localization::GetText(text);
    h_->engine().Frame(Loading::kTick);
  }

  std::unique_ptr<GameHarness> h_;
  FakeSync* sync_ = nullptr;
};

TEST_F(LoadingTest, TheCountersAndTheAccountsGameDecideWhichGameTheRoomOpensWith) {
  struct Case {
    const char* what;
    bool linked;
    bool reachable;
    std::string deviceCounter, serverCounter, s1;
    bool accountsGame;  // else the device's
    std::string counterAfter;
    bool unreadable = false;  // the account's game was offered and refused
  };
  const std::string cut = std::string(kAccountGame).substr(0, 20);
  const Case cases[] = {
      {"no account on this device", false, true, "0", "12", kAccountGame, false, "0"},
      {"the account does not answer", true, false, "0", "12", kAccountGame, false, "0"},
      {"just logged in and chose the account's game", true, true, "0", "12", kAccountGame, true, "12"},
      {"the same counter: this device's game is the latest", true, true, "12", "12", kAccountGame, false, "12"},
      {"an older counter on the server", true, true, "12", "9", kAccountGame, false, "12"},
      {"a counter of ten characters", true, true, "0", "1234567890", kAccountGame, false, "0"},
      {"no upload yet", true, true, "0", "", kAccountGame, false, "0"},
      {"the account's game was cut short", true, true, "0", "12", cut, false, "0", true},
      {"the account's game is no game", true, true, "0", "12", "hello", false, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    sync_->linked = c.linked;
    sync_->answer = c.reachable;
    sync_->counter = c.deviceCounter;
    sync_->info.syncCount = c.serverCounter;
    sync_->info.s1 = c.s1;
    sync_->info.s2 = "account-date";
    RunLoading();
    ASSERT_EQ(h_->activeScene(), "Main");
    EXPECT_FALSE(h_->Logged("Error deserializing game data: "));
    EXPECT_EQ(RoomGame(), c.accountsGame ? "Account" : "Device");
    EXPECT_EQ(sync_->counter, c.counterAfter);
    // The account's texts are taken all together or not at all.
    EXPECT_EQ(h_->Logged("Loaded date"), c.accountsGame);
    EXPECT_EQ(h_->Logged("Error deserializing game data from sync: "), c.unreadable);
    for (const auto& e : h_->logs()) EXPECT_EQ(e.message.find("\"Account\""), std::string::npos) << e.message;
  }
}

TEST_F(LoadingTest, AnEmptyAccountGameLeavesTheDevicesGameAndTakesTheOtherTexts) {
  sync_->counter = "0";
  sync_->info.syncCount = "12";
  sync_->info.s1 = "";
  sync_->info.s2 = "account-date";
  RunLoading();
  ASSERT_EQ(h_->activeScene(), "Main");
  EXPECT_EQ(RoomGame(), "Device");
  EXPECT_TRUE(h_->Logged("Preloading content"));
  EXPECT_TRUE(h_->Logged("Loaded date"));
  EXPECT_FALSE(h_->Logged("Loaded pl"));
  EXPECT_EQ(sync_->counter, "12");
}

// A device that has uploaded before holds play the account may not have: the player chooses.
TEST_F(LoadingTest, ANewerAccountGameReplacesAPlayedDevicesGameOnlyWhenThePlayerSaysSo) {
  sync_->counter = "3";
  sync_->info.syncCount = "12";
  sync_->info.s1 = kAccountGame;
  sync_->info.s2 = "account-date";

  RunLoading(2.0);
  ASSERT_EQ(h_->activeScene(), "Loading") << "nothing opens while the question is open";
  ASSERT_TRUE(Asked());
  EXPECT_TRUE(h_->gui().HasText(Localization::GetText(LoadingScreen::kReplaceQuestionText)));
  Press(LoadingScreen::kKeepDevicesGameText);
  RunLoading();
  ASSERT_EQ(h_->activeScene(), "Main");
  EXPECT_EQ(RoomGame(), "Device");
  EXPECT_EQ(sync_->counter, "3") << "asked again at the next start";

  h_->engine().scenes().LoadScene(0);
  RunLoading(2.0);
  ASSERT_TRUE(Asked());
  Press(LoadingScreen::kTakeAccountsGameText);
  RunLoading();
  ASSERT_EQ(h_->activeScene(), "Main");
  EXPECT_EQ(RoomGame(), "Account");
  EXPECT_EQ(sync_->counter, "12");
}

TEST_F(LoadingTest, ARefusedAccountIsLoggedOutAndTheLoadingStartsOverOnce) {
  sync_->counter = "3";
  sync_->info.syncCount = "logerror";
  RunLoading();
  ASSERT_EQ(h_->activeScene(), "Main");
  EXPECT_EQ(sync_->exits, 1);
  EXPECT_EQ(h_->CountLogged("LoadSyncLog: "), 2);
  EXPECT_TRUE(h_->Logged("Logerror, sync exit, reinit"));
  EXPECT_EQ(RoomGame(), "Device");
}

// An account that never answers: the room waits for it (the device's game might still be
// replaced), the skip button comes after fifty cycles of the dots, and it opens the room with
// the device's game and the uploads suspended.
TEST_F(LoadingTest, TheSkipButtonComesAfterItsDelayAndOpensTheRoomWithTheDevicesGame) {
  sync_->answer.reset();
  auto& engine = h_->engine();
  engine.scenes().LoadScene(0);
  engine.Frame(0);
  const std::string skip = Localization::GetText(Loading::kSkipText);  // the language is known now
  double shownAt = -1;
  for (double t = 0; t < 8 && shownAt < 0; t += Loading::kTick) {
    engine.Frame(Loading::kTick);
    if (h_->gui().HasButton(skip)) shownAt = t;
  }
  ASSERT_EQ(h_->activeScene(), "Loading");
  // Fifty cycles of three ticks.
  EXPECT_GT(shownAt, 50 * 3 * Loading::kTick);
  EXPECT_LT(shownAt, 55 * 3 * Loading::kTick);
  EXPECT_FALSE(sync_->errorFlag);
  ASSERT_TRUE(h_->gui().Press(skip));
  RunLoading();
  ASSERT_EQ(h_->activeScene(), "Main");
  EXPECT_EQ(RoomGame(), "Device");
  EXPECT_TRUE(sync_->errorFlag) << "the uploads wait for new credentials";
}

TEST_F(LoadingTest, WithoutSkippingAnUnreachableAccountStopsTheFlowWithItsMessage) {
  PlatformServices::SetLoadingService(std::make_unique<NoSkipLoading>());
  sync_->answer = false;
  RunLoading(8.0);
  EXPECT_EQ(h_->activeScene(), "Loading");
  ASSERT_NE(Loading::use, nullptr);
  EXPECT_EQ(Loading::use->lText.text, Localization::GetText(Loading::kCannotGoOnText));
  EXPECT_TRUE(h_->gui().HasText(Localization::GetText(Loading::kCannotGoOnText)));
  EXPECT_FALSE(h_->gui().HasButton(Localization::GetText(Loading::kSkipText)));
}

TEST_F(LoadingTest, TheLoadingWordShowsNoneOneAndTwoDotsInTurn) {
  sync_->answer.reset();  // the loading goes on for as long as the test looks
  auto& engine = h_->engine();
  engine.scenes().LoadScene(0);
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    engine.Frame(Loading::kTick);
    if (i > 10 && Loading::use) seen.insert(Loading::use->lText.text);
  }
  const std::string word = Localization::GetText(Loading::kLoadingWordText);
  EXPECT_EQ(seen, (std::set<std::string>{word, word + ".", word + ".."}));
  ASSERT_NE(Loading::use, nullptr);
  EXPECT_NE(Loading::use->logoText.text.find('\n'), std::string::npos);
  EXPECT_EQ(Loading::use->logoText.text.find("{0}"), std::string::npos);
}

// The room started without the loading scene (the account never read) goes through it first.
TEST(LoadingFirst, ARoomStartedBeforeTheAccountWasReadGoesThroughTheLoadingScene) {
  GameHarness h;
  h.Store("pl", kDeviceGame);
  h.engine().scenes().LoadScene("Main");
  h.Frames(1, 0.0f);
  EXPECT_FALSE(h.Logged("LoadSyncLog: "));
  for (int i = 0; i < 40 && !(h.activeScene() == "Main" && h.cont() && h.cont()->loaded); ++i) h.Frames(1, 0.0f);
  ASSERT_EQ(h.activeScene(), "Main");
  EXPECT_TRUE(h.Logged("LoadSyncLog: ")) << "the account was asked for on the way";
  EXPECT_EQ(h.cont()->data.name, "Device");
}

TEST(LoadingCounters, ALaterUploadIsTheLargerCounterAndWrapsAroundToOne) {
  struct Case {
    const char *device, *server;
    bool newer;
  };
  const Case cases[] = {
      {"9", "10", true},        {"10", "9", false},   {"12", "12", false},   {"0", "1", true},
      {"999999999", "1", true}, {"abc", "abd", true}, {"abc", "abc", false},
  };
  quillow::DefaultLoadingPlatformService service;
  for (const Case& c : cases) EXPECT_EQ(service.NeedUpdate(c.device, c.server), c.newer) << c.device << " " << c.server;
}

}  // namespace
