// Several servers on one PostgreSQL database behave as one: counters stay exact, a
// changed password or login is refused at once everywhere, and guesses are counted
// together. Runs only when the tests have a PostgreSQL cluster.

#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/Database.h"
#include "server/src/Postgres.h"

namespace qserver::test {
namespace {

using Millis = std::chrono::milliseconds;

std::string GetInfoFrom(TestServer& server, const std::string& login, const std::string& password) {
  return server.PostText("/sync/getInfo.php", {{"log", login}, {"pass", password}});
}

class QServerSharedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TestPostgresUrl().empty()) GTEST_SKIP() << "needs the PostgreSQL cluster of the test run";
    database_ = TestDatabase(dir_);
    first_ = std::make_unique<TestServer>(Config());
    second_ = std::make_unique<TestServer>(Config());
  }

  virtual ServerConfig Config() { return TestConfig(database_); }

  std::string GetInfo(TestServer& server, const std::string& login, const std::string& password) {
    return server.PostText("/sync/getInfo.php", {{"log", login}, {"pass", password}});
  }

  TempDir dir_;
  std::string database_;
  std::unique_ptr<TestServer> first_;
  std::unique_ptr<TestServer> second_;
};

TEST_F(QServerSharedDatabase, UploadsThroughBothServersAreCountedExactly) {
  const std::string password = first_->RegisterAccount("shared-saver");
  // Both servers know the password from memory before the uploads race: the throttle
  // lets only two checks of one login from one address run at once.
  ASSERT_NE(GetInfo(*second_, "shared-saver", password), "logerror");
  constexpr int kThreadsEach = 6;
  constexpr int kEach = 15;
  std::vector<std::vector<int>> answers(2 * kThreadsEach);
  std::vector<std::thread> threads;
  for (int t = 0; t < 2 * kThreadsEach; ++t) {
    const int port = (t % 2 == 0 ? first_ : second_)->Port();
    threads.emplace_back([&, t, port] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(10, 0);
      for (int i = 0; i < kEach; ++i) {
        const std::string body = EncodeFields(
            {{"log", "shared-saver"}, {"pass", password}, {"s1", "save " + std::to_string(t)}, {"s2", "d"}});
        auto result = client.Post("/sync/set.php?p=1", body, "application/x-www-form-urlencoded");
        answers[t].push_back(result && result->status == 200 ? std::stoi(result->body) : -1);
      }
    });
  }
  for (auto& thread : threads) thread.join();

  std::multiset<int> all;
  for (const auto& list : answers) all.insert(list.begin(), list.end());
  std::multiset<int> expected;
  for (int i = 1; i <= 2 * kThreadsEach * kEach; ++i) expected.insert(i);
  EXPECT_EQ(all, expected);
  EXPECT_EQ(second_->Info("shared-saver", password)["syncCount"], std::to_string(2 * kThreadsEach * kEach));
}

TEST_F(QServerSharedDatabase, APasswordChangedOnOneServerIsRefusedAtOnceOnTheOther) {
  first_->RegisterAccount("rotating", "first-secret");
  // The second server verifies the password once and then knows it from memory.
  for (int i = 0; i < 2; ++i) ASSERT_NE(GetInfo(*second_, "rotating", "first-secret"), "logerror");

  ASSERT_EQ(first_->PostText("/sync/chpass.php?p=1",
                             {{"log", "rotating"}, {"pass", "first-secret"}, {"npass", "second-secret"}}),
            "second-secret");
  EXPECT_EQ(GetInfo(*second_, "rotating", "first-secret"), "logerror");
  EXPECT_NE(GetInfo(*second_, "rotating", "second-secret"), "logerror");
  EXPECT_NE(GetInfo(*second_, "rotating", "second-secret"), "logerror");
}

