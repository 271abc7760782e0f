// The start-up loading end to end: game harnesses (devices) against a real quillow-server on
// a loopback port. A second device takes the account's game through the loading scene, two
// devices in turn never lose the newer game unasked, a changed password sends the other
// device back to the log-in, a start without the server opens the device's game at once, and
// the loading with the server on loopback reaches the room within a second.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/WebClient.h"
#include "game/controller/Cont.h"
#include "game/online/DefaultSyncPlatformService.h"
#include "game/online/EnvironmentVariables.h"
#include "game/online/Loading.h"
#include "game/online/PlatformServices.h"
#include "game/text/Localization.h"
#include "game/ui/LoadingScreen.h"
#include "harness/GameHarness.h"
#include "server/ServerTestSupport.h"

namespace {

using namespace std::chrono_literals;
using harness::GameHarness;
using quillow::Cont;
using quillow::DefaultSyncPlatformService;
using quillow::Loading;
using quillow::LoadingScreen;
using quillow::Localization;
using quillow::PlatformServices;
using quillow::SyncMode;
using Clock = std::chrono::steady_clock;

const char* kGame = R"({"name":"%s","money":100,"states":[1000.0,1000.0,1000.0]})";

std::string GameNamed(const std::string& name) {
  char text[256];
  std::snprintf(text, sizeof text, kGame, name.c_str());
  return text;
}

class LoadingEndToEndTest : public qserver::test::SharedServerTest {
 protected:
  void SetUp() override {
    savedUrl_ = quillow::EnvironmentVariables::ServerUrl();
    UseServerAt(Server().Port());
  }
  void TearDown() override { quillow::EnvironmentVariables::SetServerUrl(savedUrl_); }
  static void UseServerAt(int port) {
    quillow::EnvironmentVariables::SetServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");
  }

  static DefaultSyncPlatformService& Service() {
    return dynamic_cast<DefaultSyncPlatformService&>(PlatformServices::SyncService());
  }

  // A device on its own data folder with a game of this name under way, in the room.
  static std::unique_ptr<GameHarness> Device(const qserver::test::TempDir& dir, const std::string& name = "") {
    harness::GameOptions options;
    options.dataDir = dir.Path().string();
    auto h = std::make_unique<GameHarness>(options);
    if (!name.empty()) h->Store("pl", GameNamed(name));
    h->StartGame();
    Until(*h, [&] { return !Service().loading(); });
    return h;
  }

