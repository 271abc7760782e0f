// The kept reminders reach their Telegram chats when due: once each, with the token only
// in the request's path, tried again with growing waits, dropped when Telegram refuses
// the chat.

#include <ctime>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "server/FakeBotApi.h"
#include "server/ServerTestSupport.h"
#include "server/src/AccountStore.h"
#include "server/src/AdminCommands.h"
#include "server/src/Database.h"
#include "server/src/ReminderQueue.h"
#include "server/src/ReminderSender.h"
#include "server/src/RequestLog.h"
#include "server/src/TelegramBot.h"

namespace qserver::test {
namespace {

// Distinctive enough to search for in log lines, where it must not appear.
constexpr const char* kToken = "123456:secret-Token_value";

// A sender on its own database, driven by hand with a clock of its own.
class QServerReminderSender : public ::testing::Test {
 protected:
  // The account gets its chat before any reminder is kept. The sender reads now_ through the
  // lambda, so a test moves time just by changing that field.
  void SetUp() override {
    database_ = Database::Open(TestDatabase(dir_));
    AccountStore accounts(*database_);
    account_ = *accounts.Create("reminded", "not-a-hash", now_);
    ASSERT_TRUE(accounts.LinkTelegram("reminded", "chat-9"));
    queue_ = std::make_unique<ReminderQueue>(*database_);
    sender_ = std::make_unique<ReminderSender>(*queue_, bot_, log_, ReminderSettings{}, [this] { return now_; });
  }

  // Reminder times count in seconds from now_: one with 60 falls due a minute later.
  void Keep(const std::vector<Reminder>& reminders) {
    AccountStore(*database_).ReplaceReminders(account_, reminders, now_);
  }
  std::vector<std::string> KeptTexts() {
    std::vector<std::string> texts;
    for (const auto& reminder : AccountStore(*database_).Reminders(account_, now_)) texts.push_back(reminder.text);
    return texts;
  }
  // Returns a copy made under the lock, so callers can go through the lines without holding it.
  std::vector<std::string> Notes() {
    std::lock_guard lock(logMutex_);
    return notes_;
  }

  TempDir dir_;
  std::unique_ptr<Database> database_;
  std::int64_t account_ = 0;
  std::int64_t now_ = 1'700'000'000;
  FakeBotApi api_;
  TelegramBot bot_{api_.Url(), kToken};
  std::mutex logMutex_;
  std::vector<std::string> notes_;
  // The sink writes to notes_ under logMutex_. Both are declared above the log, so they exist
  // before it and outlive it.
  RequestLog log_{[this](std::string_view line) {
    std::lock_guard lock(logMutex_);
    notes_.emplace_back(line);
  }};
  std::unique_ptr<ReminderQueue> queue_;
  // Declared last and so destroyed first, before the queue, the bot and the log it was built on.
  std::unique_ptr<ReminderSender> sender_;
};

TEST_F(QServerReminderSender, SendsWhatIsDueToItsChatAndKeepsTheRest) {
  Keep({{0, "Feed the cat"}, {60, "Water the plant"}});
  EXPECT_EQ(sender_->SendDueNow(), 1);
  auto sent = api_.Messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].token, kToken);
  EXPECT_EQ(sent[0].chatId, "chat-9");
  EXPECT_EQ(sent[0].text, "Feed the cat");
  EXPECT_EQ(KeptTexts(), std::vector<std::string>{"Water the plant"});

  EXPECT_EQ(sender_->SendDueNow(), 0);  // sent once only
  // Lands exactly on the second reminder's time, which already counts as due.
  now_ += 60;
  EXPECT_EQ(sender_->SendDueNow(), 1);
  EXPECT_EQ(api_.Messages().size(), 2u);
  EXPECT_TRUE(KeptTexts().empty());
}

// The reminder is due but stays in the database, neither sent nor dropped.
TEST_F(QServerReminderSender, NothingGoesToAnAccountThatSwitchedSendingOff) {
  AccountStore(*database_).SetPushEnabled(account_, false);
  Keep({{0, "Feed the cat"}});
  EXPECT_EQ(sender_->SendDueNow(), 0);
  EXPECT_TRUE(api_.Messages().empty());
  EXPECT_EQ(KeptTexts(), std::vector<std::string>{"Feed the cat"});
}