TEST_F(QServerSharedDatabase, ALoginChangedOnOneServerIsRefusedAtOnceOnTheOther) {
  first_->RegisterAccount("old-name", "secret");
  ASSERT_NE(GetInfo(*second_, "old-name", "secret"), "logerror");

  ASSERT_EQ(first_->PostText("/sync/chlog.php?p=1", {{"log", "old-name"}, {"pass", "secret"}, {"nlog", "new-name"}}),
            "new-name");
  EXPECT_EQ(GetInfo(*second_, "old-name", "secret"), "logerror");
  // Someone else takes the old login with the same password: still not the first account.
  second_->RegisterAccount("old-name", "secret");
  auto info = second_->Info("old-name", "secret");
  EXPECT_EQ(info["login"], "old-name");
  EXPECT_FALSE(info.contains("syncCount"));
  EXPECT_EQ(second_->Info("new-name", "secret")["login"], "new-name");
}

class QServerSharedThrottle : public QServerSharedDatabase {
 protected:
  ServerConfig Config() override {
    ServerConfig c = TestConfig(database_);
    c.throttle.loginFreeFailures = 2;
    c.throttle.baseDelay = Millis(500);
    c.throttle.maxDelay = Millis(1000);
    return c;
  }

  Millis TimedInfo(TestServer& server, const std::string& password, std::string& answer) {
    const auto start = std::chrono::steady_clock::now();
    answer = GetInfo(server, "guarded", password);
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start);
  }
};

TEST_F(QServerSharedThrottle, GuessesOnOneServerSlowTheGuesserOnTheOther) {
  first_->RegisterAccount("guarded", "right");
  std::string answer;
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(TimedInfo(*first_, "wrong", answer), Millis(250));
    EXPECT_EQ(answer, "logerror");
  }
  // The free failures are used up on the first server: the second holds the next back.
  EXPECT_GE(TimedInfo(*second_, "wrong", answer), Millis(450));
  EXPECT_EQ(answer, "logerror");
  // The owner's right password is answered at once and clears the login's count everywhere.
  EXPECT_LT(TimedInfo(*second_, "right", answer), Millis(250));
  EXPECT_NE(answer, "logerror");
  EXPECT_LT(TimedInfo(*first_, "wrong", answer), Millis(250));
}

// A server that knows a pair from before lets the upload's own write check it; a change
// made through the other server in between refuses the old pair and stores nothing, even
// when someone else has taken the old login with the same password since.
TEST_F(QServerSharedDatabase, AnUploadWithAPairChangedOnTheOtherServerStoresNothing) {
  struct Case {
    const char* name;
    const char* change;  // the endpoint the first server changes the pair with
    const char* field;
    const char* newLogin;
    const char* newPassword;
  };
  for (const Case c : {Case{"password", "/sync/chpass.php?p=1", "npass", nullptr, "changed-secret"},
                       Case{"login", "/sync/chlog.php?p=1", "nlog", "renamed-saver", nullptr}}) {
    SCOPED_TRACE(c.name);
    const std::string login = UniqueLogin("known-saver");
    const std::string password = "old-secret";
    first_->RegisterAccount(login, password);
    auto upload = [&](TestServer& server, const std::string& who, const std::string& save) {
      return server.PostText("/sync/set.php?p=1", {{"log", who}, {"pass", password}, {"s1", save}, {"s2", "d"}});
    };
    // The first upload verifies the pair, the second goes by memory.
    ASSERT_EQ(upload(*second_, login, "first"), "1");
    ASSERT_EQ(upload(*second_, login, "second"), "2");

    const std::string nowLogin = c.newLogin ? UniqueLogin(c.newLogin) : login;
    const std::string nowPassword = c.newPassword ? c.newPassword : password;
    const std::string changedTo = c.newLogin ? nowLogin : nowPassword;
    ASSERT_EQ(first_->PostText(c.change, {{"log", login}, {"pass", password}, {c.field, changedTo}}), changedTo);

    EXPECT_EQ(upload(*second_, login, "stale"), "logerror");
    auto info = first_->Info(nowLogin, nowPassword);
    EXPECT_EQ(info["s1"], "second");
    EXPECT_EQ(info["syncCount"], "2");

    if (c.newLogin) {
      // The old login and password now name a new account: the upload is that one's.
      second_->RegisterAccount(login, password);
      EXPECT_EQ(upload(*second_, login, "newcomer"), "1");
      EXPECT_EQ(first_->Info(nowLogin, nowPassword)["s1"], "second");
      EXPECT_EQ(first_->Info(login, password)["s1"], "newcomer");
    }
  }
}

