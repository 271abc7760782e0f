// The database file: created and brought up to date by the server, passwords kept only
// as Argon2id hashes, and a file from a newer server left alone.

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/Database.h"
#include "server/src/PasswordHasher.h"
#include "server/src/Postgres.h"
#include "server/src/ReportStore.h"
#include "server/src/Schema.h"
#include "server/src/Sqlite.h"

namespace qserver::test {
namespace {

// A bare connection to the test database (a file, or a schema of the PostgreSQL cluster).
std::unique_ptr<Connection> Connect(const std::string& location) {
  if (Database::IsPostgresUrl(location)) return std::make_unique<PostgresConnection>(location);
  return std::make_unique<SqliteConnection>(location, true);
}

TEST(QServerStorage, AnAccountFromTheFirstSchemaStillLogsInAfterTheUpgrade) {
  TempDir dir;
  const std::string location = TestDatabase(dir, "old.db");
  {
    // A database as the first version of the server left it.
    auto db = Connect(location);
    MigrateSchema(*db, 1);
    PasswordHasher hasher(PasswordHasher::Strength::FastForTests, 1);
    db->Prepare("INSERT INTO accounts (id, login, password_hash, created_at) VALUES (1, 'veteran', ?1, 0)")
        .Bind(1, hasher.Hash("old secret"))
        .Run();
    db->Prepare("INSERT INTO saves (account_id, s1, s2) VALUES (1, 'old save', 'old date')").Run();
  }

  TestServer server(TestConfig(location));
  const std::string body = server.PostText("/sync/getInfo.php", {{"log", "veteran"}, {"pass", "old secret"}});
  auto info = nlohmann::json::parse(body);
  EXPECT_EQ(info["s1"], "old save");
  EXPECT_EQ(info["telegram_id"], "");
  // What the game must read leniently: no Telegram switch for an account from before
  // reminders, and no counter before its first upload.
  EXPECT_FALSE(info.contains("push_enabled")) << body;
  EXPECT_FALSE(info.contains("syncCount")) << body;

  EXPECT_EQ(SchemaVersion(*Connect(location)), kSchemaVersion);
}

TEST(QServerStorage, AFileFromANewerServerIsRefusedUntouched) {
  TempDir dir;
  const std::string location = TestDatabase(dir, "future.db");
  {
    auto db = Connect(location);
    MigrateSchema(*db);
    db->Prepare("UPDATE schema_version SET version = ?1").Bind(1, std::int64_t{kSchemaVersion + 1}).Run();
  }
  EXPECT_THROW(GameServer{TestConfig(location)}, StartError);
  EXPECT_EQ(SchemaVersion(*Connect(location)), kSchemaVersion + 1);
}

TEST(QServerStorage, ServersStartingTogetherOnANewDatabaseBuildItOnce) {
  TempDir dir;
  const std::string location = TestDatabase(dir);
  std::vector<std::thread> starts;
  std::atomic<int> started{0};
  for (int i = 0; i < 4; ++i) {
    starts.emplace_back([&] {
      try {
        auto database = Database::Open(location);
        ++started;
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (auto& start : starts) start.join();
  EXPECT_EQ(started, 4);
  EXPECT_EQ(SchemaVersion(*Connect(location)), kSchemaVersion);
}

TEST(QServerStorage, ThePasswordOfADatabaseUrlIsNeverShown) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/var/lib/q/server.db", "/var/lib/q/server.db"},
      {"postgresql://quillow@db.local/quillow", "postgresql://quillow@db.local/quillow"},
      {"postgresql://quillow:hunter2@db.local:5432/quillow", "postgresql://quillow:***@db.local:5432/quillow"},
      {"postgres://db.local/quillow?sslmode=require&password=hunter2&x=1",
       "postgres://db.local/quillow?sslmode=require&password=***&x=1"},
  };
  for (const auto& [location, shown] : cases) EXPECT_EQ(Database::Shown(location), shown);
}

TEST(QServerStorage, ReportsAreMeasuredInStoredBytesAndTheOldestGoFirstWithTheirComments) {
  TempDir dir;
  auto database = Database::Open(TestDatabase(dir));
  ReportStore reports(*database);
  // Letters of two bytes in the texts and a NUL in the saves: both are counted as bytes.
  const std::vector<std::pair<std::string, std::string>> kept = {
      {R"({"errors":[],"note":"ошибка"})", std::string("first\0save", 10)},
      {R"({"errors":[]})", std::string(3000, 'x')},
      {R"({"errors":[],"note":"третья"})", std::string("\0", 1)},
  };
  std::vector<std::int64_t> ids, sizes;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    NewReport report{"sig", "1.0", "linux", "English", kept[i].first, kept[i].second};
    ids.push_back(reports.Add(report, 1000 + std::int64_t(i)).id);
    sizes.push_back(std::int64_t(kept[i].first.size() + kept[i].second.size()));
    ASSERT_TRUE(reports.AddComment(ids.back(), "comment " + std::to_string(i), 1000));
  }
  const ReportUsage before = reports.Usage();
  EXPECT_EQ(before.reportBytes, sizes[0] + sizes[1] + sizes[2]);
  EXPECT_GT(before.databaseBytes, before.reportBytes);

  // One byte past the oldest report takes the next one too, and their comments.
  EXPECT_EQ(reports.DropOldest(sizes[0] + 1), sizes[0] + sizes[1]);
  EXPECT_EQ(reports.Usage().reportBytes, sizes[2]);
  EXPECT_FALSE(reports.AddComment(ids[0], "late", 2000));
  EXPECT_FALSE(reports.AddComment(ids[1], "late", 2000));
  EXPECT_TRUE(reports.AddComment(ids[2], "still there", 2000));
  std::int64_t comments = -1;
  database->Read([&](Connection& db) {
    auto query = db.Prepare("SELECT COUNT(*) FROM comments WHERE report_id <> ?1");
    query.Bind(1, ids[2]);
    if (query.Step()) comments = query.Integer(0);
  });
  EXPECT_EQ(comments, 0);

  EXPECT_EQ(reports.DropOldest(0), 0);
  EXPECT_EQ(reports.DropOldest(1'000'000), sizes[2]) << "asking for more than there is drops what there is";
  EXPECT_EQ(reports.Usage().reportBytes, 0);
  EXPECT_EQ(reports.DropOldest(1), 0);
}

TEST(QServerStorage, PasswordsAreKeptOnlyAsArgon2idHashesInAPrivateFile) {
  TempDir dir;
  const std::string path = dir.File("private.db");
  {
    TestServer server(TestConfig(path));
    server.RegisterAccount("keeper", "hunter2-secret");
    server.PostText("/sync/chpass.php?p=1",
                    {{"log", "keeper"}, {"pass", "hunter2-secret"}, {"npass", "second-secret"}});
  }
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  SqliteConnection db(path, false);
  auto query = db.Prepare("SELECT password_hash FROM accounts WHERE login = 'keeper'");
  ASSERT_TRUE(query.Step());
  const std::string hash = query.Text(0);
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  EXPECT_EQ(hash.find("secret"), std::string::npos);
}

TEST(QServerStorage, RealAccountsGetTheInteractiveArgon2idLimits) {
  PasswordHasher hasher(PasswordHasher::Strength::Interactive, 1);
  const std::string hash = hasher.Hash("pass");
  EXPECT_EQ(hash.rfind("$argon2id$v=19$m=65536,t=2,", 0), 0u) << hash;
  EXPECT_TRUE(hasher.Verify(hash, "pass"));
  EXPECT_FALSE(hasher.Verify(hash, "Pass"));
}

}  // namespace
}  // namespace qserver::test
