// HTTPS with a certificate made by openssl for this test; plain http only on loopback.

#include <cstdlib>

#include <gtest/gtest.h>

#include "server/RawClient.h"
#include "server/ServerTestSupport.h"
#include "server/src/CommandLine.h"

namespace qserver::test {
namespace {

class QServerHttps : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
        " -keyout '" +
        dir_.File("key.pem") + "' -out '" + dir_.File("cert.pem") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";
    ServerConfig config = TestConfig(TestDatabase(dir_));
    config.certFile = dir_.File("cert.pem");
    config.keyFile = dir_.File("key.pem");
    // Created here and not in a member initializer, because the certificate files must exist
    // before the server starts.
    server_ = std::make_unique<TestServer>(config);
  }

  std::unique_ptr<httplib::SSLClient> TrustingClient() {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server_->Port());
    // The certificate is self-signed and so is its own authority: naming it as the trusted one
    // lets verification succeed with no system store involved.
    client->set_ca_cert_path(dir_.File("cert.pem").c_str());
    client->enable_server_certificate_verification(true);
    return client;
  }

  TempDir dir_;
  std::unique_ptr<TestServer> server_;
};

TEST_F(QServerHttps, AccountsWorkOverAVerifiedConnection) {
  auto client = TrustingClient();
  // The empty pass makes the server choose a password and return it as the body, which the next
  // request logs in with. The %26 checks that the login is decoded to secure&sound.
  auto reg = client->Post("/sync/reg.php?p=1", "log=secure%26sound&pass=", "application/x-www-form-urlencoded");
  ASSERT_TRUE(reg) << httplib::to_string(reg.error());
  ASSERT_EQ(reg->status, 200);
  const std::string password = reg->body;

  auto info = client->Post("/sync/getInfo.php", EncodeFields({{"log", "secure&sound"}, {"pass", password}}),
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(info);
  EXPECT_EQ(nlohmann::json::parse(info->body)["login"], "secure&sound");
  auto report = client->Get(
      ("/report/reg.php?log=" + PercentEncode(R"({"errors":[]})") + "&save=" + std::string(300000, 's') + "&l=English")
          .c_str());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->status, 200);
}

TEST_F(QServerHttps, ClientsThatDoNotTrustTheCertificateOrSpeakPlainHttpGetNothing) {
  // This client verifies too but is not given the test certificate, so the handshake fails and
  // there is no response at all.
  httplib::SSLClient untrusting("127.0.0.1", server_->Port());
  untrusting.enable_server_certificate_verification(true);
  auto refused = untrusting.Get("/weather/city.php");
  EXPECT_FALSE(refused);

  httplib::Client plain("127.0.0.1", server_->Port());
  plain.set_read_timeout(2, 0);
  auto garbled = plain.Get("/weather/city.php");
  // Either no response or an error status will do, as long as the page is not served over plain
  // HTTP.
  EXPECT_FALSE(garbled && garbled->status == 200);

  // A trusting client still gets its page, so the two failures above are not due to a dead server.
  auto fine = TrustingClient()->Get("/weather/city.php");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->body, "Moscow");
}

TEST_F(QServerHttps, SilentConnectionsThatNeverStartTlsDoNotKeepOthersWaiting) {
  std::vector<RawClient> silent;
  // These connect over TCP and never begin the handshake. If the server waited for each handshake
  // before accepting the next connection, the client below would be stuck behind all 150.
  for (int i = 0; i < 150; ++i) {
    silent.emplace_back(server_->Port());
    ASSERT_TRUE(silent.back().Connected());
  }
  const auto start = std::chrono::steady_clock::now();
  auto fine = TrustingClient()->Get("/weather/city.php");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->body, "Moscow");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

TEST(QServerPlainHttp, IsServedOnLoopbackOnly) {
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  for (const std::string host : {"0.0.0.0", "192.168.1.10", "::", "example.org"}) {
    config.host = host;
    EXPECT_THROW(GameServer{config}, StartError) << host;
  }
  for (const std::string host : {"127.0.0.1", "127.8.9.10", "::1", "[::1]", "localhost"}) {
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  }
}

}  // namespace
}  // namespace qserver::test