TEST_F(QServerReminderSender, EachAnswerOfTelegramSettlesTheReminderItsOwnWay) {
  struct Case {
    int status;
    std::string body;
    bool kept;
    std::int64_t nextTryAfter;  // seconds from now when kept
  };
  // A plain server error waits the first 30 seconds. The 429 asks for 300, which is longer and
  // wins. A 403 or 400 concerns this chat, so the reminder is dropped. A 401 concerns the token,
  // so the reminder is kept, but tried again only after an hour.
  const std::vector<Case> cases = {
      {500, R"({"ok":false,"description":"Internal Server Error"})", true, 30},
      {429, R"({"ok":false,"description":"Too Many Requests","parameters":{"retry_after":300}})", true, 300},
      {403, R"({"ok":false,"description":"Forbidden: bot was blocked by the user"})", false, 0},
      {400, R"({"ok":false,"description":"Bad Request: chat not found"})", false, 0},
      {401, R"({"ok":false,"description":"Unauthorized"})", true, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Keep({{0, "Feed the cat"}});
    api_.AnswerNext(c.status, c.body);
    // The count includes reminders whose sending failed, not just those delivered.
    ASSERT_EQ(sender_->SendDueNow(), 1);
    EXPECT_EQ(KeptTexts().size(), c.kept ? 1u : 0u);
    if (!c.kept) continue;
    const auto saved = now_;
    // Checked on both sides of the limit: for the 500, nothing is tried after 29 seconds and one
    // try is made after 30. The prepared answer served for one request only, so this second try
    // succeeds.
    now_ = saved + c.nextTryAfter - 1;
    EXPECT_EQ(sender_->SendDueNow(), 0) << "tried again too early";
    now_ = saved + c.nextTryAfter;
    EXPECT_EQ(sender_->SendDueNow(), 1);
    EXPECT_TRUE(KeptTexts().empty());
    // Puts the clock back so that every case starts from the same moment.
    now_ = saved;
  }
  for (const auto& line : Notes()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_F(QServerReminderSender, WaitsGrowUntilAReminderIsGivenUp) {
  // The wait doubles from 30 seconds with each attempt: the seventh gives 30 * 64 = 1920. The
  // eighth would give 3840 and is cut to 3600, where it stays.
  const std::map<int, std::int64_t> waits = {{1, 30}, {2, 60}, {3, 120}, {7, 1920}, {8, 3600}, {20, 3600}};
  for (const auto& [attempts, wait] : waits) EXPECT_EQ(sender_->NextTry(now_, attempts, 0), now_ + wait) << attempts;
  EXPECT_EQ(sender_->NextTry(now_, 1, 500), now_ + 500);  // Telegram's own wait, when longer

  Keep({{0, "Feed the cat"}});
  for (int i = 0; i < ReminderSettings{}.attempts; ++i) {
    api_.AnswerNext(502, "bad gateway");
    ASSERT_EQ(sender_->SendDueNow(), 1) << "try " << i + 1;
    // An hour is the longest wait, so the reminder is due again on every turn whatever its attempt
    // number.
    now_ += 3600;
  }
  EXPECT_TRUE(KeptTexts().empty());
  EXPECT_EQ(api_.Messages().size(), static_cast<std::size_t>(ReminderSettings{}.attempts));
  auto lines = Notes();
  ASSERT_FALSE(lines.empty());
  // Giving up has to be the last thing logged. The 10 is the default number of attempts written
  // out, so changing that default means changing this text as well.
  EXPECT_NE(lines.back().find("not sent after 10 tries"), std::string::npos) << lines.back();
}

// Plain http is accepted for loopback addresses, where the token does not leave the machine. The
// token becomes part of the request's path, so slashes, dots or a question mark in it could change
// which address is asked for.
TEST(QServerTelegramBot, RefusesTokensAndAddressesThatWouldLeakOrBendTheRequest) {
  EXPECT_NO_THROW(TelegramBot("https://api.telegram.org", kToken));
  EXPECT_NO_THROW(TelegramBot("http://127.0.0.1:9", kToken));
  EXPECT_NO_THROW(TelegramBot("http://[::1]:9/", kToken));
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"http://api.telegram.org", kToken},  // the token in the clear
      {"ftp://api.telegram.org", kToken},
      {"https://api.telegram.org", "no-colon"},
      {"https://api.telegram.org", "12:abc/../x"},
      {"https://api.telegram.org", "12:abc?x=1"},
      {"https://api.telegram.org", ""},
  };
  for (const auto& [base, token] : refused) {
    EXPECT_THROW(TelegramBot(base, token), std::invalid_argument) << base << " " << token;
  }
}

TEST(QServerReminders, AServerWithoutATokenSaysItKeepsThemAndOneWithATokenSendsThem) {
  {
    TestServer server;
    bool said = false;
    // Looks through all the lines, as the notice may stand anywhere among the server's other start
    // messages.
    for (const auto& line : server.LogLines()) said |= line.find("reminders are kept, not sent") != std::string::npos;
    EXPECT_TRUE(said);
  }

  FakeBotApi api;
  TempDir dir;
  // The temporary stream is closed at the end of this statement, so the token is in the file
  // before the server reads it.
  std::ofstream(dir.File("token")) << kToken << "\n";
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.telegramTokenFile = dir.File("token");
  config.telegramApiUrl = api.Url();
  config.reminders.pollEvery = std::chrono::milliseconds(20);
  TestServer server(config);
  const std::string password = server.RegisterAccount("player");
  std::ostringstream out, err;
  // The chat must be linked before the reminder is posted, since the message can only go to a
  // known chat.
  ASSERT_EQ(RunAdminCommand({AdminCommand::Kind::LinkTelegram, {"player", "chat-5"}}, server.DatabasePath(), out, err),
            0);
  ASSERT_EQ(server.PostText("/telegram/newAddPushes.php", {{"telegram_id", "chat-5"},
                                                           {"pushes", R"([{"Time":0,"Text":"Time for bed"}])"},
                                                           {"log", "player"},
                                                           {"pass", password}}),
            "ok");
  // The server sends in its own time here, so the test has to wait for the message instead of
  // asking for a round.
  auto sent = api.MessagesOnceThere(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].chatId, "chat-5");
  EXPECT_EQ(sent[0].text, "Time for bed");
  bool said = false;
  for (const auto& line : server.LogLines()) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    said |= line.find("Telegram reminders are sent through " + api.Url()) != std::string::npos;
  }
  EXPECT_TRUE(said);

  config.telegramTokenFile = dir.File("missing");
  // A token file that cannot be read stops the server from being built at all, instead of leaving
  // it running without sending.
  EXPECT_THROW(GameServer{config}, StartError);
}

