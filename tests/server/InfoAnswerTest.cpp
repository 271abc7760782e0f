// The account information's bytes on the wire: the saves come back exactly as the JSON
// library writes them, whatever characters they hold, and a damaged row from an older
// server still makes a readable answer.

#include <thread>

#include <gtest/gtest.h>

#include "server/RawClient.h"
#include "server/ServerTestSupport.h"
#include "server/src/Database.h"

namespace qserver::test {
namespace {

// The answer as the library writes it for this account.
std::string ExpectedInfo(const std::string& login, const std::optional<std::string>& counter, const std::string& s1,
                         const std::string& s2, const std::string& s3) {
  nlohmann::ordered_json answer;
  answer["login"] = login;
  answer["telegram_id"] = "";
  answer["yandex_id"] = "";
  if (counter) answer["syncCount"] = *counter;
  answer["address"] = "";
  answer["skip_points"] = 0;
  answer["rebirths"] = 0;
  answer["push_enabled"] = false;
  answer["s1"] = s1;
  answer["s2"] = s2;
  answer["s3"] = s3;
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

class QServerInfoAnswer : public SharedServerTest {};

TEST_F(QServerInfoAnswer, SavesComeBackAsTheJsonLibraryWritesThem) {
  const struct {
    const char* name;
    std::string save;
  } cases[] = {
      {"plain", R"({"money":12,"name":"Bench"})"},
      {"quotes and backslashes", "say \"hi\" \\ back\\slash \\\\"},
      {"every control character",
       [] {
         std::string text;
         for (int c = 1; c < 0x20; ++c) text += static_cast<char>(c);
         return text + "\x7f end";
       }()},
      {"a NUL inside", std::string("before\0after", 12)},
      {"Cyrillic, emoji and a CJK sign", "Привет 🐟 猫"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    const std::string login = UniqueLogin("escaped");
    const std::string password = Server().RegisterAccount(login);
    ASSERT_EQ(Server().PostText("/sync/set.php?p=1",
                                {{"log", login}, {"pass", password}, {"s1", c.save}, {"s2", c.save + "\n2"}}),
              "1")
        << c.name;
    const std::string body = Server().PostText("/sync/getInfo.php", {{"log", login}, {"pass", password}});
    EXPECT_EQ(body, ExpectedInfo(login, "1", c.save, c.save + "\n2", "")) << c.name;
  }
}

TEST_F(QServerInfoAnswer, ADamagedRowIsAnsweredWithReplacementCharacters) {
  if (Database::IsPostgresUrl(Server().DatabasePath())) GTEST_SKIP() << "the damaged rows are SQLite's";
  const std::string login = UniqueLogin("damaged");
  const std::string password = Server().RegisterAccount(login);
  // Bytes that are no UTF-8, as a server that did not check them could have stored.
  const std::string damaged = "ok \xff\xfe then \xc3 and \xed\xa0\x80 end \"q\"";
  ConnectBeside(Server().DatabasePath())
      ->Prepare("UPDATE saves SET s1 = ?2, s3 = ?2 WHERE account_id = (SELECT id FROM accounts WHERE login = ?1)")
      .Bind(1, login)
      .Bind(2, damaged)
      .Run();
  const std::string body = Server().PostText("/sync/getInfo.php", {{"log", login}, {"pass", password}});
  EXPECT_EQ(body, ExpectedInfo(login, std::nullopt, damaged, "", damaged));
  EXPECT_NO_THROW(nlohmann::json::parse(body));
}

TEST_F(QServerInfoAnswer, AnswersLargerThanTheSocketTakesAtOnceArriveWholeAndInOrder) {
  const std::string login = UniqueLogin("hoarder");
  const std::string password = Server().RegisterAccount(login);
  std::string save(3u << 20, 'a');
  for (std::size_t i = 0; i < save.size(); i += 4096) save[i] = static_cast<char>('b' + i / 4096 % 20);
  ASSERT_EQ(Server().PostText("/sync/set.php?p=1", {{"log", login}, {"pass", password}, {"s1", save}, {"s2", "d"}}),
            "1");

  // Three answers of megabytes asked for at once, and nothing read for a while: the
  // server's socket fills up and the rest of each answer has to wait for the reader.
  const std::string body = EncodeFields({{"log", login}, {"pass", password}});
  RawClient client(Server().Port());
  ASSERT_TRUE(client.Connected());
  std::string requests;
  for (int i = 0; i < 3; ++i) requests += RawRequest("POST", "/sync/getInfo.php", body);
  ASSERT_TRUE(client.Send(requests));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string expected = ExpectedInfo(login, "1", save, "d", "");
  for (int i = 0; i < 3; ++i) {
    auto answer = client.Answer(std::chrono::milliseconds(10000));
    ASSERT_TRUE(answer) << "answer " << i;
    EXPECT_EQ(answer->status, 200) << "answer " << i;
    EXPECT_TRUE(answer->body == expected) << "answer " << i << " differs, " << answer->body.size() << " bytes";
  }
}

}  // namespace
}  // namespace qserver::test
