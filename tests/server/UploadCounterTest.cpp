// Uploads and the save counter as stored: the counter the answer names is the one in the
// database, it starts again at 1 after nine digits, and an upload that cannot be stored
// is answered with an error rather than left hanging.

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/Database.h"

namespace qserver::test {
namespace {

class QServerUploadCounter : public SharedServerTest {
 protected:
  httplib::Result Upload(const std::string& login, const std::string& password, const std::string& save) {
    return Server().Post("/sync/set.php?p=1", {{"log", login}, {"pass", password}, {"s1", save}, {"s2", "d"}});
  }
};

TEST_F(QServerUploadCounter, TheAnswerIsTheStoredCounterAndItStartsAgainAfterNineDigits) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> before;  // none: no upload yet
    std::string answered;
  };
  const Case cases[] = {
      {"first", std::nullopt, "1"},
      {"middle", 41, "42"},
      {"last of nine digits", 999999998, "999999999"},
      {"past nine digits", 999999999, "1"},
  };
  auto db = ConnectBeside(Server().DatabasePath());
  for (const auto& c : cases) {
    const std::string login = UniqueLogin("counted");
    const std::string password = Server().RegisterAccount(login);
    auto set = db->Prepare("UPDATE accounts SET sync_count = ?2 WHERE login = ?1");
    set.Bind(1, login);
    if (c.before) {
      set.Bind(2, *c.before);
    } else {
      set.BindNull(2);
    }
    set.Run();

    auto answer = Upload(login, password, std::string("save of ") + c.name);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->status, 200) << c.name;
    EXPECT_EQ(answer->body, c.answered) << c.name;
    auto info = Server().Info(login, password);
    EXPECT_EQ(info["syncCount"], c.answered) << c.name;
    EXPECT_EQ(info["s1"], std::string("save of ") + c.name) << c.name;
  }
}

TEST_F(QServerUploadCounter, AnUploadForAnAccountRemovedMeanwhileIsAnsweredWithAnErrorAndOthersGoOn) {
  if (Database::IsPostgresUrl(Server().DatabasePath())) {
    GTEST_SKIP() << "on a shared database the password is looked up again and refused";
  }
  const std::string gone = UniqueLogin("removed");
  const std::string gonePassword = Server().RegisterAccount(gone);
  const std::string stays = UniqueLogin("stays");
  const std::string staysPassword = Server().RegisterAccount(stays);
  ASSERT_EQ(Upload(gone, gonePassword, "before")->body, "1");

  // An operator removes the account behind the server's back; the server still knows
  // the password from its log-in.
  ConnectBeside(Server().DatabasePath())->Prepare("DELETE FROM accounts WHERE login = ?1").Bind(1, gone).Run();

  auto refused = Upload(gone, gonePassword, "after");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 500);
  auto counted = Upload(stays, staysPassword, "still stored");
  ASSERT_TRUE(counted);
  EXPECT_EQ(counted->body, "1");
  EXPECT_EQ(Server().Info(stays, staysPassword)["s1"], "still stored");
}

}  // namespace
}  // namespace qserver::test