TEST(QServerReminders, TheSenderRunsFromTheServersStartAndItsStopDoesNotWaitForTheNextRound) {
  FakeBotApi api;
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.telegramToken = kToken;
  config.telegramApiUrl = api.Url();
  // Far longer than the 3 seconds allowed for the stop below, so a stop that sat out the round
  // would fail. It also means the first message has to come from a round made right at the start.
  config.reminders.pollEvery = std::chrono::seconds(30);
  config.logSink = [](std::string_view) {};
  {
    auto database = Database::Open(config.databasePath);
    AccountStore accounts(*database);
    auto id = *accounts.Create("early", "not-a-hash", 0);
    ASSERT_TRUE(accounts.LinkTelegram("early", "chat-1"));
    // The server runs on the real clock, so the reminder is kept against the real time and not a
    // made-up one.
    accounts.ReplaceReminders(id, {{0, "Due before the start"}}, std::time(nullptr));
  }
  GameServer server(config);
  EXPECT_TRUE(api.Messages().empty()) << "nothing is sent before the server starts";
  server.Start();
  ASSERT_EQ(api.MessagesOnceThere(1).size(), 1u);
  // A client keeps its connection open, and the sender waits for its next round.
  httplib::Client client("127.0.0.1", server.Port());
  client.set_keep_alive(true);
  ASSERT_TRUE(client.Get("/weather/city.php"));

  const auto stopping = std::chrono::steady_clock::now();
  server.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(3));
  EXPECT_FALSE(client.Get("/weather/city.php")) << "the server still answers after its stop";
  // The stop must not have sent the same reminder a second time.
  EXPECT_EQ(api.Messages().size(), 1u);
}

TEST(QServerReminders, SeveralServersOnOneDatabaseSendEachReminderOnce) {
  if (TestPostgresUrl().empty()) GTEST_SKIP() << "needs the PostgreSQL cluster of the test run";
  FakeBotApi api(std::chrono::milliseconds(5));  // slow enough that the servers' rounds overlap
  TempDir dir;
  ServerConfig config = TestConfig(TestDatabase(dir));
  config.telegramToken = kToken;
  config.telegramApiUrl = api.Url();
  config.reminders.pollEvery = std::chrono::milliseconds(10);
  // Small batches and a short pause spread the work over many rounds, which gives the servers many
  // chances to reach for the same reminder.
  config.reminders.batch = 4;

  constexpr int kAccounts = 4;
  constexpr int kEach = 10;
  {
    // Kept before any sender runs, so that all of them are due at once.
    auto database = Database::Open(config.databasePath);
    AccountStore accounts(*database);
    for (int a = 0; a < kAccounts; ++a) {
      const std::string login = "sleeper" + std::to_string(a);
      auto id = *accounts.Create(login, "not-a-hash", 0);
      ASSERT_TRUE(accounts.LinkTelegram(login, "chat-" + std::to_string(a)));
      std::vector<Reminder> list;
      // The login and the number make each of the 40 texts unique, so a text seen twice means a
      // reminder sent twice.
      for (int i = 0; i < kEach; ++i) list.push_back({0, login + " reminder " + std::to_string(i)});
      accounts.ReplaceReminders(id, list, std::time(nullptr));
    }
  }
  std::vector<std::unique_ptr<TestServer>> servers;
  // All three get the same configuration and with it the same database.
  for (int s = 0; s < 3; ++s) servers.push_back(std::make_unique<TestServer>(config));

  auto sent = api.MessagesOnceThere(kAccounts * kEach);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time for a twice-sent one to arrive
  // The messages are read again after the pause, as the first list was taken as soon as enough had
  // arrived.
  sent = api.Messages();
  std::map<std::string, int> times;
  for (const auto& message : sent) ++times[message.text];
  EXPECT_EQ(sent.size(), static_cast<std::size_t>(kAccounts * kEach));
  // One reminder lost and another sent twice would still make 40 messages, but only 39 different
  // texts.
  EXPECT_EQ(times.size(), static_cast<std::size_t>(kAccounts * kEach));
  for (const auto& [text, count] : times) EXPECT_EQ(count, 1) << text;
}

}  // namespace
}  // namespace qserver::test
