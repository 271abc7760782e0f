// The supporters list, as the operator keeps it and as the game reads it.

#include <fstream>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/SupportersList.h"

namespace qserver::test {
namespace {

TEST(QServerSupporters, TheOperatorsListIsAnsweredInTheGamesShape) {
  TempDir dir;
  std::ofstream(dir.File("supporters.json")) << R"([
        {"username": "Anna", "payments": 9500.5, "boosty_id": 17, "subscribed": true},
        {"username": "Борис", "payments": 899}
    ])";
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.supportersFile = dir.File("supporters.json");
  TestServer server(config);

  auto answer = nlohmann::ordered_json::parse(server.GetText("/boostySubscribers.php"));
  EXPECT_EQ(answer["total"], 2);
  ASSERT_EQ(answer["data"].size(), 2u);
  EXPECT_EQ(answer["data"][0].dump(), R"({"username":"Anna","payments":9500.5,"boosty_id":17,"subscribed":true})");
  EXPECT_EQ(answer["data"][1]["username"], "Борис");
  EXPECT_EQ(answer["data"][1]["subscribed"], false);
  EXPECT_TRUE(answer["source"].is_string());
  EXPECT_TRUE(answer["cache_expires_in"].is_number_integer());
}

TEST(QServerSupporters, NoListIsAnEmptyOneAndABrokenListStopsTheStart) {
  EXPECT_EQ(SupportersList::Load("").Answer(),
            R"({"data":[],"total":0,"source":"quillow-server","cache_expires_in":3600})");
  for (const std::string text : {"{", R"({"data": 5})", R"([{"payments": 1}])"}) {
    EXPECT_THROW(SupportersList::FromJson(text), std::runtime_error) << text;
  }
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.supportersFile = dir.File("missing.json");
  EXPECT_THROW(GameServer{config}, StartError);
}

}  // namespace
}  // namespace qserver::test
