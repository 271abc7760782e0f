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
  httplib::Result upload(const std::string& login, const std::string& password, const std::string& save) {
    return server().post("/sync/set.php?p=1", {{"log", login}, {"pass", password}, {"s1", save}, {"s2", "d"}});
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
  auto db = connectBeside(server().databasePath());
  for (const auto& c : cases) {
    const std::string login = uniqueLogin("counted");
    const std::string password = server().registerAccount(login);
    auto set = db->prepare("UPDATE accounts SET sync_count = ?2 WHERE login = ?1");
    set.bind(1, login);
    if (c.before) {
      set.bind(2, *c.before);
    } else {
      set.bindNull(2);
    }
    set.run();

    auto answer = upload(login, password, std::string("save of ") + c.name);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->status, 200) << c.name;
    EXPECT_EQ(answer->body, c.answered) << c.name;
    auto info = server().info(login, password);
    EXPECT_EQ(info["syncCount"], c.answered) << c.name;
    EXPECT_EQ(info["s1"], std::string("save of ") + c.name) << c.name;
  }
}

TEST_F(QServerUploadCounter, AnUploadForAnAccountRemovedMeanwhileIsAnsweredWithAnErrorAndOthersGoOn) {
  if (Database::isPostgresUrl(server().databasePath())) {
    GTEST_SKIP() << "on a shared database the password is looked up again and refused";
  }
  const std::string gone = uniqueLogin("removed");
  const std::string gonePassword = server().registerAccount(gone);
  const std::string stays = uniqueLogin("stays");
  const std::string staysPassword = server().registerAccount(stays);
  ASSERT_EQ(upload(gone, gonePassword, "before")->body, "1");

  // An operator removes the account behind the server's back; the server still knows
  // the password from its log-in.
  connectBeside(server().databasePath())->prepare("DELETE FROM accounts WHERE login = ?1").bind(1, gone).run();

  auto refused = upload(gone, gonePassword, "after");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 500);
  auto counted = upload(stays, staysPassword, "still stored");
  ASSERT_TRUE(counted);
  EXPECT_EQ(counted->body, "1");
  EXPECT_EQ(server().info(stays, staysPassword)["s1"], "still stored");
}

}  // namespace
}  // namespace qserver::test