// A connection that breaks frees its place: the thread waiting for one opens a new
// connection there, so a pool of one keeps serving while its connection keeps dying.
TEST(QServerPostgresPool, ABrokenConnectionsPlaceGoesToAWaitingThread) {
  if (TestPostgresUrl().empty()) GTEST_SKIP() << "needs the PostgreSQL cluster of the test run";
  TempDir dir;
  auto database = Database::Open(TestDatabase(dir), 1);
  std::atomic<int> answered{0};
  std::atomic<int> broken{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 15; ++i) {
        try {
          database->Read([&](Connection& db) {
            // Every few reads the database ends this very connection.
            auto query =
                db.Prepare((t + i) % 4 == 0 ? "SELECT pg_terminate_backend(pg_backend_pid())::int" : "SELECT 1");
            if (query.Step() && query.Integer(0) == 1) ++answered;
          });
        } catch (const DatabaseError&) {
          ++broken;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_GT(broken, 0) << "no connection broke, so this proves nothing";
  EXPECT_EQ(answered + broken, 6 * 15);
  EXPECT_GT(answered, broken);
  bool servedAfter = false;
  database->Read([&](Connection& db) { servedAfter = db.Prepare("SELECT 1").Step(); });
  EXPECT_TRUE(servedAfter);
}

// A server keeps no more connections to PostgreSQL than it is given, however many
// requests come at once, so several servers can be sized to fit the database's limit.
TEST(QServerPostgresPool, AServerKeepsAtMostTheConnectionsItIsGiven) {
  if (TestPostgresUrl().empty()) GTEST_SKIP() << "needs the PostgreSQL cluster of the test run";
  TempDir dir;
  struct Case {
    unsigned connections;
    const char* name;
  };
  for (const Case c : {Case{2, "two"}, Case{Database::kDefaultPostgresConnections, "default"}}) {
    // The server's connections are told apart from everyone else's by their name.
    const std::string name = "pool_" + std::to_string(::getpid()) + "_" + c.name;
    ServerConfig config = TestConfig(TestDatabase(dir) + "&application_name=" + name);
    config.postgresConnections = c.connections;
    TestServer server(config);
    const std::string login = UniqueLogin("pooled");
    const std::string password = server.RegisterAccount(login);
    ASSERT_NE(GetInfoFrom(server, login, password), "logerror");

    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 24; ++t) {
      threads.emplace_back([&] {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_read_timeout(10, 0);
        for (int i = 0; i < 10; ++i) {
          auto result = client.Post("/sync/set.php?p=1",
                                    EncodeFields({{"log", login}, {"pass", password}, {"s1", "save"}, {"s2", "d"}}),
                                    "application/x-www-form-urlencoded");
          if (!result || result->status != 200) ++failed;
        }
      });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failed, 0) << c.name;

    // Idle connections stay in the pool, so the count after the burst is its highest.
    std::int64_t open = -1;
    PostgresConnection watcher(TestPostgresUrl());
    auto query = watcher.Prepare("SELECT count(*) FROM pg_stat_activity WHERE application_name = ?1");
    query.Bind(1, name);
    if (query.Step()) open = query.Integer(0);
    if (c.connections == 2) {
      EXPECT_GE(open, 1);
      EXPECT_LE(open, 2);
    } else {
      EXPECT_GT(open, 2) << "the burst needs more than two connections, or the first case proves nothing";
      EXPECT_LE(open, c.connections);
    }
  }
}

}  // namespace
}  // namespace qserver::test
