// What an attacker on the open internet tries: slow clients, floods of headers, requests
// hidden in other requests' bodies, more connections than the server keeps. The server
// keeps answering everyone else and never runs a request it did not read as one.

#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "server/RawClient.h"
#include "server/ServerTestSupport.h"

namespace qserver::test {
namespace {

using Millis = std::chrono::milliseconds;

Millis ElapsedSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start);
}

// A fresh connection's answer to the caller's city, and how long it took.
std::pair<int, Millis> TimedCity(int port) {
  // The clock starts before connecting, so time spent waiting to be accepted counts as well.
  const auto start = std::chrono::steady_clock::now();
  RawClient client(port);
  client.Send(RawRequest("GET", "/weather/city.php"));
  auto answer = client.Answer(Millis(3000));
  // Status 0 means that no answer came within three seconds.
  return {answer ? answer->status : 0, ElapsedSince(start)};
}

// Like the fixture for bad input, this one stores one save and checks it afterwards, but it allows
// many connections at once.
class QServerUnderAttack : public ::testing::Test {
 protected:
  static ServerConfig Config(const TempDir& dir) {
    ServerConfig c = TestConfig(TestDatabase(dir));
    // The 300 slow clients must fit below the cap. Otherwise the server would close some of them
    // to make room, and the test would no longer show that slow clients can be served beside
    // others.
    c.limits.maxConnections = 1000;
    return c;
  }

  void SetUp() override {
    login_ = UniqueLogin("target");
    password_ = server_.RegisterAccount(login_);
    ASSERT_EQ(
        server_.PostText("/sync/set.php?p=1", {{"log", login_}, {"pass", password_}, {"s1", "kept"}, {"s2", "d"}}),
        "1");
  }

  void ExpectIntact() {
    auto info = server_.Info(login_, password_);
    EXPECT_EQ(info["s1"], "kept");
    EXPECT_EQ(info["syncCount"], "1");
  }

  // A complete request with the real login and password. If the server ever ran it, the stored
  // save would be affected, which is what ExpectIntact looks for.
  std::string ResetRequest() const {
    return RawRequest("POST", "/sync/reset.php", EncodeFields({{"log", login_}, {"pass", password_}}));
  }

  TempDir dir_;
  TestServer server_{Config(dir_)};
  std::string login_;
  std::string password_;
};

TEST_F(QServerUnderAttack, SlowClientsDoNotKeepOthersWaiting) {
  // 150 connections dribbling their headers and 150 dribbling a body, one byte at a time.
  std::vector<RawClient> slow;
  for (int i = 0; i < 300; ++i) {
    slow.emplace_back(server_.Port());
    ASSERT_TRUE(slow.back().Connected());
    // Odd connections stop inside a header and even ones inside the body. None can finish: after
    // five rounds the body has 4 + 5 = 9 of its 1000 bytes.
    slow.back().Send(i % 2 ? "GET /weather/city.php HTTP/1.1\r\nX-Slow: "
                           : "POST /sync/set.php HTTP/1.1\r\nContent-Length: 1000\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n\r\nlog=");
  }
  for (int round = 0; round < 5; ++round) {
    for (auto& client : slow) client.Send("a");
    // The quick client connects anew in each round, while all the slow connections are still
    // waiting for more.
    auto [status, took] = TimedCity(server_.Port());
    EXPECT_EQ(status, 200);
    EXPECT_LT(took, Millis(500)) << "round " << round;
    std::this_thread::sleep_for(Millis(100));
  }
  ExpectIntact();
}

