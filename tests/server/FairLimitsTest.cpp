// Limits that slow down the one who abuses the server and nobody else: guesses against
// a login, floods of registrations, bug reports without end.

#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "server/RawClient.h"
#include "server/ServerTestSupport.h"
#include "server/src/Database.h"

namespace qserver::test {
namespace {

using Millis = std::chrono::milliseconds;

// Uses the steady clock, so an adjustment of the system time cannot bend a measurement.
// duration_cast drops the fraction: 299.9 ms counts as 299.
Millis Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start);
}

// A request from the loopback address `from`: its answer (status 0: none) and how long it took.
std::pair<RawAnswer, Millis> Timed(int port, const std::string& from, const std::string& request,
                                   Millis timeout = Millis(5000)) {
  // The clock starts before the connection is opened, so time spent waiting to be accepted counts
  // as well. Each call makes a new connection, and the different 127.0.0.x addresses let one
  // machine act as several clients.
  const auto start = std::chrono::steady_clock::now();
  RawClient client(port, from);
  client.Send(request);
  auto answer = client.Answer(timeout);
  return {answer.value_or(RawAnswer{}), Since(start)};
}

// With the right password the body is JSON starting with the login; with a wrong one it is
// "logerror".
std::string InfoRequest(const std::string& login, const std::string& password) {
  return RawRequest("POST", "/sync/getInfo.php", EncodeFields({{"log", login}, {"pass", password}}));
}

// The empty password makes the server choose one, so a flood of these needs no passwords of its
// own, only distinct logins.
std::string Registration(const std::string& login) {
  return RawRequest("POST", "/sync/reg.php?p=1", EncodeFields({{"log", login}, {"pass", ""}}));
}

// Both the error JSON and the save travel in the query string, so they are percent-encoded. The
// length of save sets how much room a report takes.
std::string ReportRequest(const std::string& save) {
  return RawRequest("GET", "/report/reg.php?log=" + PercentEncode(R"({"errors":[{"name":"E","stack":"s"}]})") +
                               "&save=" + PercentEncode(save) + "&l=English");
}

// Shows that delays belong to the place the guesses come from: one address guesses repeatedly
// while the owner logs in from a second and a stranger guesses from a third. Times under 300 ms
// count as not delayed, and 350 ms or more as held back.
TEST(QServerFairLimits, GuessesAgainstALoginNeverLockOutItsOwnerFromElsewhere) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.throttle.loginFreeFailures = 1;
  config.throttle.addressFreeFailures = 2;
  // The base and longest delay are equal, so the penalty is 400 ms however many guesses have
  // failed, and the time limits below can be fixed numbers.
  config.throttle.baseDelay = Millis(400);
  config.throttle.maxDelay = Millis(400);
  {
    // The inner scope shuts this server down before the next one opens the same database. The
    // account is kept there, but anything held in memory is gone.
    TestServer first(config);
    first.RegisterAccount("owner", "right");
  }
  // After a restart nothing is known yet: every log-in is checked against its hash.
  TestServer server(config);
  const int port = server.Port();
  // One failure is free, so the second puts this address past its allowance.
  for (int i = 0; i < 2; ++i) Timed(port, "127.0.0.2", InfoRequest("owner", "guess"));  // past the free one

  std::vector<std::future<int>> guesses;
  for (int i = 0; i < 8; ++i) {
    // launch::async gives each guess its own thread at once; a deferred one would not be sent
    // until get().
    guesses.push_back(std::async(
        std::launch::async, [port] { return Timed(port, "127.0.0.2", InfoRequest("owner", "guess")).first.status; }));
  }
  // Gives the guesses time to arrive and be held, so that the owner's requests compete with them.
  std::this_thread::sleep_for(Millis(100));
  for (int i = 0; i < 3; ++i) {
    auto [owner, took] = Timed(port, "127.0.0.3", InfoRequest("owner", "right"));
    EXPECT_EQ(owner.status, 200);
    // rfind with position 0 tests whether the body starts with this text.
    EXPECT_EQ(owner.body.rfind("{\"login\":\"owner\"", 0), 0u) << owner.body;
    EXPECT_LT(took, Millis(300)) << "the owner waited for someone else's guesses";
  }
  // The guesser is the one held back.
  auto [guess, guessTook] = Timed(port, "127.0.0.4", InfoRequest("owner", "guess"));
  EXPECT_EQ(guess.body, "logerror");
  EXPECT_LT(guessTook, Millis(300));  // a third place starts with its own free failure
  for (auto& g : guesses) {
    const int status = g.get();
    // A held guess is either answered in the end, with status 200, or turned away with 429. Status
    // 0, no answer at all, fails.
    EXPECT_TRUE(status == 200 || status == 429) << status;
  }
  auto [again, againTook] = Timed(port, "127.0.0.2", InfoRequest("owner", "guess"));
  EXPECT_EQ(again.body, "logerror");
  // The limit is a little below the 400 ms delay to leave some slack.
  EXPECT_GE(againTook, Millis(350));
}

