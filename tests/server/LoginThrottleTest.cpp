// Failed log-ins are slowed per login and per address; correct ones are not.

#include <future>
#include <map>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/LoginThrottle.h"
#include "server/src/SharedFailureCounts.h"

namespace qserver::test {
namespace {

using Millis = std::chrono::milliseconds;

// Runs real servers with small limits and short waits, and judges by the clock whether an answer
// was held back.
class QServerLoginThrottling : public ::testing::Test {
 protected:
  // With these numbers a login's third failure is the first one held, for 500 ms, and so is the
  // fifth failure from one address. No wait goes beyond 1000 ms.
  static ServerConfig Config(const std::string& path) {
    ServerConfig c = TestConfig(path);
    c.throttle.loginFreeFailures = 2;
    c.throttle.addressFreeFailures = 4;
    c.throttle.baseDelay = Millis(500);
    c.throttle.maxDelay = Millis(1000);
    return c;
  }

  // The answer and how long it took.
  static std::pair<std::string, Millis> TimedInfo(TestServer& server, const std::string& login,
                                                  const std::string& password) {
    const auto start = std::chrono::steady_clock::now();
    auto result = server.Post("/sync/getInfo.php", {{"log", login}, {"pass", password}});
    const auto took = std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start);
    if (!result) return {"no answer", took};
    // Nine characters are just enough for the start of a good answer, {"login":, and one more than
    // logerror needs, so a longer refusal would not compare equal. Other statuses come back as
    // their number.
    return {result->status == 200 ? result->body.substr(0, 9) : std::to_string(result->status), took};
  }

  // The two bounds lie on either side of a gap: a free answer may take up to 250 ms on a busy
  // machine, and a 500 ms wait may be measured 50 ms short.
  static constexpr Millis kQuick{250};
  static constexpr Millis kHeldBack{450};
  TempDir dir_;
};

TEST_F(QServerLoginThrottling, WrongPasswordsSlowDownAndTheRightOneIsAnsweredAtOnce) {
  const std::string database = TestDatabase(dir_);
  {
    // This server is gone at the end of the block, before the second one opens the same database.
    TestServer first(Config(database));
    first.RegisterAccount("target", "right");
  }
  // A new run of the server has verified nothing yet: every check goes to Argon2id.
  TestServer server(Config(database));

  for (int i = 0; i < 2; ++i) {
    auto [answer, took] = TimedInfo(server, "target", "guess" + std::to_string(i));
    EXPECT_EQ(answer, "logerror");
    EXPECT_LT(took, kQuick) << "free failure " << i;
  }
  auto [third, thirdTook] = TimedInfo(server, "target", "guess2");
  EXPECT_EQ(third, "logerror");
  EXPECT_GE(thirdTook, kHeldBack);

  // Three failures are on the login's count by now, yet the right password must not be made to
  // wait for them.
  auto [right, rightTook] = TimedInfo(server, "target", "right");
  EXPECT_EQ(right, "{\"login\":");
  EXPECT_LT(rightTook, kQuick);
  // ...and it cleared the login's count.
  auto [after, afterTook] = TimedInfo(server, "target", "guess3");
  // This is the login's fourth wrong guess, which would be held if the count still stood. It is
  // also the address's fourth, the last free one there, so the address adds no wait of its own.
  EXPECT_EQ(after, "logerror");
  EXPECT_LT(afterTook, kQuick);
}

TEST_F(QServerLoginThrottling, EveryEndpointThatTakesAPasswordHoldsBackGuesses) {
  ServerConfig c = Config(TestDatabase(dir_));
  // The five cases make ten failures from one address. The high address limit keeps them free
  // there, so the waits measured come from the login's count alone.
  c.throttle.loginFreeFailures = 1;
  c.throttle.addressFreeFailures = 1000;
  TestServer server(c);
  struct Case {
    std::string path;
    Fields extra;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"/sync/getInfo.php", {}, "logerror"},
      {"/sync/set.php?p=1", {{"s1", "x"}, {"s2", "y"}}, "logerror"},
      {"/sync/reset.php", {}, "{\"success\":false}"},
      {"/telegram/enablePush.php", {{"telegram_id", "42"}, {"enabled", "1"}}, "logerror"},
      {"/telegram/newAddPushes.php", {{"telegram_id", "42"}, {"pushes", "[]"}}, "logerror"},
  };
  for (const auto& k : cases) {
    // A login of its own gives each endpoint a count that starts at zero: attempt 0 is free,
    // attempt 1 is held.
    const std::string login = UniqueLogin("guarded");
    server.RegisterAccount(login, "right");
    Fields fields{{"log", login}, {"pass", "wrong"}};
    fields.insert(fields.end(), k.extra.begin(), k.extra.end());
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto start = std::chrono::steady_clock::now();
      auto result = server.Post(k.path, fields);
      const auto took = std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start);
      ASSERT_TRUE(result) << k.path;
      EXPECT_EQ(result->body, k.refusal) << k.path;
      if (attempt == 0) EXPECT_LT(took, kQuick) << k.path << ": the free failure";
      if (attempt == 1) EXPECT_GE(took, kHeldBack) << k.path << ": a guess past the free one";
    }
  }
}

