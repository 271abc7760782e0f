// The Telegram endpoints: accepted only from the account the chat is linked to.

#include <sstream>

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/src/AccountStore.h"
#include "server/src/AdminCommands.h"
#include "server/src/Database.h"

namespace qserver::test {
namespace {

class QServerTelegram : public ::testing::Test {
 protected:
  void SetUp() override {
    login_ = UniqueLogin("telegram");
    password_ = server_.RegisterAccount(login_);
    std::ostringstream out, err;
    ASSERT_EQ(
        RunAdminCommand({AdminCommand::Kind::LinkTelegram, {login_, "chat-42"}}, server_.DatabasePath(), out, err), 0)
        << err.str();
  }

  Fields Pushes(const std::string& list, const std::string& chat = "chat-42") {
    return {{"telegram_id", chat}, {"pushes", list}, {"log", login_}, {"pass", password_}};
  }

  std::vector<Reminder> Reminders() {
    auto database = Database::Open(server_.DatabasePath());
    AccountStore accounts(*database);
    auto id = accounts.FindCredentials(login_)->id;
    return accounts.Reminders(id, std::time(nullptr));
  }

  TestServer server_;
  std::string login_;
  std::string password_;
};

TEST_F(QServerTelegram, TheLinkedAccountReplacesItsReminders) {
  auto info = server_.Info(login_, password_);
  EXPECT_EQ(info["telegram_id"], "chat-42");
  EXPECT_EQ(info["push_enabled"], true);

  const std::string list = R"([{"Time":3600,"Text":"Feed the cat & water the plant"},{"Time":60,"Text":"Sleep"}])";
  EXPECT_EQ(server_.PostText("/telegram/newAddPushes.php", Pushes(list)), "ok");
  auto stored = Reminders();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].text, "Sleep");
  EXPECT_NEAR(static_cast<double>(stored[1].inSeconds), 3600, 5);
  EXPECT_EQ(stored[1].text, "Feed the cat & water the plant");

  // The game clears its reminders with an empty list.
  EXPECT_EQ(server_.PostText("/telegram/newAddPushes.php", Pushes("[]")), "ok");
  EXPECT_TRUE(Reminders().empty());
}

TEST_F(QServerTelegram, TheLinkedAccountSwitchesSendingOnAndOff) {
  const Fields off = {{"telegram_id", "chat-42"}, {"enabled", "0"}, {"log", login_}, {"pass", password_}};
  EXPECT_EQ(server_.PostText("/telegram/enablePush.php", off), "disabled");
  EXPECT_EQ(server_.Info(login_, password_)["push_enabled"], false);
  Fields on = off;
  on[1].second = "1";
  EXPECT_EQ(server_.PostText("/telegram/enablePush.php", on), "enabled");
  EXPECT_EQ(server_.Info(login_, password_)["push_enabled"], true);
}

TEST_F(QServerTelegram, AnyoneElseIsRefusedAndNothingChanges) {
  server_.PostText("/telegram/newAddPushes.php", Pushes(R"([{"Time":60,"Text":"mine"}])"));
  const std::string stranger = UniqueLogin("stranger");
  const std::string strangerPass = server_.RegisterAccount(stranger);
  const std::string list = R"([{"Time":1,"Text":"spam"}])";

  const std::vector<Fields> refused = {
      // another account naming this chat
      {{"telegram_id", "chat-42"}, {"pushes", list}, {"log", stranger}, {"pass", strangerPass}},
      // the right account with a wrong password
      {{"telegram_id", "chat-42"}, {"pushes", list}, {"log", login_}, {"pass", "guess"}},
      // the right account naming a chat that is not its own
      {{"telegram_id", "chat-7"}, {"pushes", list}, {"log", login_}, {"pass", password_}},
  };
  for (const auto& fields : refused) {
    EXPECT_EQ(server_.PostText("/telegram/newAddPushes.php", fields), "logerror") << fields[2].second;
    Fields enable = fields;
    enable[1] = {"enabled", "0"};
    EXPECT_EQ(server_.PostText("/telegram/enablePush.php", enable), "logerror") << fields[2].second;
  }
  auto stored = Reminders();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].text, "mine");
  EXPECT_EQ(server_.Info(login_, password_)["push_enabled"], true);

  // Without the account fields, as an older game would send it.
  auto result = server_.Post("/telegram/enablePush.php", {{"telegram_id", "chat-42"}, {"enabled", "0"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
}

TEST_F(QServerTelegram, AReminderListThatIsNotOneIsABadRequest) {
  for (const std::string list : {"not json", R"({"Time":1})", R"([{"Time":"soon","Text":"x"}])",
                                 R"([{"Time":-5,"Text":"x"}])", R"([{"Text":"x"}])"}) {
    auto result = server_.Post("/telegram/newAddPushes.php", Pushes(list));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << list;
  }
  auto result = server_.Post("/telegram/enablePush.php",
                             {{"telegram_id", "chat-42"}, {"enabled", "yes"}, {"log", login_}, {"pass", password_}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
}

TEST_F(QServerTelegram, AChatMovesToTheAccountItIsLinkedToLast) {
  const std::string other = UniqueLogin("newphone");
  const std::string otherPass = server_.RegisterAccount(other);
  std::ostringstream out, err;
  ASSERT_EQ(RunAdminCommand({AdminCommand::Kind::LinkTelegram, {other, "chat-42"}}, server_.DatabasePath(), out, err),
            0);
  EXPECT_EQ(server_.Info(login_, password_)["telegram_id"], "");
  EXPECT_EQ(server_.Info(other, otherPass)["telegram_id"], "chat-42");
  EXPECT_EQ(RunAdminCommand({AdminCommand::Kind::LinkTelegram, {"no-such-login", "chat-1"}}, server_.DatabasePath(),
                            out, err),
            1);
}

}  // namespace
}  // namespace qserver::test