TEST(QServerFairLimits, ARegistrationFloodDoesNotStarveOtherRequests) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.fastHashForTests = false;  // real Argon2id: each hash takes its time and memory
  // With one hashing thread and room for two waiting hashes, 60 registrations at once cannot all
  // be taken, so some have to be turned away.
  config.hashThreads = 1;
  config.maxQueuedHashes = 2;
  config.threads = 16;
  TestServer server(config);
  const int port = server.Port();
  // Registered before the flood, so that the log-ins below do not depend on getting a registration
  // through.
  const std::string password = server.RegisterAccount("steady");

  std::vector<std::future<RawAnswer>> flood;
  for (int i = 0; i < 60; ++i) {
    flood.push_back(std::async(std::launch::async, [port, i] {
      return Timed(port, "127.0.0.2", Registration("flood" + std::to_string(i)), Millis(10000)).first;
    }));
  }
  // Lets the flood reach the server before the other requests are timed.
  std::this_thread::sleep_for(Millis(50));
  for (int i = 0; i < 5; ++i) {
    auto [city, cityTook] = Timed(port, "127.0.0.1", RawRequest("GET", "/weather/city.php"));
    EXPECT_EQ(city.status, 200);
    EXPECT_LT(cityTook, Millis(200));
    auto [info, infoTook] = Timed(port, "127.0.0.1", InfoRequest("steady", password));
    EXPECT_EQ(info.status, 200);
    EXPECT_LT(infoTook, Millis(200));
  }
  int registered = 0, turnedAway = 0;
  for (auto& f : flood) {
    const RawAnswer answer = f.get();
    // The comparison adds 1 or 0, so this counts the accepted registrations.
    registered += answer.status == 200;
    if (answer.status == 429) {
      ++turnedAway;
      // A client that is turned away is told when to come back. The header names are looked up in
      // lower case.
      EXPECT_EQ(answer.headers.count("retry-after"), 1u);
    }
  }
  // Each request must end as 200 or 429. One left without an answer has status 0, falls into
  // neither count and breaks the sum.
  EXPECT_EQ(registered + turnedAway, 60);
  EXPECT_GT(turnedAway, 0);
  EXPECT_GT(registered, 0);
}

TEST(QServerFairLimits, AKnownPlayerIsAnsweredWhileEveryWorkerIsBusyHashing) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.fastHashForTests = false;  // each registration holds the one worker for a real hash
  config.hashThreads = 1;
  config.threads = 1;
  TestServer server(config);
  const int port = server.Port();
  const std::string password = server.RegisterAccount("known");

  // Each future yields the moment its registration finished, to be compared with the moment the
  // known player was answered.
  std::vector<std::future<std::chrono::steady_clock::time_point>> registrations;
  for (int i = 0; i < 4; ++i) {
    registrations.push_back(std::async(std::launch::async, [port, i] {
      Timed(port, "127.0.0.2", Registration("busy" + std::to_string(i)), Millis(10000));
      return std::chrono::steady_clock::now();
    }));
  }
  std::this_thread::sleep_for(Millis(30));
  auto [info, took] = Timed(port, "127.0.0.3", InfoRequest("known", password), Millis(10000));
  const auto answeredAt = std::chrono::steady_clock::now();
  EXPECT_EQ(info.body.rfind("{\"login\":\"known\"", 0), 0u) << info.body;
  auto lastRegistration = answeredAt;
  // The maximum starts from answeredAt. If every registration had finished earlier, it would stay
  // equal to answeredAt and the strict comparison below would fail.
  for (auto& r : registrations) lastRegistration = std::max(lastRegistration, r.get());
  // Where reads never wait (SQLite) the account is read on the connection's thread, not
  // behind the hashing; on PostgreSQL it takes its turn with the workers.
  if (TestPostgresUrl().empty()) {
    EXPECT_LT(answeredAt, lastRegistration) << "the account waited for the hashing (" << took.count() << " ms)";
  }
}

TEST(QServerFairLimits, RegistrationsAndReportsAreLimitedPerAddress) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.registrationsPerHour = 2;
  config.reportsPerHour = 2;
  TestServer server(config);
  const int port = server.Port();
  struct Case {
    std::string what;
    // The number gives each registration a new login; a repeated one would be a taken login rather
    // than a test of the limit. Reports need no such difference and ignore it.
    std::function<std::string(int)> request;
    std::string refusalBody;
  };
  const std::vector<Case> cases = {
      {"registration", [](int i) { return Registration("limited" + std::to_string(i)); },
       "too many requests; try again later"},
      {"report", [](int) { return ReportRequest("{}"); }, "reporterror"},
  };
  for (const auto& c : cases) {
    // n runs on through the case: requests 0 and 1 use up the allowance of two, 2 is refused, and
    // 3 passes because it comes from another address.
    int n = 0;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Timed(port, "127.0.0.2", c.request(n++)).first.status, 200) << c.what;
    auto refused = Timed(port, "127.0.0.2", c.request(n++)).first;
    EXPECT_EQ(refused.status, 429) << c.what;
    EXPECT_EQ(refused.body, c.refusalBody) << c.what;
    EXPECT_EQ(Timed(port, "127.0.0.3", c.request(n++)).first.status, 200) << c.what << " from another address";
  }
}

