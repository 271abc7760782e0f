// Behind a reverse proxy the client is the one the proxy names, and only a trusted proxy
// may name it: the limits count that client, and a forged header counts for nothing.

#include <algorithm>

#include <gtest/gtest.h>

#include "server/RawClient.h"
#include "server/ServerTestSupport.h"
#include "server/src/TrustedProxies.h"

namespace qserver::test {
namespace {

using Millis = std::chrono::milliseconds;

TrustedProxies Proxies(std::initializer_list<const char*> ranges) {
  TrustedProxies trusted;
  for (const char* range : ranges) EXPECT_TRUE(trusted.Add(range)) << range;
  return trusted;
}

TEST(QServerTrustedProxies, NameTheLastHopThatIsNoTrustedProxy) {
  const TrustedProxies trusted = Proxies({"127.0.0.1", "10.0.0.0/8", "fd00::/8"});
  struct Case {
    const char* peer;
    std::optional<std::string_view> forwardedFor;
    std::vector<std::string_view> realIps;
    const char* client;
    bool unbelieved;
    const char* what;
  };
  const Case cases[] = {
      {"127.0.0.1", std::nullopt, {}, "127.0.0.1", false, "no proxy headers: the socket"},
      {"127.0.0.2", "203.0.113.5", {}, "127.0.0.2", true, "from an untrusted peer the header is ignored"},
      {"11.0.0.1", std::nullopt, {"203.0.113.5"}, "11.0.0.1", true, "X-Real-IP from an untrusted peer too"},
      {"127.0.0.1", "203.0.113.5", {}, "203.0.113.5", false, "the proxy's word"},
      {"127.0.0.1", "198.51.100.7, 203.0.113.5", {}, "203.0.113.5", false, "what the client wrote itself is left"},
      {"127.0.0.1", "198.51.100.7, 203.0.113.5, 10.1.2.3", {}, "203.0.113.5", false, "an inner proxy is passed"},
      {"127.0.0.1", "10.1.2.3,10.0.0.9", {}, "10.1.2.3", false, "only proxies: the first of them"},
      {"127.0.0.1", "not-an-address, 10.0.0.9", {}, "10.0.0.9", false, "garbage ends at the proxy that passed it"},
      {"127.0.0.1", "", {}, "127.0.0.1", false, "an empty header: the proxy itself"},
      {"127.0.0.1", "203.0.113.5:4711", {}, "203.0.113.5", false, "a port is dropped"},
      {"127.0.0.1", "[2001:db8::1]:443", {}, "2001:db8::1", false, "IPv6 in brackets, with a port"},
      {"127.0.0.1", "::ffff:203.0.113.5", {}, "203.0.113.5", false, "IPv4 inside IPv6 is IPv4"},
      {"127.0.0.1", std::nullopt, {"203.0.113.5"}, "203.0.113.5", false, "X-Real-IP alone"},
      {"127.0.0.1", std::nullopt, {"203.0.113.5", "198.51.100.7"}, "127.0.0.1", false, "two X-Real-IP: neither"},
      {"127.0.0.1", "203.0.113.5", {"198.51.100.7"}, "203.0.113.5", false, "X-Forwarded-For before X-Real-IP"},
      {"fd00::5", "2001:db8::7", {}, "2001:db8::7", false, "an IPv6 proxy in its range"},
  };
  for (const auto& c : cases) {
    const auto client = trusted.ClientOf(c.peer, c.forwardedFor, c.realIps);
    EXPECT_EQ(client.address, c.client) << c.what;
    EXPECT_EQ(client.unbelievedForward, c.unbelieved) << c.what;
  }
}

TEST(QServerTrustedProxies, RangesMatchTheirBitsAndBadOnesAreRefused) {
  const TrustedProxies trusted = Proxies({"172.16.0.0/12", "::1"});
  EXPECT_TRUE(trusted.Trusts("172.16.0.1"));
  EXPECT_TRUE(trusted.Trusts("172.31.255.255"));
  EXPECT_FALSE(trusted.Trusts("172.32.0.0"));
  EXPECT_FALSE(trusted.Trusts("172.15.255.255"));
  EXPECT_TRUE(trusted.Trusts("::1"));
  EXPECT_FALSE(trusted.Trusts("::2"));
  EXPECT_FALSE(trusted.Trusts("-"));
  EXPECT_FALSE(TrustedProxies().Trusts("127.0.0.1")) << "nobody is trusted unless named";

  TrustedProxies refused;
  for (const char* bad : {"10.0.0.0/33", "::1/129", "10.0.0.0/", "10.0.0.0/x", "proxy.example", "", "10.0.0"}) {
    EXPECT_FALSE(refused.Add(bad)) << bad;
  }
  EXPECT_TRUE(refused.Empty());
}

std::pair<RawAnswer, Millis> TimedThroughProxy(int port, const std::string& from, const std::string& request) {
  const auto start = std::chrono::steady_clock::now();
  RawClient client(port, from);
  client.Send(request);
  auto answer = client.Answer();
  return {answer.value_or(RawAnswer{}), std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start)};
}

std::string ForwardedFor(const std::string& client) { return "X-Forwarded-For: " + client + "\r\n"; }

std::string Registration(const std::string& login, const std::string& headers) {
  return RawRequest("POST", "/sync/reg.php?p=1", EncodeFields({{"log", login}, {"pass", ""}}), headers);
}

TEST(QServerBehindAProxy, RegistrationsCountTheClientATrustedProxyNames) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.registrationsPerHour = 1;
  ASSERT_TRUE(config.trustedProxies.Add("127.0.0.1"));
  TestServer server(config);
  const int port = server.Port();
  struct Step {
    const char* from;
    std::string headers;
    int status;
    const char* what;
  };
  const Step steps[] = {
      {"127.0.0.1", ForwardedFor("203.0.113.1"), 200, "the first client behind the proxy"},
      {"127.0.0.1", ForwardedFor("203.0.113.1"), 429, "the same client again"},
      {"127.0.0.1", ForwardedFor("203.0.113.2"), 200, "another client behind the same proxy"},
      {"127.0.0.1", ForwardedFor("203.0.113.9, 203.0.113.1"), 429, "a forged first hop changes nothing"},
      {"127.0.0.1", "X-Real-IP: 203.0.113.3\r\n", 200, "X-Real-IP names a client too"},
      {"127.0.0.2", ForwardedFor("203.0.113.4"), 200, "an untrusted peer is its own client"},
      {"127.0.0.2", ForwardedFor("203.0.113.5"), 429, "whatever it says it forwards"},
  };
  int n = 0;
  for (const auto& step : steps) {
    EXPECT_EQ(
        TimedThroughProxy(port, step.from, Registration("behind" + std::to_string(n++), step.headers)).first.status,
        step.status)
        << step.what;
  }
  // The log names the client, not the proxy (after the two lines of the start).
  const auto lines = server.LogLinesOnceThere(std::size(steps) + 2);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(" 203.0.113.2 POST /sync/reg.php 200") != std::string::npos;
  }));
}

