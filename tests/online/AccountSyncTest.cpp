// The account end to end: two game harnesses (two devices) against a real quillow-server on
// a loopback port, through the account menu's dialogs and the uploads.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/WebClient.h"
#include "game/controller/Cont.h"
#include "game/data/MainSave.h"
#include "game/online/DefaultSyncPlatformService.h"
#include "game/online/EnvironmentVariables.h"
#include "game/online/PlatformServices.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"
#include "server/ServerTestSupport.h"

namespace {

using harness::GameHarness;
using quillow::Cont;
using quillow::DefaultSyncPlatformService;
using quillow::GUIManager;
using quillow::Localization;
using quillow::NameSelectionType;
using quillow::PlatformServices;
using quillow::SyncMode;

class AccountSyncTest : public qserver::test::SharedServerTest {
 protected:
  void SetUp() override {
    savedUrl_ = quillow::EnvironmentVariables::ServerUrl();
    quillow::EnvironmentVariables::SetServerUrl("http://127.0.0.1:" + std::to_string(Server().Port()) + "/");
  }
  void TearDown() override { quillow::EnvironmentVariables::SetServerUrl(savedUrl_); }

  // A device with a game under way, started and idle with its start-up request answered.
  std::unique_ptr<GameHarness> Device(const std::string& dataDir = "") {
    harness::GameOptions options;
    options.dataDir = dataDir;
    options.echoLog = std::getenv("QUILLOW_TEST_ECHO") != nullptr;
    auto h = std::make_unique<GameHarness>(options);
    h->Store("pl", R"({"money":100,"states":[1000.0,1000.0,1000.0]})");
    h->StartGame();
    h->Frames(80);
    Until(*h, [&] { return !Service().loading(); });
    return h;
  }

  static DefaultSyncPlatformService& Service() {
    return dynamic_cast<DefaultSyncPlatformService&>(PlatformServices::SyncService());
  }

