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
std::unique_ptr<Connection> connect(const std::string& location) {
  if (Database::isPostgresUrl(location)) return std::make_unique<PostgresConnection>(location);
  return std::make_unique<SqliteConnection>(location, true);
}

TEST(QServerStorage, AnAccountFromTheFirstSchemaStillLogsInAfterTheUpgrade) {
  TempDir dir;
  const std::string location = testDatabase(dir, "old.db");
  {
    // A database as the first version of the server left it.
    auto db = connect(location);
    migrateSchema(*db, 1);
    PasswordHasher hasher(PasswordHasher::Strength::FastForTests, 1);
    db->prepare("INSERT INTO accounts (id, login, password_hash, created_at) VALUES (1, 'veteran', ?1, 0)")
        .bind(1, hasher.hash("old secret"))
        .run();
    db->prepare("INSERT INTO saves (account_id, s1, s2) VALUES (1, 'old save', 'old date')").run();
  }

  TestServer server(testConfig(location));
  const std::string body = server.postText("/sync/getInfo.php", {{"log", "veteran"}, {"pass", "old secret"}});
  auto info = nlohmann::json::parse(body);
  EXPECT_EQ(info["s1"], "old save");
  EXPECT_EQ(info["telegram_id"], "");
  // What the game must read leniently: no Telegram switch for an account from before
  // reminders, and no counter before its first upload.
  EXPECT_FALSE(info.contains("push_enabled")) << body;
  EXPECT_FALSE(info.contains("syncCount")) << body;

  EXPECT_EQ(schemaVersion(*connect(location)), kSchemaVersion);
}

TEST(QServerStorage, AFileFromANewerServerIsRefusedUntouched) {
  TempDir dir;
  const std::string location = testDatabase(dir, "future.db");
  {
    auto db = connect(location);
    migrateSchema(*db);
    db->prepare("UPDATE schema_version SET version = ?1").bind(1, std::int64_t{kSchemaVersion + 1}).run();
  }
  EXPECT_THROW(GameServer{testConfig(location)}, StartError);
  EXPECT_EQ(schemaVersion(*connect(location)), kSchemaVersion + 1);
}

TEST(QServerStorage, ServersStartingTogetherOnANewDatabaseBuildItOnce) {
  TempDir dir;
  const std::string location = testDatabase(dir);
  std::vector<std::thread> starts;
  std::atomic<int> started{0};
  for (int i = 0; i < 4; ++i) {
    starts.emplace_back([&] {
      try {
        auto database = Database::open(location);
        ++started;
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (auto& start : starts) start.join();
  EXPECT_EQ(started, 4);
  EXPECT_EQ(schemaVersion(*connect(location)), kSchemaVersion);
}

TEST(QServerStorage, ThePasswordOfADatabaseUrlIsNeverShown) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/var/lib/q/server.db", "/var/lib/q/server.db"},
      {"postgresql://quillow@db.local/quillow", "postgresql://quillow@db.local/quillow"},
      {"postgresql://quillow:hunter2@db.local:5432/quillow", "postgresql://quillow:***@db.local:5432/quillow"},
      {"postgres://db.local/quillow?sslmode=require&password=hunter2&x=1",
       "postgres://db.local/quillow?sslmode=require&password=***&x=1"},
  };
  for (const auto& [location, shown] : cases) EXPECT_EQ(Database::shown(location), shown);
}

TEST(QServerStorage, ReportsAreMeasuredInStoredBytesAndTheOldestGoFirstWithTheirComments) {
  TempDir dir;
  auto database = Database::open(testDatabase(dir));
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
    ids.push_back(reports.add(report, 1000 + std::int64_t(i)).id);
    sizes.push_back(std::int64_t(kept[i].first.size() + kept[i].second.size()));
    ASSERT_TRUE(reports.addComment(ids.back(), "comment " + std::to_string(i), 1000));
  }
  const ReportUsage before = reports.usage();
  EXPECT_EQ(before.reportBytes, sizes[0] + sizes[1] + sizes[2]);
  EXPECT_GT(before.databaseBytes, before.reportBytes);

  // One byte past the oldest report takes the next one too, and their comments.
  EXPECT_EQ(reports.dropOldest(sizes[0] + 1), sizes[0] + sizes[1]);
  EXPECT_EQ(reports.usage().reportBytes, sizes[2]);
  EXPECT_FALSE(reports.addComment(ids[0], "late", 2000));
  EXPECT_FALSE(reports.addComment(ids[1], "late", 2000));
  EXPECT_TRUE(reports.addComment(ids[2], "still there", 2000));
  std::int64_t comments = -1;
  database->read([&](Connection& db) {
    auto query = db.prepare("SELECT COUNT(*) FROM comments WHERE report_id <> ?1");
    query.bind(1, ids[2]);
    if (query.step()) comments = query.integer(0);
  });
  EXPECT_EQ(comments, 0);

  EXPECT_EQ(reports.dropOldest(0), 0);
  EXPECT_EQ(reports.dropOldest(1'000'000), sizes[2]) << "asking for more than there is drops what there is";
  EXPECT_EQ(reports.usage().reportBytes, 0);
  EXPECT_EQ(reports.dropOldest(1), 0);
}

TEST(QServerStorage, PasswordsAreKeptOnlyAsArgon2idHashesInAPrivateFile) {
  TempDir dir;
  const std::string path = dir.file("private.db");
  {
    TestServer server(testConfig(path));
    server.registerAccount("keeper", "hunter2-secret");
    server.postText("/sync/chpass.php?p=1",
                    {{"log", "keeper"}, {"pass", "hunter2-secret"}, {"npass", "second-secret"}});
  }
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  SqliteConnection db(path, false);
  auto query = db.prepare("SELECT password_hash FROM accounts WHERE login = 'keeper'");
  ASSERT_TRUE(query.step());
  const std::string hash = query.text(0);
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  EXPECT_EQ(hash.find("secret"), std::string::npos);
}

TEST(QServerStorage, RealAccountsGetTheInteractiveArgon2idLimits) {
  PasswordHasher hasher(PasswordHasher::Strength::Interactive, 1);
  const std::string hash = hasher.hash("pass");
  EXPECT_EQ(hash.rfind("$argon2id$v=19$m=65536,t=2,", 0), 0u) << hash;
  EXPECT_TRUE(hasher.verify(hash, "pass"));
  EXPECT_FALSE(hasher.verify(hash, "Pass"));
}

}  // namespace
}  // namespace qserver::test