// Eight reports with saves of 100000 bytes make 800000 against a room of 300000, so the early ones
// have to go. The checks read the database directly and then ask the server about the oldest and
// the newest.
TEST(QServerFairLimits, ReportsPastTheirRoomDropTheOldestOnes) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.reportRoom.sharePercent = 1;
  config.reportRoom.floorBytes = 300000;  // three of the reports below
  TestServer server(config);
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 8; ++i) {
    auto answer = Timed(server.Port(), "127.0.0.1", ReportRequest(std::string(100000, char('a' + i)))).first;
    ASSERT_EQ(answer.status, 200);
    // The answer starts with the report's id, followed by a semicolon.
    ids.push_back(std::stoll(answer.body.substr(0, answer.body.find(';'))));
    // Only the first report gets a comment. As that report is dropped later, the comments table
    // must end up empty, which shows that comments go with their report.
    if (i == 0) {
      ASSERT_EQ(server.GetText("/report/addComments.php", {{"id", std::to_string(ids[0])}, {"comments", "first"}}),
                "ok");
    }
  }
  auto database = Database::Open(server.DatabasePath());
  // Gives -1 when there is no row or the value is NULL, so a query that found nothing is not
  // mistaken for a count of 0.
  auto count = [&](const std::string& sql) {
    std::int64_t found = -1;
    database->Read([&](Connection& db) {
      auto query = db.Prepare(sql);
      if (query.Step() && !query.IsNull(0)) found = query.Integer(0);
    });
    return found;
  };
  EXPECT_LE(count("SELECT SUM(length(save)) FROM reports"), 300000);
  EXPECT_EQ(count("SELECT COUNT(*) FROM reports WHERE id = " + std::to_string(ids.front())), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM reports WHERE id = " + std::to_string(ids.back())), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM comments"), 0);
  // The newest still takes comments; the dropped one no longer does.
  EXPECT_EQ(server.GetText("/report/addComments.php", {{"id", std::to_string(ids.back())}, {"comments", "x"}}), "ok");
  EXPECT_EQ(server.GetText("/report/addComments.php", {{"id", std::to_string(ids.front())}, {"comments", "x"}}),
            "commentserror");
}

TEST(QServerMetrics, CountRequestsThrottlingAndConnectionsInPrometheusText) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  // The allowance of one is used up by "counted", so the registration of "second" is the one that
  // gets 429.
  config.registrationsPerHour = 1;
  TestServer server(config);
  server.GetText("/weather/city.php");
  server.GetText("/weather/city.php");
  server.RegisterAccount("counted");
  server.Post("/sync/reg.php", {{"log", "second"}, {"pass", ""}});  // over the address's allowance
  // A path the server does not know is counted under the label "other", so made-up paths do not
  // each add a series of their own.
  server.GetRaw("/made/up/path" + std::to_string(12345));

  // A connection the client has closed is counted until the server has seen it go,
  // which on a busy machine may take a moment.
  auto page = server.GetRaw("/metrics");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Waits until only the connection fetching the page is left. A failed fetch ends the loop at
  // once and is reported by the ASSERT after it; the deadline ends it after 3 seconds.
  while (page && page->body.find("quillow_open_connections 1\n") == std::string::npos &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(Millis(20));
    page = server.GetRaw("/metrics");
  }
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  // Only the start is compared, so a charset may follow.
  EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
  const std::string& text = page->body;
  // The closing newline makes each value exact, as "2" would otherwise also match 20. Histogram
  // buckets are cumulative, so the +Inf bucket equals the count of requests.
  for (const std::string line : {
           "quillow_requests_total{endpoint=\"/weather/city.php\",status=\"200\"} 2\n",
           "quillow_requests_total{endpoint=\"/sync/reg.php\",status=\"429\"} 1\n",
           "quillow_requests_total{endpoint=\"other\",status=\"404\"} 1\n",
           "quillow_request_duration_seconds_bucket{endpoint=\"/weather/city.php\",le=\"+Inf\"} 2\n",
           "quillow_request_duration_seconds_count{endpoint=\"/weather/city.php\"} 2\n",
           "quillow_throttled_total{limit=\"registration\"} 1\n",
           "quillow_open_connections 1\n",
           "quillow_hash_pool_queue 0\n",
           "# TYPE quillow_request_duration_seconds histogram\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // The unknown path itself must not appear anywhere on the page.
  EXPECT_EQ(text.find("made/up"), std::string::npos);
}

}  // namespace
}  // namespace qserver::test