  // Runs frames (the server answers in real time) until `done`, for at most five seconds.
  static bool Until(GameHarness& h, const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      h.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Lets every request in flight finish, then the upload's pause.
  static void Settle(GameHarness& h) {
    h.Frames(3);  // a pressed button is seen by the next frame
    Until(h, [&] { return h.engine().web().activeCount() == 0; });
    h.Frames(30);
  }

  static void Mode(GameHarness& h, SyncMode mode) {
    Cont* c = h.cont();
    c->StartCoroutine(c->Sync(int(mode)));
    h.Frames(2);
  }
  // The dialog's confirming button.
  static void Confirm(GameHarness& h) { Answer(h, Localization::GetText(3)); }
  // Presses a button of the window once it has faded in.
  static void Answer(GameHarness& h, const std::string& label) {
    Until(h, [&] { return h.gui().HasButton(label); });
    ASSERT_TRUE(h.gui().Press(label)) << "no button " << label;
    Settle(h);
  }

  static std::string StoredRecord(GameHarness& h) { return h.engine().credentials().Get("sync"); }

  // Registers a fresh login on the device through the dialog; answers the password.
  std::string Register(GameHarness& h, const std::string& login) {
    Mode(h, SyncMode::Register);
    EXPECT_EQ(GUIManager::use()->SelectedName, NameSelectionType::Register);
    Service().TempLogin() = login;
    Confirm(h);
    return Service().GetSyncPassword();
  }

  static bool DrawnTextContains(GameHarness& h, const std::string& part) {
    for (const auto& c : h.gui().calls())
      if (c.text.find(part) != std::string::npos) return true;
    return false;
  }

  bool LoggedInClear(GameHarness& h, const std::string& secret) {
    for (const auto& e : h.logs())
      if (e.message.find(secret) != std::string::npos) return true;
    return false;
  }

  std::string savedUrl_;
};

TEST_F(AccountSyncTest, RegistrationStoresTheServersPasswordAndUploadsTheGame) {
  auto a = Device();
  const std::string login = qserver::test::UniqueLogin("reg");
  EXPECT_EQ(a->cont()->syncManager->AccountColorIndex(), 0);
  const std::string password = Register(*a, login);

  ASSERT_FALSE(password.empty());
  EXPECT_TRUE(Service().HasSyncData());
  EXPECT_FALSE(a->cont()->syncManager->SyncError);
  EXPECT_EQ(a->cont()->syncManager->AccountColorIndex(), 1);
  // Kept in the protected file only, readable by its owner alone.
  const std::string record = StoredRecord(*a);
  EXPECT_EQ(record.rfind(login + ";" + password + ";", 0), 0u) << record;
  EXPECT_EQ(a->Setting("sync"), "");
  struct stat st {};
  ASSERT_EQ(stat((a->dataDir() + "/credentials").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  // The welcome window names the account.
  const std::string welcome = quillow::FormatText(Localization::GetText(277), {login});
  EXPECT_TRUE(Until(*a, [&] { return DrawnTextContains(*a, welcome); }));
  // The registration uploaded the game, and the counter of the answer was kept.
  nlohmann::json info = Server().Info(login, password);
  EXPECT_NE(info.value("s1", "").find("\"money\""), std::string::npos);
  EXPECT_EQ(Service().GetSaveCounter(), info.value("syncCount", ""));
  EXPECT_NE(Service().GetSaveCounter(), "0");

  // Play, and the change goes up with the next sync.
  a->cont()->data.money = 4321;
  Mode(*a, SyncMode::Sync);
  Settle(*a);
  EXPECT_NE(Server().Info(login, password).value("s1", "").find("4321"), std::string::npos);
  EXPECT_FALSE(LoggedInClear(*a, password));
}

// The player types the login into the registration dialog's field with the keyboard.
TEST_F(AccountSyncTest, ALoginTypedIntoTheRegistrationFieldRegistersThatLogin) {
  auto a = Device();
  const std::string login = qserver::test::UniqueLogin("typed");
  Mode(*a, SyncMode::Register);
  a->Frames(30);
  a->gui().Type(login);
  a->Frames(1);
  ASSERT_TRUE(Service().TempLogin().has_value());
  EXPECT_EQ(*Service().TempLogin(), login);
  Confirm(*a);
  const std::string password = Service().GetSyncPassword();
  ASSERT_FALSE(password.empty());
  EXPECT_NE(Server().Info(login, password).value("s1", "").find("\"money\""), std::string::npos);
}

TEST_F(AccountSyncTest, SecondDeviceLogsInAndEitherTakesTheAccountsGameOrKeepsItsOwn) {
  const std::string login = qserver::test::UniqueLogin("two");
  std::string password;
  {
    auto a = Device();
    password = Register(*a, login);
    a->cont()->data.money = 777;
    Mode(*a, SyncMode::Sync);
    Settle(*a);
  }
  for (int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    auto b = Device();
    b->cont()->data.money = 55;
    Mode(*b, SyncMode::Enter);
    EXPECT_EQ(GUIManager::use()->SelectedName, NameSelectionType::EnterMenu);
    Service().TempLogin() = login;
    Service().TempPassword() = password;
    Confirm(*b);
    // Asked before one game replaces the other.
    EXPECT_EQ(StoredRecord(*b), login + ";" + password + ";0");
    Answer(*b, Localization::GetText(answer == 1 ? 2900 : 2901));
    EXPECT_EQ(StoredRecord(*b).rfind(login + ";" + password + ";", 0), 0u);
    if (answer == 1) {
      // The loading scene takes over; the account's game is there for it.
      bool loaded = false;
      Service().LoadSyncLog([&](bool ok) { loaded = ok; });
      ASSERT_TRUE(Until(*b, [&] { return loaded; }));
      std::string s1;
      Service().GetSaves(1, [&](const std::string& s) { s1 = s; });
      EXPECT_NE(s1.find("777"), std::string::npos);
    } else {
      // This device's game went to the account instead.
      EXPECT_NE(Server().Info(login, password).value("s1", "").find("\"money\":55"), std::string::npos);
      EXPECT_NE(Service().GetSaveCounter(), "0");
    }
  }
}

TEST_F(AccountSyncTest, AChangedPasswordRefusesTheOtherDeviceWhichKeepsItsSave) {
  const std::string login = qserver::test::UniqueLogin("chp");
  auto dirB = std::make_unique<qserver::test::TempDir>();
  std::string oldPassword;
  {
    auto a = Device();
    oldPassword = Register(*a, login);
  }
  auto b = Device(dirB->Path().string());
  Mode(*b, SyncMode::Enter);
  Service().TempLogin() = login;
  Service().TempPassword() = oldPassword;
  Confirm(*b);
  Answer(*b, Localization::GetText(2901));
  b.reset();

  std::string newPassword;
  {
    auto a = Device();
    Mode(*a, SyncMode::Enter);
    Service().TempLogin() = login;
    Service().TempPassword() = oldPassword;
    Confirm(*a);
    Answer(*a, Localization::GetText(2901));
    Mode(*a, SyncMode::ChangePassword);
    EXPECT_EQ(GUIManager::use()->SelectedName, NameSelectionType::NewPassword);
    EXPECT_EQ(a->cont()->syncManager->tempData, "");  // the current password is not shown
    Confirm(*a);
    newPassword = Service().GetSyncPassword();
    EXPECT_FALSE(LoggedInClear(*a, newPassword));
  }
  ASSERT_NE(newPassword, oldPassword);
  EXPECT_EQ(Server().PostText("/sync/getInfo.php", {{"log", login}, {"pass", oldPassword}}), "logerror");

  // Device B starts again with the old password: the account refuses it, its uploads stop
  // and its own save stays as it was.
  b = Device(dirB->Path().string());
  EXPECT_TRUE(Service().IsErrorLoadedSyncInfo());
  EXPECT_EQ(b->cont()->syncManager->AccountColorIndex(), 2);
  b->cont()->data.money = 999;
  const std::string before = Server().Info(login, newPassword).value("s1", "");
  Mode(*b, SyncMode::Sync);
  Settle(*b);
  EXPECT_EQ(Server().Info(login, newPassword).value("s1", ""), before);
  EXPECT_NE(b->Setting("pl").find("999"), std::string::npos);
}

// The dialogs' refusals, each with its text and nothing stored.
TEST_F(AccountSyncTest, RefusedDialogsShowTheirErrorAndStoreNothing) {
  const std::string taken = qserver::test::UniqueLogin("taken");
  Server().RegisterAccount(taken, "secret1234");
  struct Case {
    const char* what;
    SyncMode mode;
    std::string login, password;
    int error;
  };
  const Case cases[] = {
      {"wrong password", SyncMode::Enter, taken, "wrong-one", 278},
      {"unknown login", SyncMode::Enter, qserver::test::UniqueLogin("nobody"), "whatever1", 278},
      {"taken login", SyncMode::Register, taken, "", 274},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = Device();
    Mode(*h, c.mode);
    Service().TempLogin() = c.login;
    if (!c.password.empty()) Service().TempPassword() = c.password;
    Confirm(*h);
    EXPECT_TRUE(Until(*h, [&] { return h->gui().HasText(Localization::GetText(c.error)); }));
    EXPECT_TRUE(h->cont()->syncManager->SyncError);
    EXPECT_EQ(StoredRecord(*h), "");
    EXPECT_FALSE(h->gui().HasButton(Localization::GetText(2900)));
  }
}

TEST_F(AccountSyncTest, OneUploadAtATimeAndNoneWhileTheAccountIsSuspended) {
  auto a = Device();
  const std::string login = qserver::test::UniqueLogin("once");
  const std::string password = Register(*a, login);
  const std::string counter = Service().GetSaveCounter();
  Server().ClearLog();
  Cont* c = a->cont();
  c->StartCoroutine(c->Sync(0));
  c->StartCoroutine(c->Sync(0));
  Settle(*a);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the server logs just after it answered
  int uploads = 0;
  for (const auto& line : Server().LogLines())
    if (line.find("set.php") != std::string::npos) ++uploads;
  EXPECT_EQ(uploads, 1);
  EXPECT_NE(Service().GetSaveCounter(), counter);

  // Suspended (a skipped or failed information request): however often asked, nothing goes.
  Service().SetErrorLoadedSyncInfo(true);
  Server().ClearLog();
  for (int i = 0; i < 3; ++i) {
    c->StartCoroutine(c->Sync(0));
    Settle(*a);
  }
  EXPECT_EQ(a->engine().web().activeCount(), 0u);
  for (const auto& line : Server().LogLines()) EXPECT_EQ(line.find("set.php"), std::string::npos) << line;
}

TEST_F(AccountSyncTest, WithTheServerGoneTheGameStartsAtOnceAndAFailedUploadKeepsTheLocalSave) {
  auto dir = std::make_unique<qserver::test::TempDir>();
  const std::string login = qserver::test::UniqueLogin("off");
  std::string record;
  {
    auto a = Device(dir->Path().string());
    Register(*a, login);
    Settle(*a);
    record = StoredRecord(*a);
  }
  // A port nothing listens on.
  quillow::EnvironmentVariables::SetServerUrl("http://127.0.0.1:9/");
  harness::GameOptions options;
  options.dataDir = dir->Path().string();
  GameHarness h(options);
  h.StartGame();
  EXPECT_EQ(h.activeScene(), "Main");
  Until(h, [&] { return h.engine().web().activeCount() == 0; });
  h.cont()->data.money = 31337;
  h.cont()->StartCoroutine(h.cont()->Sync(0));
  Settle(h);
  EXPECT_NE(h.Setting("pl").find("31337"), std::string::npos);
  EXPECT_EQ(StoredRecord(h), record);
  // A dialog without a server says so.
  Mode(h, SyncMode::EnterMenu);
  Settle(h);
  EXPECT_TRUE(Until(h, [&] { return h.gui().HasText(Localization::GetText(276)); }));
}

TEST_F(AccountSyncTest, LogOutForgetsTheAccountAndTheMenuOffersRegisterAndLogInAgain) {
  auto a = Device();
  Register(*a, qserver::test::UniqueLogin("out"));
  ASSERT_TRUE(Service().HasSyncData());
  Mode(*a, SyncMode::Exit);
  Settle(*a);
  EXPECT_FALSE(Service().HasSyncData());
  EXPECT_EQ(StoredRecord(*a), "");
  EXPECT_EQ(a->cont()->syncManager->AccountColorIndex(), 0);
  // Opening the account menu unlinked sends nothing and shows both entries.
  Server().ClearLog();
  Mode(*a, SyncMode::EnterMenu);
  Settle(*a);
  auto& account = GUIManager::use()->menuButtons[0].submenu[4].submenu;
  EXPECT_FALSE(account[0].hide);
  EXPECT_FALSE(account[1].hide);
  for (const auto& line : Server().LogLines()) EXPECT_EQ(line.find("getNum"), std::string::npos) << line;
}

// The stored record "login;password;counter" read back, also when it is short.
TEST_F(AccountSyncTest, TheStoredRecordReadsPartByPartAndIsOnlyWrittenWhole) {
  struct Case {
    std::string stored;
    bool linked;
    std::string name, password, counter;
  };
  const Case cases[] = {
      {"", false, "", "", "0"},
      {"alice", false, "alice", "", "0"},
      {"alice;pw", false, "alice", "pw", "0"},
      {"alice;pw;", true, "alice", "pw", ""},
      {"alice;pw;17", true, "alice", "pw", "17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GameHarness h;
    h.engine().credentials().Set("sync", c.stored);
    DefaultSyncPlatformService service;
    EXPECT_EQ(service.HasSyncData(), c.linked);
    EXPECT_EQ(service.GetSyncName(), c.name);
    EXPECT_EQ(service.GetSyncPassword(), c.password);
    EXPECT_EQ(service.GetSaveCounter(), c.counter);
    // A short record is not written back until something completes it.
    service.SaveSync();
    EXPECT_EQ(StoredRecord(h), c.stored);
    Until(h, [&] { return !service.loading(); });
  }
  GameHarness h;
  h.engine().credentials().Set("sync", "alice;pw");
  DefaultSyncPlatformService service;
  service.HasSyncData();
  service.UpdateSaveCounter("5");
  EXPECT_EQ(StoredRecord(h), "alice;pw;5");
  Until(h, [&] { return !service.loading(); });
}

TEST_F(AccountSyncTest, ARecordKeptWithTheSettingsMovesToTheProtectedFile) {
  GameHarness h;
  h.Store("sync", "bob;secret;3");
  DefaultSyncPlatformService service;
  EXPECT_EQ(StoredRecord(h), "bob;secret;3");
  EXPECT_FALSE(quillow::MainSave::HasKey("sync"));
  EXPECT_TRUE(service.HasSyncData());
  EXPECT_EQ(service.GetSyncName(), "bob");
  Until(h, [&] { return !service.loading(); });
}

TEST_F(AccountSyncTest, ANewShownActionUploadsAndTheSameOneAgainDoesNot) {
  auto a = Device();
  Register(*a, qserver::test::UniqueLogin("act"));
  Settle(*a);
  auto uploads = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the server logs just after it answered
    int n = 0;
    for (const auto& line : Server().LogLines())
      if (line.find("set.php") != std::string::npos) ++n;
    return n;
  };
  struct Step {
    const char* name;
    const char* about;
    int uploads;
  };
  const Step steps[] = {{"Sleeping", "Cheerfulness rises", 1}, {"Sleeping", "Cheerfulness rises", 0}, {"", "", 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Server().ClearLog();
    GUIManager::use()->SetAction(step.name, step.about);
    Settle(*a);
    EXPECT_EQ(uploads(), step.uploads);
  }
}

}  // namespace
