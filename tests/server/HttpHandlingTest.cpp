// Bad input gets a clear status and never takes the server down or touches stored data;
// the request log names paths and statuses, never values.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"

namespace qserver::test {
namespace {

// Sends raw bytes on a fresh connection and answers the first line of the reply.
std::string RawExchange(int port, const std::string& request) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return "no connection";
  }
  // Each recv gives up after five seconds, so a server that never answers yields an empty line and
  // a failed comparison instead of a hanging test.
  timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  for (std::size_t sent = 0; sent < request.size();) {
    // The server may refuse and close while a long request is still being sent. Without
    // MSG_NOSIGNAL that would raise SIGPIPE and end the whole test process.
    ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    // A failed send ends only the sending: the refusal may already have arrived, so the reply is
    // still read.
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string reply;
  char buffer[4096];
  ssize_t n;
  // The status line may come in several pieces, so reading goes on until its line end is there.
  // The search comes first, so recv is not called again once the line is complete.
  while (reply.find("\r\n") == std::string::npos && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return reply.substr(0, reply.find("\r\n"));
}

// Each test starts with one account that holds one stored save, sends its bad input, and then
// calls ExpectIntact to see that neither the save nor its counter moved.
class QServerHttpHandling : public ::testing::Test {
 protected:
  void SetUp() override {
    login_ = UniqueLogin("steady");
    password_ = server_.RegisterAccount(login_);
    ASSERT_EQ(
        server_.PostText("/sync/set.php?p=1", {{"log", login_}, {"pass", password_}, {"s1", "kept"}, {"s2", "d"}}),
        "1");
  }
  // Reading the account back also shows that the server still answers after the bad input. The
  // counter must still be 1, from the single save in SetUp.
  void ExpectIntact() {
    auto info = server_.Info(login_, password_);
    EXPECT_EQ(info["s1"], "kept");
    EXPECT_EQ(info["syncCount"], "1");
  }

  // Static, because it runs in the initializer of server_, before the fixture is complete. The
  // one-second time-outs let a truncated body be refused well within the five seconds RawExchange
  // waits.
  static ServerConfig QuickToGiveUp(const TempDir& dir) {
    ServerConfig config = TestConfig(TestDatabase(dir));
    config.limits.headerTimeout = std::chrono::seconds(1);
    config.limits.bodyTimeout = std::chrono::seconds(1);
    return config;
  }

  // dir_ must stay declared before server_: the server's configuration is built from it, and
  // destruction in reverse order stops the server before its directory object goes.
  TempDir dir_;
  TestServer server_{QuickToGiveUp(dir_)};
  std::string login_;
  std::string password_;
};

TEST_F(QServerHttpHandling, UnknownEndpointsAndWrongMethodsAreRefusedClearly) {
  auto unknown = server_.Post("/sync/nothing.php", {{"log", login_}});
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  EXPECT_EQ(unknown->body, "unknown endpoint");

  // A known path with the wrong method gets 405 and the permitted method in Allow, unlike the 404
  // for an unknown path.
  auto getOfPost = server_.GetRaw("/sync/getInfo.php");
  ASSERT_TRUE(getOfPost);
  EXPECT_EQ(getOfPost->status, 405);
  EXPECT_EQ(getOfPost->get_header_value("Allow"), "POST");

  auto postOfGet = server_.Post("/weather/city.php", {});
  ASSERT_TRUE(postOfGet);
  EXPECT_EQ(postOfGet->status, 405);

  auto put = server_.Client().Put("/sync/set.php", "x=1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(put);
  EXPECT_EQ(put->status, 405);
  ExpectIntact();
}

TEST_F(QServerHttpHandling, AHugeBodyIsRefusedAndNothingIsStored) {
  // The login and password are valid and stand before the 5 MiB value, so only the size can be the
  // reason for the refusal.
  std::string body = EncodeFields({{"log", login_}, {"pass", password_}, {"s2", "d"}}) + "&s1=";
  body += std::string(5u << 20, 'x');
  auto result = server_.Client().Post("/sync/set.php?p=1", body, "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 413);
  ExpectIntact();
}

TEST_F(QServerHttpHandling, ABodyThatIsNotAFormIsRefused) {
  auto result = server_.Client().Post("/sync/getInfo.php", R"({"log":"a","pass":"b"})", "application/json");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 415);
  ExpectIntact();
}

TEST_F(QServerHttpHandling, MalformedRequestsNeverBringTheServerDown) {
  const int port = server_.Port();
  EXPECT_EQ(RawExchange(port, "this is not http\r\n\r\n"), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(RawExchange(port, "GET /weather/city.php HTTP/1.1\r\nHost: x\r\nContent-Length: banana\r\n\r\n"),
            "HTTP/1.1 400 Bad Request");
  // The query is 1048576 + 20000 = 1068576 characters long, just past 1 MiB.
  EXPECT_EQ(RawExchange(port, "GET /report/reg.php?" + std::string((1u << 20) + 20000, 'a') + " HTTP/1.1\r\n\r\n"),
            "HTTP/1.1 414 URI Too Long");
  // Truncated bodies and escapes that lead nowhere.
  EXPECT_EQ(RawExchange(port, "POST /sync/set.php HTTP/1.1\r\nContent-Length: 100\r\n\r\nlog=a"),
            "HTTP/1.1 400 Bad Request");
  // Broken escapes, empty names and stray separators do not make the request malformed: it is read
  // as a form, and the login in it simply fails.
  auto broken =
      server_.Client().Post("/sync/getInfo.php", "log=%zz%&pass=%4&&=&%", "application/x-www-form-urlencoded");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->body, "logerror");
  auto noValue = server_.GetRaw("/weather/weather.php?city");
  ASSERT_TRUE(noValue);
  EXPECT_EQ(noValue->status, 404);
  ExpectIntact();
}

TEST_F(QServerHttpHandling, TheLogHasOneLinePerRequestWithoutPasswordsOrSaves) {
  // Without this wait a late line from SetUp could be written after ClearLog and spoil the count
  // of five below.
  server_.LogLinesOnceThere(4);  // the start, the reminders' note and the two requests of SetUp
  server_.ClearLog();
  // The five requests differ in path or status, so each can be told apart in the log, and each
  // value they carry has a recognisable marker.
  server_.PostText("/sync/set.php?p=1", {{"log", login_}, {"pass", password_}, {"s1", "SAVE-CONTENT"}, {"s2", "d"}});
  server_.RegisterAccount(UniqueLogin("logged"), "REG-PASSWORD");
  server_.Get("/weather/weather.php", {{"city", "QUERY-CITY-London"}});
  server_.GetText("/report/reg.php", {{"log", R"({"errors":[]})"}, {"save", "REPORT-SAVE"}, {"l", "English"}});
  server_.GetRaw("/sync/getInfo.php");

  const auto lines = server_.LogLinesOnceThere(5);
  ASSERT_EQ(lines.size(), 5u);
  // The spaces around each text matter: the status must follow the path directly, so a logged
  // query would break the match. Lines are counted wherever they stand, so their order is not
  // checked.
  for (const std::string expected :
       {" POST /sync/set.php 200 ", " POST /sync/reg.php 200 ", " GET /weather/weather.php 404 ",
        " GET /report/reg.php 200 ", " GET /sync/getInfo.php 405 "}) {
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(expected) != std::string::npos; }),
              1)
        << expected;
  }
  for (const auto& line : lines) {
    // The login counts as a secret too. The question mark catches any query string, even one whose
    // values are not listed here.
    for (const std::string& secret : {password_, login_, std::string("SAVE-CONTENT"), std::string("REG-PASSWORD"),
                                      std::string("QUERY-CITY"), std::string("REPORT-SAVE"), std::string("?")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace qserver::test
