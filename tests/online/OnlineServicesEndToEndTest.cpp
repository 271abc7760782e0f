// Bug reports, reminders and the supporters list end to end, against a real quillow-server on
// a loopback port: a report with the player's comment, the operator's answer read back by a
// later report of the same error, the reminder list of a linked account stored on the server,
// and the supporters window filled from the server's list.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/online/DefaultSyncPlatformService.h"
#include "game/online/EnvironmentVariables.h"
#include "game/online/PlatformServices.h"
#include "game/online/Supporters.h"
#include "game/online/TelegramPushService.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/Logs.h"
#include "harness/GameHarness.h"
#include "server/ServerTestSupport.h"
#include "server/src/AdminCommands.h"

namespace {

using namespace std::chrono_literals;
using harness::GameHarness;
using quillow::GUIManager;
using quillow::Localization;
using quillow::Logs;

// The co_return is not reached, but it makes this a coroutine: the throw then happens inside the
// routine's body, where an uncaught game error would. Without it the call itself would throw into
// the test before StartCoroutine had a routine. The text is taken by value so that the coroutine
// holds its own copy.
engine::Routine Fail(std::string what) {
  throw std::runtime_error(what);
  co_return;
}

// Polls in real time because the server answers on its own clock: each round runs one frame of
// zero length and sleeps a millisecond. The condition is tested first, so one that already holds
// runs no frame; false means ten seconds went by without it.
bool Until(GameHarness& h, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.Frames(1, 0.0f);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class OnlineServicesEndToEndTest : public ::testing::Test {
 protected:
  // The server address is global to the process, so the one found here is put back in TearDown for
  // the tests that follow.
  void SetUp() override { saved_ = quillow::EnvironmentVariables::ServerUrl(); }
  void TearDown() override {
    // The game goes first, so that it is no longer running when the globals it uses are reset
    // below.
    h_.reset();
    quillow::gameFlags.gameError = false;
    quillow::BoostyManager::Reset();
    quillow::EnvironmentVariables::SetServerUrl(saved_);
  }
  // Each test calls this before it creates its harness, so that the game's first request already
  // goes to this server's port.
  void Use(qserver::test::TestServer& server) {
    quillow::EnvironmentVariables::SetServerUrl("http://127.0.0.1:" + std::to_string(server.Port()) + "/");
  }
  GUIManager* Gui() { return GUIManager::use(); }
  // A button carries either a text number or, when that number is 0, its literal name. An index
  // without a button throws from at().
  std::string Button(size_t i) {
    const auto& b = Gui()->helpTextOption.at(i);
    return b.nameNum != 0 ? Localization::GetText(b.nameNum) : b.name;
  }
  // The report dialog is up once the server's answer has been read.
  bool ReportDialog() {
    h_->Frames(30);
    const bool shown = Until(*h_, [&] { return Gui()->helpText[0] == Localization::GetText(2550); });
    // The wait above runs frames of zero length, which do not move a fade along.
    h_->Frames(30);  // the window fades in
    return shown;
  }
  // Returns void because the ASSERT macros need it; a failed one leaves only this helper.
  void Press(const std::string& label) {
    ASSERT_TRUE(h_->gui().Press(label)) << label;
    h_->Frames(3);
  }

  std::unique_ptr<GameHarness> h_;
  std::string saved_;
};

TEST_F(OnlineServicesEndToEndTest, AReportWithACommentAndTheOperatorsAnswerReadBack) {
  qserver::test::TempDir dir;
  // Declared after the folder, so the server is destroyed before the folder that holds its
  // database.
  qserver::test::TestServer server(qserver::test::TestConfig(qserver::test::TestDatabase(dir)));
  Use(server);
  h_ = GameHarness::Returning();
  h_->cont()->StartCoroutine(Fail("the lamp went out of range"));
  ASSERT_TRUE(ReportDialog());
  EXPECT_TRUE(quillow::gameFlags.gameError);
  const int reportID = Logs::use->reportID;
  ASSERT_GT(reportID, 0);

  // The player's comment goes with the report's number, as typed.
  ASSERT_EQ(Button(0), Localization::GetText(300) + " " + Localization::GetText(305));
  Press(Button(0));
  // The ampersand and the spaces have to be escaped in a form body, so this text also exercises
  // the encoding.
  Logs::use->comments = "it broke when I bought food & drink";
  h_->Frames(30);
  Press(Localization::GetText(302));
  ASSERT_TRUE(Until(*h_, [&] { return Button(0) == Localization::GetText(303); })) << Button(0);

  // The operator answers the report; the same error on a later run reads the answer.
  std::ostringstream out, err;
  ASSERT_EQ(qserver::RunAdminCommand(
                {qserver::AdminCommand::Kind::AnswerReport, {std::to_string(reportID), "Fixed in the next version"}},
                server.DatabasePath(), out, err),
            0)
      << err.str();
  // Reset before the next harness is made: a plain assignment would build the new game while the
  // old one still lives.
  h_.reset();
  // The flag is global and outlives the harness; a real new start would find it false.
  quillow::gameFlags.gameError = false;
  h_ = GameHarness::Returning();
  h_->cont()->StartCoroutine(Fail("the lamp went out of range"));
  ASSERT_TRUE(ReportDialog());
  ASSERT_EQ(Button(0), Localization::GetText(306));
  Press(Button(0));
  EXPECT_NE(Gui()->helpText[1].find("Fixed in the next version"), std::string::npos) << Gui()->helpText[1];
  // The second run files a report of its own with a higher number, so the answer was found by the
  // error and not by the report's number.
  EXPECT_GT(Logs::use->reportID, reportID);
}

// The texts of the reminders the server keeps for an account, oldest due first.
std::vector<std::string> StoredReminders(const std::string& databasePath, const std::string& login) {
  std::vector<std::string> texts;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it has to be closed too;
    // closing null does nothing.
    sqlite3_close(db);
    return texts;
  }
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT r.text FROM reminders r JOIN accounts a ON a.id = r.account_id WHERE a.login = ? "
                     "ORDER BY r.due_at",
                     -1, &query, nullptr);
  sqlite3_bind_text(query, 1, login.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(query) == SQLITE_ROW)
    texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  // The statement has to be finalized first, since sqlite3_close refuses a connection that still
  // has one open.
  sqlite3_finalize(query);
  sqlite3_close(db);
  return texts;
}

