// Telegram reminders: the reminder list and the on/off switch go to the game server, with
// the account's login and password, only for an account with a linked chat.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StandInServer.h"
#include "game/controller/Cont.h"
#include "game/online/SyncInfo.h"
#include "game/online/TelegramPushService.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::Push;
using quillow::SyncInfo;
using quillow::TelegramAccount;
using quillow::TelegramPushService;

class TelegramPushServiceTest : public ::testing::Test {
 protected:
  // The server runs and has its answers before the game is created. A failed start is fatal here,
  // and googletest then skips the test body.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.Answer("/telegram/newAddPushes.php", "ok");
    server.Answer("/telegram/enablePush.php", "enabled");
    h = GameHarness::Returning();
    info.telegram_id = "4242";
    info.push_enabled = true;
  }

  TelegramPushService Service() {
    return TelegramPushService(
        [this] {
          // Without information the record pointer is null, though login and password are still
          // filled in. The password holds & and =, which separate fields in a form body, so it
          // arrives whole only if it was encoded.
          return TelegramAccount{hasInfo ? &info : nullptr, "anna", "s3cret&="};
        },
        [this] { return static_cast<engine::Component*>(h->cont()); });
  }
  // Frames until the server has had `n` requests on the path.
  bool Arrived(const std::string& path, size_t n) {
    // The count covers the whole test, so a wait for a second request must pass 2, not 1.
    return FramesUntil(*h, [&] { return server.Received(path).size() >= n; });
  }

  // Members are destroyed in reverse order, so the game goes before the server it talks to.
  StandInServer server;
  std::unique_ptr<GameHarness> h;
  SyncInfo info;
  bool hasInfo = true;
};

TEST_F(TelegramPushServiceTest, WhatTheAccountInformationMakesAvailable) {
  struct Case {
    bool hasInfo;
    const char* chat;
    bool on;
    bool available;
    bool enabled;
  };
  // A linked chat with the switch off is available but not enabled. An empty chat id or a missing
  // record makes both false, even with the switch on.
  for (Case c : {Case{true, "4242", true, true, true}, Case{true, "4242", false, true, false},
                 Case{true, "", true, false, false}, Case{false, "4242", true, false, false}}) {
    hasInfo = c.hasInfo;
    info.telegram_id = c.chat;
    info.push_enabled = c.on;
    TelegramPushService s = Service();
    EXPECT_EQ(s.IsTelegramPushAvailable(), c.available) << c.chat << c.on << c.hasInfo;
    EXPECT_EQ(s.HasTelegramPushEnabled(), c.enabled) << c.chat << c.on << c.hasInfo;
    EXPECT_EQ(s.Stat(), c.enabled);
    EXPECT_EQ(s.GetTelegramId(), c.hasInfo ? c.chat : "");
  }
}

TEST_F(TelegramPushServiceTest, TheListGoesToTheServerWithTheAccount) {
  TelegramPushService s = Service();
  // The quotes need escaping in JSON, the & in the form body, and the Cyrillic text must survive
  // both.
  s.SetPushes({{7200, "Hungry soon: \"food\" & rest"}, {60, "Привет"}});
  ASSERT_TRUE(Arrived("/telegram/newAddPushes.php", 1));
  const ReceivedRequest sent = server.Received("/telegram/newAddPushes.php")[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.fields.at("telegram_id"), "4242");
  EXPECT_EQ(sent.fields.at("log"), "anna");
  EXPECT_EQ(sent.fields.at("pass"), "s3cret&=");
  // Both sides are parsed, so key order and the style of escaping don't matter, but the order of
  // the reminders does.
  EXPECT_EQ(json::parse(sent.fields.at("pushes")),
            json::parse(R"([{"Time":7200,"Text":"Hungry soon: \"food\" & rest"},{"Time":60,"Text":"Привет"}])"));
  // The password never reaches the log.
  for (const auto& line : h->logs()) EXPECT_EQ(line.message.find("s3cret"), std::string::npos) << line.message;

  // Clearing sends the empty list, which replaces the server's.
  s.ClearPush();
  ASSERT_TRUE(Arrived("/telegram/newAddPushes.php", 2));
  EXPECT_EQ(server.Received("/telegram/newAddPushes.php")[1].fields.at("pushes"), "[]");
}