TEST_F(QServerUnderAttack, HeadersAreRefusedPast16KiBWithoutWaitingForTheirEnd) {
  struct Case {
    std::size_t headerBytes;
    bool finished;  // the blank line that ends the headers is sent
    int status;
  };
  // Each filler line is 112 bytes, so the first case ends below 15 KiB + 112 bytes and stays under
  // the limit, while the second passes it. The third never sends the closing blank line, so its
  // 431 must come before the headers end.
  for (const Case c : {Case{15u << 10, true, 200}, Case{17u << 10, true, 431}, Case{1u << 20, false, 431}}) {
    RawClient client(server_.Port());
    std::string request = "GET /weather/city.php HTTP/1.1\r\nHost: x\r\n";
    while (request.size() < c.headerBytes) request += "X-Filler: " + std::string(100, 'f') + "\r\n";
    if (c.finished) request += "\r\n";
    client.Send(request);
    auto answer = client.Answer(Millis(2000));
    ASSERT_TRUE(answer) << c.headerBytes;
    EXPECT_EQ(answer->status, c.status) << c.headerBytes;
    if (c.status != 200) EXPECT_TRUE(client.ClosedWithin(Millis(3000))) << c.headerBytes;
  }
  // A long request line is still fine: a report carries the whole save in its query.
  RawClient report(server_.Port());
  // The 600000 characters stand in the request line, which shows that the 16 KiB limit does not
  // apply to it.
  report.Send(RawRequest("GET", "/report/reg.php?log=" + PercentEncode(R"({"errors":[]})") +
                                    "&save=" + std::string(600000, 's') + "&l=English"));
  auto answer = report.Answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
}

// This process's resident memory in KiB (the server runs in it).
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // stol skips the blanks before the number and stops at the unit behind it.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST_F(QServerUnderAttack, AHeaderFloodTakesNoMemory) {
  // Taken before the floods start, since only the growth counts and not what the test process
  // already uses.
  const long before = ResidentKiB();
  std::vector<std::future<std::size_t>> floods;
  for (int i = 0; i < 8; ++i) {
    // The async policy gives each flood its own thread, so all eight press on the server together.
    // With the default policy they could run one after another inside get().
    floods.push_back(std::async(std::launch::async, [port = server_.Port()] {
      RawClient client(port);
      client.Send("GET /weather/city.php HTTP/1.1\r\nHost: x\r\n");
      // A chunk is 9 + 65000 + 2 = 65011 bytes. A flood that is never cut off passes 32 MiB with
      // its 517th chunk and so fails the check on the number of bytes sent.
      const std::string chunk = "X-Flood: " + std::string(65000, 'f') + "\r\n";
      std::size_t sent = 0;
      while (sent < (32u << 20) && client.Send(chunk)) sent += chunk.size();  // until the server hangs up
      return sent;
    }));
  }
  // get() waits for each flood to end, so the memory is measured after all of them.
  for (auto& flood : floods) EXPECT_LT(flood.get(), 32u << 20) << "the server kept reading headers";
  // Both sides are in KiB: the floods offer up to 8 x 32 = 256 MiB together, and the process may
  // grow by less than 32 MiB.
  EXPECT_LT(ResidentKiB() - before, 32 * 1024);
  auto [status, took] = TimedCity(server_.Port());
  EXPECT_EQ(status, 200);
}

TEST_F(QServerUnderAttack, NoRequestIsEverReadOutOfAnotherOnesBodyOrAmbiguousLength) {
  const std::string smuggled = ResetRequest();
  struct Case {
    const char* what;
    std::string request;
    int status;
    bool closed;
  };
  // Only the first case has a clear length, so its body can be skipped and the connection kept. In
  // the others the server cannot rely on where the next request would start, so it must refuse and
  // close.
  const std::vector<Case> cases = {
      {"a GET carrying a POST as its body",
       "GET /weather/city.php HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(smuggled.size()) + "\r\n\r\n" +
           smuggled,
       200, false},
      {"two different lengths",
       "POST /weather/city.php HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: " +
           std::to_string(smuggled.size()) + "\r\n\r\n" + smuggled,
       400, true},
      {"a length beside chunks",
       "POST /sync/getNum.php HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" +
           smuggled,
       400, true},
      {"a negative length", "POST /sync/getNum.php HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n" + smuggled, 400,
       true},
      {"a huge length",
       "POST /sync/getNum.php HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999\r\n\r\n" + smuggled, 413, true},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    RawClient client(server_.Port());
    client.Send(c.request);
    auto answer = client.Answer(Millis(3000));
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what;
    // A server that waited for the announced 99999999999999 bytes would answer only at its
    // time-out, so speed is part of the check.
    EXPECT_LT(ElapsedSince(start), Millis(1000)) << c.what << ": answered at once, not after a time-out";
    if (c.closed) {
      EXPECT_TRUE(client.ClosedWithin(Millis(3000))) << c.what;
    } else {
      // On the connection that stays open, a second answer would mean that the hidden reset was
      // run.
      EXPECT_FALSE(client.Answer(Millis(300))) << c.what << ": the body was served as a request";
    }
    // Checked after every case, so a reset that ran without a visible answer is still noticed, and
    // right beside the case that caused it.
    ExpectIntact();
  }
}