  // Frames (the server answers in real time) until `done`, for at most five seconds.
  static bool Until(GameHarness& h, const std::function<bool()>& done) {
    const auto end = Clock::now() + 5s;
    while (!done()) {
      if (Clock::now() > end) return false;
      h.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  static void Settle(GameHarness& h) {
    h.Frames(3);
    Until(h, [&] { return h.engine().web().activeCount() == 0; });
    h.Frames(30);
  }
  static bool InRoom(GameHarness& h) { return h.activeScene() == "Main" && h.cont() && h.cont()->loaded; }
  static std::string RoomGame(GameHarness& h) { return h.cont() ? h.cont()->data.name : ""; }
  static bool Asked() { return Loading::use && Loading::use->AskingToReplace(); }

  static void Mode(GameHarness& h, SyncMode mode) {
    Cont* c = h.cont();
    c->StartCoroutine(c->Sync(int(mode)));
    h.Frames(2);
  }
  static void Press(GameHarness& h, int text) {
    const std::string label = Localization::GetText(text);
    ASSERT_TRUE(Until(h, [&] { return h.gui().HasButton(label); })) << label;
    ASSERT_TRUE(h.gui().Press(label)) << label;
    Settle(h);
  }
  static void Upload(GameHarness& h) {
    Mode(h, SyncMode::Sync);
    Settle(h);
  }

  // Registers a fresh login from the account menu; answers the password.
  static std::string Register(GameHarness& h, const std::string& login) {
    Mode(h, SyncMode::Register);
    Service().TempLogin() = login;
    Press(h, 3);
    return Service().GetSyncPassword();
  }
  // Logs in from the account menu and answers "take the account's game" (or keep this one's).
  static void LogIn(GameHarness& h, const std::string& login, const std::string& password, bool takeAccountsGame) {
    Mode(h, SyncMode::Enter);
    Service().TempLogin() = login;
    Service().TempPassword() = password;
    Press(h, 3);
    Press(h, takeAccountsGame ? 2900 : 2901);
  }
  // The game goes back through the loading scene (as a new start of the program would).
  static void Reload(GameHarness& h) {
    h.engine().scenes().LoadScene(0);
    h.Frames(1);
  }

  std::string savedUrl_;
};

TEST_F(LoadingEndToEndTest, ASecondDeviceLogsInConfirmsAndPlaysTheAccountsGame) {
  qserver::test::TempDir dirA, dirB;
  const std::string login = qserver::test::UniqueLogin("take");
  std::string password;
  {
    auto a = Device(dirA, "Alice");
    password = Register(*a, login);
    a->cont()->data.money = 777;
    Upload(*a);
  }
  auto b = Device(dirB, "Bob");
  ASSERT_EQ(RoomGame(*b), "Bob");
  LogIn(*b, login, password, /*takeAccountsGame=*/true);
  // The loading scene takes the account's game; the player was asked in the account menu.
  ASSERT_TRUE(Until(*b, [&] { return InRoom(*b) && RoomGame(*b) == "Alice"; })) << RoomGame(*b);
  EXPECT_FALSE(b->Logged("Error deserializing"));
  EXPECT_EQ(b->cont()->data.money, 777);
  const std::string counter = Server().Info(login, password).value("syncCount", "");
  EXPECT_EQ(Service().GetSaveCounter(), counter);
  EXPECT_EQ(b->engine().credentials().Get("sync"), login + ";" + password + ";" + counter);
  for (const auto& e : b->logs()) {
    EXPECT_EQ(e.message.find(password), std::string::npos) << e.message;
    EXPECT_EQ(e.message.find("\"Alice\""), std::string::npos) << e.message;
  }
}

// Device A uploads, device B plays on and uploads later: A's next start asks before the later
// game replaces its own, and either answer is kept.
TEST_F(LoadingEndToEndTest, TwoDevicesInTurnAreAskedBeforeTheLaterGameReplacesTheirOwn) {
  qserver::test::TempDir dirA, dirB;
  const std::string login = qserver::test::UniqueLogin("turn");
  std::string password;
  {
    auto a = Device(dirA, "First");
    password = Register(*a, login);
    Upload(*a);
  }
  {
    auto b = Device(dirB, "Other");
    LogIn(*b, login, password, true);
    ASSERT_TRUE(Until(*b, [&] { return InRoom(*b) && RoomGame(*b) == "First"; }));
    b->cont()->data.name = "Second";
    Upload(*b);
    ASSERT_NE(Server().Info(login, password).value("s1", "").find("Second"), std::string::npos);
  }
  harness::GameOptions options;
  options.dataDir = dirA.Path().string();
  GameHarness a(options);
  Reload(a);
  ASSERT_TRUE(Until(a, [&] { return Asked(); })) << a.activeScene();
  EXPECT_TRUE(a.gui().HasText(Localization::GetText(LoadingScreen::kReplaceQuestionText)));
  EXPECT_EQ(a.activeScene(), "Loading") << "nothing opens while the player decides";
  Press(a, LoadingScreen::kKeepDevicesGameText);
  ASSERT_TRUE(Until(a, [&] { return InRoom(a); }));
  EXPECT_EQ(RoomGame(a), "First");

  Reload(a);
  ASSERT_TRUE(Until(a, [&] { return Asked(); })) << "asked again until one game wins";
  Press(a, LoadingScreen::kTakeAccountsGameText);
  ASSERT_TRUE(Until(a, [&] { return InRoom(a); }));
  EXPECT_EQ(RoomGame(a), "Second");
  EXPECT_EQ(Service().GetSaveCounter(), Server().Info(login, password).value("syncCount", ""));
  // Now this device holds the latest game: the next start opens it without a question.
  Reload(a);
  ASSERT_TRUE(Until(a, [&] { return InRoom(a) || Asked(); }));
  EXPECT_FALSE(Asked());
}

// A's password changes: B's next start keeps B's own game with its uploads waiting, the
// account menu tells B that the login no longer works, and B logs in again to A's game.
TEST_F(LoadingEndToEndTest, AfterAPasswordChangeOnOneDeviceTheOtherIsAskedToLogInAgain) {
  qserver::test::TempDir dirA, dirB;
  const std::string login = qserver::test::UniqueLogin("again");
  std::string password, newPassword;
  {
    auto a = Device(dirA, "Anna");
    password = Register(*a, login);
    Upload(*a);
  }
  {
    auto b = Device(dirB, "Ben");
    LogIn(*b, login, password, true);
    ASSERT_TRUE(Until(*b, [&] { return InRoom(*b) && RoomGame(*b) == "Anna"; }));
  }
  {
    auto a = Device(dirA);
    Mode(*a, SyncMode::ChangePassword);
    Press(*a, 3);
    newPassword = Service().GetSyncPassword();
    a->cont()->data.name = "Anna later";
    Upload(*a);
  }
  ASSERT_NE(newPassword, password);

  auto b = Device(dirB);
  EXPECT_EQ(RoomGame(*b), "Anna") << "the refused account replaces nothing";
  EXPECT_TRUE(Service().IsErrorLoadedSyncInfo());
  Mode(*b, SyncMode::EnterMenu);
  Settle(*b);
  EXPECT_TRUE(Until(*b, [&] { return b->gui().HasText(Localization::GetText(278)); }));
  LogIn(*b, login, newPassword, true);
  ASSERT_TRUE(Until(*b, [&] { return InRoom(*b) && RoomGame(*b) == "Anna later"; })) << RoomGame(*b);
  EXPECT_FALSE(Service().IsErrorLoadedSyncInfo());
}

// The server is gone: a linked device opens its own game at once, within the time the
// loading scene's own steps take, and its uploads wait.
TEST_F(LoadingEndToEndTest, WithTheServerStoppedALinkedDeviceOpensItsOwnGameAtOnce) {
  qserver::test::TempDir dir;
  const std::string login = qserver::test::UniqueLogin("stop");
  int stoppedPort = 0;
  {
    qserver::test::TestServer own;
    stoppedPort = own.Port();
    UseServerAt(stoppedPort);
    auto a = Device(dir, "Mine");
    Register(*a, login);
    Settle(*a);
  }  // the server stops; nothing listens on its port any more
  harness::GameOptions options;
  options.dataDir = dir.Path().string();
  GameHarness h(options);
  const auto start = Clock::now();
  h.engine().scenes().LoadScene(0);
  double frameTime = 0;
  while (!InRoom(h) && Clock::now() - start < 5s) {
    h.engine().Frame(Loading::kTick);
    frameTime += Loading::kTick;
    std::this_thread::sleep_for(1ms);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(InRoom(h));
  EXPECT_EQ(RoomGame(h), "Mine");
  EXPECT_LT(frameTime, 1.0);
  EXPECT_LT(wall, 1.0);
  EXPECT_TRUE(Service().IsErrorLoadedSyncInfo()) << "uploads wait for the account";
  std::printf("offline start: %.2f s of frames, %.2f s on the clock\n", frameTime, wall);
}

// A server that takes the connection and never answers: every frame still ends at once, the
// skip button comes after its delay, and it opens the device's game.
TEST_F(LoadingEndToEndTest, AServerThatNeverAnswersNeverFreezesAFrameAndTheSkipButtonOpensTheRoom) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 16), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  UseServerAt(ntohs(address.sin_port));

  GameHarness h;
  h.Store("pl", GameNamed("Mine"));
  h.engine().credentials().Set("sync", "someone;secret;4");
  h.engine().scenes().LoadScene(0);
  h.engine().Frame(0);
  const std::string skip = Localization::GetText(Loading::kSkipText);
  auto longest = Clock::duration::zero();
  double frameTime = 0;
  while (!h.gui().HasButton(skip) && frameTime < 8) {
    const auto before = Clock::now();
    h.engine().Frame(Loading::kTick);
    longest = std::max(longest, Clock::now() - before);
    frameTime += Loading::kTick;
  }
  EXPECT_EQ(h.activeScene(), "Loading") << "the account might still replace the game";
  ASSERT_TRUE(h.gui().HasButton(skip));
  EXPECT_GT(frameTime, 4.5);
  EXPECT_LT(longest, 50ms) << "a frame waited on the server";
  ASSERT_TRUE(h.gui().Press(skip));
  for (int i = 0; i < 10 && !InRoom(h); ++i) h.engine().Frame(Loading::kTick);
  ASSERT_TRUE(InRoom(h));
  EXPECT_EQ(RoomGame(h), "Mine");
  EXPECT_TRUE(Service().IsErrorLoadedSyncInfo());
  h.Quit();
  ::close(listener);
}

// The loading as the program runs it, each frame as long as it really took: with a linked
// account on the server on loopback, from the start of the loading scene to the room.
TEST_F(LoadingEndToEndTest, WithTheServerOnLoopbackTheRoomOpensWithinASecond) {
  qserver::test::TempDir dir;
  const std::string login = qserver::test::UniqueLogin("fast");
  {
    auto a = Device(dir, "Quick");
    Register(*a, login);
    Upload(*a);
  }
  harness::GameOptions options;
  options.dataDir = dir.Path().string();
  GameHarness h(options);
  const auto start = Clock::now();
  auto last = start;
  h.engine().scenes().LoadScene(0);
  while (!InRoom(h) && Clock::now() - start < 5s) {
    std::this_thread::sleep_for(4ms);  // a frame's drawing
    const auto now = Clock::now();
    h.engine().Frame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(InRoom(h));
  EXPECT_EQ(RoomGame(h), "Quick");
  EXPECT_TRUE(h.Logged("LoadSyncLog: True")) << "the account was read on the way";
  EXPECT_LT(seconds, 1.0);
  std::printf("loading with the server on loopback: %.2f s from start to the room\n", seconds);
}

}  // namespace
