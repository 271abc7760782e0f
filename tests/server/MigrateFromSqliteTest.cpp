// An operator moves a server from its SQLite file to PostgreSQL: everything arrives, the
// ids go on where the file left off, and a second copy into the same database is refused.

#include <ctime>
#include <sstream>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/AccountStore.h"
#include "server/src/AdminCommands.h"
#include "server/src/Database.h"

namespace qserver::test {
namespace {

// Runs an operator's command inside the test process and returns its exit status. What it wrote to
// both streams is joined in output, replacing the text of an earlier call, so a search sees one
// run only.
int Command(AdminCommand::Kind kind, std::vector<std::string> arguments, const std::string& database,
            std::string* output = nullptr) {
  std::ostringstream out, err;
  const int status = RunAdminCommand({kind, std::move(arguments)}, database, out, err);
  if (output) *output = out.str() + err.str();
  return status;
}

TEST(QServerMigrateFromSqlite, EverythingTheFileHeldIsServedFromPostgres) {
  if (TestPostgresUrl().empty()) GTEST_SKIP() << "needs the PostgreSQL cluster of the test run";
  TempDir dir;
  const std::string file = dir.File("old.db");
  // The length is given because the text holds a NUL: 11 characters of JSON, the NUL and 4 of tail
  // make 16. Without it the string would end at the NUL.
  const std::string save = std::string("{\"money\":5}\0tail", 16);
  std::string report;
  {
    TestServer old(TestConfig(file));
    old.RegisterAccount("mover", "secret");
    old.RegisterAccount("leaver", "secret");
    ASSERT_EQ(old.PostText("/sync/set.php?p=1", {{"log", "mover"}, {"pass", "secret"}, {"s1", save}, {"s2", "d"}}),
              "1");
    // The command works on the file while the old server has it open. The reminder posted next
    // names the same chat.
    ASSERT_EQ(Command(AdminCommand::Kind::LinkTelegram, {"mover", "chat-7"}, file), 0);
    ASSERT_EQ(old.PostText("/telegram/newAddPushes.php", {{"telegram_id", "chat-7"},
                                                          {"pushes", R"([{"Time":600,"Text":"Water the plant"}])"},
                                                          {"log", "mover"},
                                                          {"pass", "secret"}}),
              "ok");
    report = R"json({"version":"1","errors":[{"name":"boom","stack":"at Main ()"}]})json";
    const std::string answer = old.GetText("/report/reg.php", {{"log", report}, {"save", "s"}, {"l", "English"}});
    // The report's id is the part of the answer before the first semicolon.
    const std::string id = answer.substr(0, answer.find(';'));
    ASSERT_EQ(Command(AdminCommand::Kind::AnswerReport, {id, "fixed in 2"}, file), 0);
  }

  const std::string target = TestDatabase(dir);
  std::string output;
  // The argument names the file to copy from, the database parameter the place to copy to. The old
  // server has been shut down by the end of the block above.
  ASSERT_EQ(Command(AdminCommand::Kind::MigrateFrom, {file}, target, &output), 0) << output;
  EXPECT_NE(output.find("copied 2 rows of accounts"), std::string::npos) << output;
  // The accounts' password must not show up in what the operator sees.
  EXPECT_EQ(output.find("secret"), std::string::npos);

  TestServer moved(TestConfig(target));
  // Logging in with the old password shows that the credentials came over in a usable form.
  auto info = moved.Info("mover", "secret");
  EXPECT_EQ(info["s1"].get<std::string>(), save);
  EXPECT_EQ(info["syncCount"], "1");
  EXPECT_EQ(info["telegram_id"], "chat-7");
  {
    // Reminders are read straight from the database, through a second connection beside the
    // running server.
    auto database = Database::Open(target);
    AccountStore accounts(*database);
    auto reminders = accounts.Reminders(accounts.FindCredentials("mover")->id, std::time(nullptr));
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].text, "Water the plant");
  }
  // The copied counter stood at 1, so the next upload is answered with 2.
  EXPECT_EQ(moved.PostText("/sync/set.php?p=1", {{"log", "mover"}, {"pass", "secret"}, {"s1", "x"}, {"s2", "d"}}), "2");
  // New rows get ids after the copied ones.
  EXPECT_EQ(moved.RegisterAccount("newcomer", "pw"), "pw");
  EXPECT_EQ(moved.Info("newcomer", "pw")["login"], "newcomer");
  const std::string later = moved.GetText("/report/reg.php", {{"log", report}, {"save", "s"}, {"l", "English"}});
  // Sending the same report again brings the answer that was given on the old server.
  EXPECT_EQ(later, "2;;fixed in 2");

  EXPECT_EQ(Command(AdminCommand::Kind::MigrateFrom, {file}, target, &output), 1);
  EXPECT_NE(output.find("already holds accounts"), std::string::npos) << output;
}

TEST(QServerMigrateFromSqlite, NeedsAFileToCopyAndPostgresToCopyInto) {
  TempDir dir;
  std::string output;
  // The message must be about the missing file, not about a failed connection to the database
  // address.
  EXPECT_EQ(
      Command(AdminCommand::Kind::MigrateFrom, {dir.File("missing.db")}, "postgresql://nobody@127.0.0.1:1/x", &output),
      1);
  EXPECT_NE(output.find("no SQLite file"), std::string::npos) << output;
  // The file is missing here too, but the complaint has to be about the target, so that is checked
  // first.
  EXPECT_EQ(Command(AdminCommand::Kind::MigrateFrom, {dir.File("missing.db")}, dir.File("other.db"), &output), 1);
  EXPECT_NE(output.find("needs --db postgresql://"), std::string::npos) << output;
}

}  // namespace
}  // namespace qserver::test