TEST_F(QServerUnderAttack, MalformedRequestsAreLoggedWithTheAddressAndNeverTheirContent) {
  server_.LogLinesOnceThere(4);  // the start, the reminders' note and the two requests of SetUp
  server_.ClearLog();
  RawClient client(server_.Port(), "127.0.0.5");
  ASSERT_TRUE(client.Connected());
  const std::string body = "log=" + login_ + "&pass=" + password_;
  // The two differing lengths make the request malformed, while the bytes behind them hold a real
  // login and password that must not reach the log.
  client.Send("POST /sync/getInfo.php HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n\r\n" + body);
  ASSERT_TRUE(client.Answer());
  const auto lines = server_.LogLinesOnceThere(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" 127.0.0.5 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" 400 "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find(password_), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find(login_), std::string::npos) << lines[0];
}

TEST(QServerConnections, SlowHeadersAndSilentConnectionsAreClosedAtTheirDeadline) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  // The deadline covers the headers as a whole and is not renewed by each byte. At one byte every
  // 100 ms the connection should close after about six rounds, far from the loop's limit of
  // twenty.
  config.limits.headerTimeout = Millis(600);
  TestServer server(config);

  RawClient silent(server.Port());
  RawClient dribbling(server.Port());
  dribbling.Send("GET /weather/city.php HTTP/1.1\r\n");
  const auto start = std::chrono::steady_clock::now();
  bool dribblingClosed = false;
  for (int i = 0; i < 20 && !dribblingClosed; ++i) {
    dribbling.Send("X");  // a byte every 100 ms: each read is quick, the headers never end
    // ClosedWithin is also the pause between two bytes, so the loop needs no sleep of its own.
    dribblingClosed = dribbling.ClosedWithin(Millis(100));
  }
  EXPECT_TRUE(dribblingClosed);
  EXPECT_LT(ElapsedSince(start), Millis(1500));
  // This connection was opened first and has sent nothing at all, so its deadline has passed by
  // now too.
  EXPECT_TRUE(silent.ClosedWithin(Millis(1000)));
}

TEST(QServerConnections, AtTheCapTheLongestIdleConnectionMakesRoom) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  // The sixteen idle clients fill the cap exactly, so the client in TimedCity is the seventeenth
  // and needs a place.
  config.limits.maxConnections = 16;
  TestServer server(config);

  std::vector<RawClient> idle;
  for (int i = 0; i < 16; ++i) {
    idle.emplace_back(server.Port());
    std::this_thread::sleep_for(Millis(5));  // so that the first is the longest idle
  }
  std::this_thread::sleep_for(Millis(100));
  auto [status, took] = TimedCity(server.Port());
  EXPECT_EQ(status, 200);
  EXPECT_LT(took, Millis(500));
  EXPECT_TRUE(idle.front().ClosedWithin(Millis(1000)));
  // Only the longest idle connection has to go: the newest one must still be open.
  EXPECT_FALSE(idle.back().ClosedWithin(Millis(100)));
}

TEST(QServerConnections, AStopFinishesTheRequestsInProgress) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  // With the answer to a wrong password held back for 500 ms, a request is sure to be in progress
  // when the server is stopped.
  config.throttle.loginFreeFailures = 0;  // the first failure is already held back
  config.throttle.baseDelay = Millis(500);
  // Held by pointer so that the test can destroy the server midway and still read from the client
  // afterwards.
  auto server = std::make_unique<TestServer>(config);
  const std::string password = server->RegisterAccount("stopping");

  RawClient client(server->Port());
  client.Send(RawRequest("POST", "/sync/getInfo.php", "log=stopping&pass=wrong"));
  // Gives the request time to arrive. About 400 ms of the delay then remain, so a stop that waits
  // for the answer takes at least the 300 ms checked below.
  std::this_thread::sleep_for(Millis(100));
  const auto start = std::chrono::steady_clock::now();
  server.reset();  // stops
  EXPECT_GE(ElapsedSince(start), Millis(300));
  // The server is gone by now, but an answer it sent before closing still waits in the client's
  // socket.
  auto answer = client.Answer(Millis(1000));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "logerror");
}

}  // namespace
}  // namespace qserver::test