TEST_F(OnlineServicesEndToEndTest, TheReminderListOfALinkedAccountIsStoredOnTheServer) {
  qserver::test::TempDir dir;
  qserver::test::TestServer server(qserver::test::TestConfig(qserver::test::TestDatabase(dir)));
  if (!qserver::test::TestPostgresUrl().empty()) GTEST_SKIP() << "read back from the SQLite file";
  Use(server);
  const std::string login = qserver::test::UniqueLogin("remind");
  const std::string password = server.RegisterAccount(login);
  std::ostringstream out, err;
  // Linked before the game starts, because the chat is read together with the account during
  // loading.
  ASSERT_EQ(qserver::RunAdminCommand({qserver::AdminCommand::Kind::LinkTelegram, {login, "4242"}},
                                     server.DatabasePath(), out, err),
            0)
      << err.str();
  // The device is linked; the loading scene reads the account with its chat.
  h_ = std::make_unique<GameHarness>();
  // The entry is login, password and save counter, separated by semicolons.
  h_->engine().credentials().Set("sync", login + ";" + password + ";0");
  h_->StartGame();
  auto& sync = dynamic_cast<quillow::DefaultSyncPlatformService&>(quillow::PlatformServices::SyncService());
  ASSERT_NE(sync.GetSyncInfo(), nullptr);
  // A copy that the callback below points into; it is declared before the push service and so
  // outlives it.
  quillow::SyncInfo info = *sync.GetSyncInfo();
  EXPECT_EQ(info.telegram_id, "4242");

  quillow::TelegramPushService pushes(
      [&] {
        return quillow::TelegramAccount{&info, sync.GetSyncName(), sync.GetSyncPassword()};
      },
      [&] { return static_cast<engine::Component*>(h_->cont()); });
  ASSERT_TRUE(pushes.HasTelegramPushEnabled());
  // Given with the later reminder first: sorted by due time, the one at 600 seconds must come back
  // before the one at 7200. The ampersand and the Cyrillic letters check that the texts survive
  // the transfer.
  pushes.SetPushes({{7200, "Hungry soon & tired"}, {600, "Привет"}});
  ASSERT_TRUE(Until(*h_, [&] { return StoredReminders(server.DatabasePath(), login).size() == 2; }));
  EXPECT_EQ(StoredReminders(server.DatabasePath(), login), (std::vector<std::string>{"Привет", "Hungry soon & tired"}));
  // A new list replaces the old one.
  pushes.SetPushes({{300, "Water the plant"}});
  // Adding to the old list would give three rows, so a count of one shows the replacement.
  ASSERT_TRUE(Until(*h_, [&] { return StoredReminders(server.DatabasePath(), login).size() == 1; }));
  EXPECT_EQ(StoredReminders(server.DatabasePath(), login), std::vector<std::string>{"Water the plant"});
  for (const auto& e : h_->logs()) EXPECT_EQ(e.message.find(password), std::string::npos) << e.message;
}

TEST_F(OnlineServicesEndToEndTest, TheSupportersWindowShowsTheServersList) {
  qserver::test::TempDir dir;
  {
    // The inner block closes the stream, so the whole list is on disk before the server starts.
    std::ofstream list(dir.File("supporters.json"));
    list << R"([{"username":"Patron","payments":5000,"boosty_id":1,"subscribed":true},
                {"username":"Small","payments":100,"boosty_id":2,"subscribed":true},
                {"username":"Friend","payments":1200,"boosty_id":3,"subscribed":true}])";
  }
  qserver::ServerConfig config = qserver::test::TestConfig(qserver::test::TestDatabase(dir));
  config.supportersFile = dir.File("supporters.json");
  qserver::test::TestServer server(config);
  Use(server);
  h_ = GameHarness::Returning();
  h_->cont()->GetBoosty();
  h_->cont()->EventStart(quillow::Cont::kSupportersEvent);
  ASSERT_TRUE(Until(*h_, [&] { return quillow::BoostyManager::hasData; }));
  // The window's text is read one frame after the data has arrived, which gives the window a frame
  // to fill in.
  h_->Frames(1);
  const std::string body = Gui()->helpText[1];
  const auto patron = body.find("1. Patron");
  // Friend is third in the file but second here: Small, with 100, is left out and takes no number.
  const auto friendLine = body.find("2. Friend");
  EXPECT_NE(patron, std::string::npos) << body;
  EXPECT_NE(friendLine, std::string::npos) << body;
  EXPECT_EQ(body.find("Small"), std::string::npos) << "below the shown payments";
}

}  // namespace