TEST(QServerBehindAProxy, GuessesHoldBackTheGuesserNotTheOthersBehindTheProxy) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.throttle.loginFreeFailures = 1;
  config.throttle.addressFreeFailures = 2;
  config.throttle.baseDelay = Millis(400);
  config.throttle.maxDelay = Millis(400);
  ASSERT_TRUE(config.trustedProxies.Add("127.0.0.1"));
  TestServer server(config);
  const std::string password = server.RegisterAccount("proxied", "right");
  const int port = server.Port();
  auto info = [](const std::string& pass, const std::string& client) {
    return RawRequest("POST", "/sync/getInfo.php", EncodeFields({{"log", "proxied"}, {"pass", pass}}),
                      ForwardedFor(client));
  };
  for (int i = 0; i < 3; ++i) TimedThroughProxy(port, "127.0.0.1", info("guess", "203.0.113.66"));
  auto [guess, guessTook] = TimedThroughProxy(port, "127.0.0.1", info("guess", "203.0.113.66"));
  EXPECT_EQ(guess.body, "logerror");
  EXPECT_GE(guessTook, Millis(350)) << "the guesser is held back";
  auto [other, otherTook] = TimedThroughProxy(port, "127.0.0.1", info("guess", "203.0.113.77"));
  EXPECT_EQ(other.body, "logerror");
  EXPECT_LT(otherTook, Millis(300)) << "another client of the same proxy has counts of its own";
  auto [owner, ownerTook] = TimedThroughProxy(port, "127.0.0.1", info(password, "203.0.113.88"));
  EXPECT_EQ(owner.status, 200);
  EXPECT_LT(ownerTook, Millis(300));
}

TEST(QServerBehindAProxy, MetricsAreNotAnsweredToAClientAProxyPassedOn) {
  struct Case {
    bool trustLoopback;
    std::string headers;
    int status;
    const char* what;
  };
  const Case cases[] = {
      {false, "", 200, "the operator on this machine"},
      {false, ForwardedFor("203.0.113.5"), 404, "passed on by an untrusted proxy on this machine"},
      {false, "X-Real-IP: 127.0.0.1\r\n", 404, "an untrusted proxy's word counts for nothing"},
      {true, ForwardedFor("203.0.113.5"), 404, "a client on the internet behind a trusted proxy"},
      {true, ForwardedFor("127.0.0.1"), 200, "the operator through the trusted proxy"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ServerConfig config = TestConfig(TestDatabase(dir));
    if (c.trustLoopback) {
      ASSERT_TRUE(config.trustedProxies.Add("127.0.0.0/8"));
    }
    TestServer server(config);
    EXPECT_EQ(TimedThroughProxy(server.Port(), "127.0.0.1", RawRequest("GET", "/metrics", {}, c.headers)).first.status,
              c.status)
        << c.what;
  }
}

}  // namespace
}  // namespace qserver::test
