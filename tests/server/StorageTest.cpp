// The database file: created and brought up to date by the server, passwords kept only
// as Argon2id hashes, and a file from a newer server left alone.

#include "PasswordHasher.h"
#include "Schema.h"
#include "ServerTestSupport.h"
#include "Sqlite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qserver::test {
namespace {

TEST(QServerStorage, AnAccountFromTheFirstSchemaStillLogsInAfterTheUpgrade) {
    TempDir dir;
    const std::string path = dir.file("old.db");
    {
        // A database as the first version of the server left it.
        SqliteConnection db(path, true);
        migrateSchema(db, 1);
        PasswordHasher hasher(PasswordHasher::Strength::FastForTests, 1);
        db.prepare("INSERT INTO accounts (login, password_hash, created_at) VALUES ('veteran', ?1, 0)")
            .bind(1, hasher.hash("old secret"))
            .run();
        db.prepare("INSERT INTO saves (account_id, s1, s2) VALUES (1, 'old save', 'old date')").run();
    }

    TestServer server(testConfig(path));
    const std::string body = server.postText("/sync/getInfo.php", {{"log", "veteran"}, {"pass", "old secret"}});
    auto info = nlohmann::json::parse(body);
    EXPECT_EQ(info["s1"], "old save");
    EXPECT_EQ(info["telegram_id"], "");
    // What the game must read leniently: no Telegram switch for an account from before
    // reminders, and no counter before its first upload.
    EXPECT_FALSE(info.contains("push_enabled")) << body;
    EXPECT_FALSE(info.contains("syncCount")) << body;

    SqliteConnection db(path, false);
    EXPECT_EQ(schemaVersion(db), kSchemaVersion);
}

TEST(QServerStorage, AFileFromANewerServerIsRefusedUntouched) {
    TempDir dir;
    const std::string path = dir.file("future.db");
    {
        SqliteConnection db(path, true);
        migrateSchema(db);
        db.prepare("UPDATE schema_version SET version = ?1").bind(1, std::int64_t{kSchemaVersion + 1}).run();
    }
    EXPECT_THROW(GameServer{testConfig(path)}, StartError);
    SqliteConnection db(path, false);
    EXPECT_EQ(schemaVersion(db), kSchemaVersion + 1);
}

TEST(QServerStorage, PasswordsAreKeptOnlyAsArgon2idHashesInAPrivateFile) {
    TempDir dir;
    const std::string path = dir.file("private.db");
    {
        TestServer server(testConfig(path));
        server.registerAccount("keeper", "hunter2-secret");
        server.postText("/sync/chpass.php?p=1", {{"log", "keeper"}, {"pass", "hunter2-secret"}, {"npass", "second-secret"}});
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