// Every guess names a new login, so no login gets past its two free failures. The wait on the
// fifth guess can come only from the address, whose four free failures are used up.
TEST_F(QServerLoginThrottling, GuessesFromOneAddressSlowDownAcrossLogins) {
  TestServer server(Config(TestDatabase(dir_)));
  for (int i = 0; i < 4; ++i) {
    auto [answer, took] = TimedInfo(server, UniqueLogin("sprayed"), "guess");
    EXPECT_EQ(answer, "logerror");
    EXPECT_LT(took, kQuick) << i;
  }
  auto [fifth, took] = TimedInfo(server, UniqueLogin("sprayed"), "guess");
  EXPECT_EQ(fifth, "logerror");
  EXPECT_GE(took, kHeldBack);
}

TEST_F(QServerLoginThrottling, ParallelGuessesAreTurnedAwayButTheOwnerGetsIn) {
  TestServer server(Config(TestDatabase(dir_)));
  const std::string password = server.RegisterAccount("besieged");
  for (int i = 0; i < 3; ++i) TimedInfo(server, "besieged", "warm-up");  // past the free failures

  std::vector<std::future<std::string>> guesses;
  for (int i = 0; i < 6; ++i) {
    // Each guess has a client of its own, so the six requests travel on separate connections and
    // can be in the server together.
    guesses.push_back(std::async(std::launch::async, [&server] {
      httplib::Client client("127.0.0.1", server.Port());
      auto result = client.Post("/sync/getInfo.php", "log=besieged&pass=guess", "application/x-www-form-urlencoded");
      return result ? std::to_string(result->status) + " " + result->body.substr(0, 8) : std::string("none");
    }));
  }
  // Shorter than the 500 ms wait, so guesses are still being held when the owner asks.
  std::this_thread::sleep_for(Millis(100));
  // The owner's password is known from registration: no check slot needed, no wait.
  auto [owner, ownerTook] = TimedInfo(server, "besieged", password);
  EXPECT_EQ(owner, "{\"login\":");
  EXPECT_LT(ownerTook, kQuick);

  int refused = 0, turnedAway = 0;
  for (auto& guess : guesses) {
    const std::string answer = guess.get();
    refused += answer == "200 logerror";
    turnedAway += answer.rfind("429 ", 0) == 0;
  }
  // The sum shows that no guess went unanswered or got another reply. With at most two of the six
  // checked, at least four must be turned away.
  EXPECT_EQ(refused + turnedAway, 6);
  EXPECT_GE(turnedAway, 4);  // two checks per login at a time
}

// Counts kept in memory where the database would keep them for several servers.
class CountsInMemory : public SharedFailureCounts {
 public:
  // A subject not seen before starts at 0, so its first failure returns 1. The time span is
  // ignored: counts stay until they are cleared.
  int AddFailure(const std::string& subject, std::chrono::seconds) override { return ++counts_[subject]; }
  void Clear(const std::string& subject) override { counts_.erase(subject); }

 private:
  // Needs no lock, as the test takes its steps one after the other on one thread.
  std::map<std::string, int> counts_;
};

TEST(QServerLoginThrottleSharing, ServersCountALoginFromOneAddressTogetherAndNoOtherAddress) {
  ThrottleSettings settings;
  settings.loginFreeFailures = 1;
  settings.addressFreeFailures = 3;
  settings.baseDelay = Millis(100);
  settings.maxDelay = Millis(1000);
  CountsInMemory counts;
  LoginThrottle first(settings);
  LoginThrottle second(settings);
  // Both throttles keep a pointer to the same counts, which are declared before them and so
  // outlive them.
  first.ShareFailuresThrough(&counts);
  second.ShareFailuresThrough(&counts);
  struct Step {
    LoginThrottle* throttle;
    const char* login;
    const char* address;
    bool right;   // the right password: answered at once, its count cleared
    Millis held;  // for a wrong one
    const char* why;
  };
  const std::vector<Step> steps = {
      {&first, "owner", "10.0.0.1", false, Millis(0), "the free failure"},
      {&second, "owner", "10.0.0.1", false, Millis(100), "the first server's failure counts on the second"},
      {&second, "owner", "10.0.0.2", false, Millis(0), "another address has a count of its own"},
      {&second, "owner", "10.0.0.2", true, Millis(0), "the owner gets in from there"},
      {&first, "owner", "10.0.0.2", false, Millis(0), "...which cleared that count on the first server too"},
      {&first, "owner", "10.0.0.1", false, Millis(200), "...and left the guesser's count as it was"},
      {&second, "other", "10.0.0.1", false, Millis(100), "the address's failures were counted on both servers"},
  };
  for (const auto& step : steps) {
    auto ticket = step.throttle->Enter(step.login, step.address);
    ASSERT_TRUE(ticket) << step.why;
    if (step.right) {
      step.throttle->Succeeded(*ticket);
    } else {
      // The wait is compared as a value, so this test depends on no clock readings.
      EXPECT_EQ(step.throttle->Failed(*ticket), step.held) << step.why;
    }
  }
}

}  // namespace
}  // namespace qserver::test