TEST_F(TelegramPushServiceTest, NothingIsSentWhileSendingIsOff) {
  info.push_enabled = false;
  TelegramPushService s = Service();
  s.SetPushes({{60, "x"}});
  s.ClearPush();
  // There is no event to wait for when nothing should be sent, so the game simply runs 30 frames.
  h->Frames(30);
  EXPECT_TRUE(server.Received("/telegram/newAddPushes.php").empty());
}

TEST_F(TelegramPushServiceTest, SwitchingOnTakesEffectOnceTheServerConfirms) {
  info.push_enabled = false;
  TelegramPushService s = Service();
  int confirmed = 0;
  s.SetTelegramPushEnabled(true, [&] { ++confirmed; });
  // The call only starts the request. The flag changes after the server's answer, together with
  // the callback.
  EXPECT_FALSE(s.HasTelegramPushEnabled());
  ASSERT_TRUE(FramesUntil(*h, [&] { return confirmed == 1; }));
  EXPECT_TRUE(s.HasTelegramPushEnabled());
  EXPECT_EQ(s.Type(), quillow::PushType::AfterSave);
  const ReceivedRequest sent = server.Received("/telegram/enablePush.php")[0];
  EXPECT_EQ(sent.fields.at("enabled"), "1");
  EXPECT_EQ(sent.fields.at("telegram_id"), "4242");
  EXPECT_EQ(sent.fields.at("log"), "anna");
  EXPECT_EQ(sent.fields.at("pass"), "s3cret&=");

  server.Answer("/telegram/enablePush.php", "disabled");
  s.SetTelegramPushEnabled(false, [&] { ++confirmed; });
  ASSERT_TRUE(FramesUntil(*h, [&] { return confirmed == 2; }));
  EXPECT_FALSE(s.HasTelegramPushEnabled());
  EXPECT_EQ(server.Received("/telegram/enablePush.php")[1].fields.at("enabled"), "0");
}

TEST_F(TelegramPushServiceTest, ARefusedOrLostSwitchChangesNothing) {
  struct Case {
    const char* body;
    int status;
  };
  int n = 0;
  // The first case fails by its text although the status is 200, so the status alone doesn't
  // confirm a switch. The second fails with status 500 and an empty body.
  for (Case c : {Case{"logerror", 200}, Case{"", 500}}) {
    SCOPED_TRACE(c.body);
    server.Answer("/telegram/enablePush.php", c.body, c.status);
    info.push_enabled = false;
    TelegramPushService s = Service();
    bool confirmed = false;
    s.SetTelegramPushEnabled(true, [&] { confirmed = true; });
    // Server and log live through both passes, so the expected totals grow: 1 request and 1 logged
    // error after the first case, 2 of each after the second.
    ASSERT_TRUE(Arrived("/telegram/enablePush.php", size_t(++n)));
    // A request that has arrived is not yet an answer handled. Waiting for the logged error makes
    // sure the two checks below run after the refusal was processed.
    ASSERT_TRUE(FramesUntil(*h, [&] { return h->CountLogged("TelegramPushService.SetEnabled error") == n; }));
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(info.push_enabled);
  }
}

TEST_F(TelegramPushServiceTest, NoChatNoRequest) {
  // The switch stays on from SetUp, so the empty chat id alone has to stop both requests.
  info.telegram_id = "";
  TelegramPushService s = Service();
  bool confirmed = false;
  s.SetTelegramPushEnabled(true, [&] { confirmed = true; });
  s.SetPushes({{60, "x"}});
  h->Frames(30);
  EXPECT_TRUE(server.Received("/telegram/enablePush.php").empty());
  EXPECT_TRUE(server.Received("/telegram/newAddPushes.php").empty());
  EXPECT_FALSE(confirmed);
}

}  // namespace
