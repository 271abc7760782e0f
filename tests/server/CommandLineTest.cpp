// quillow-server's options.

#include <gtest/gtest.h>

#include "server/src/CommandLine.h"

namespace qserver::test {
namespace {

// Turns argument lists into a CommandLine in memory, without starting a server, and checks what
// comes out. The result carries an error text that is empty on success, a config, an optional
// admin command and a help flag. Tests of accepted lines look at the error first and then at the
// fields; tests of refused lines only require some error, not its wording. Parse({}) supplies the
// defaults to compare with. The lists hold the options alone, without a program name in front.
CommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(QServerCommandLine, TakesTheAddressTheDatabaseAndTheCertificate) {
  auto line = Parse({"--listen", "127.0.0.1:9090", "--db", "/tmp/q.db", "--default-city", "Berlin", "--quiet"});
  // Stops the test here when the line is refused, so that one refusal is not reported again by
  // every field check below.
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.config.host, "127.0.0.1");
  EXPECT_EQ(line.config.port, 9090);
  EXPECT_EQ(line.config.databasePath, "/tmp/q.db");
  EXPECT_EQ(line.config.defaultCity, "Berlin");
  EXPECT_TRUE(line.config.quiet);
  // An ordinary command line must leave this off, because it replaces the real password hash.
  EXPECT_FALSE(line.config.fastHashForTests);

  auto tls = Parse({"--listen", "0.0.0.0:443", "--cert", "c.pem", "--key", "k.pem"});
  EXPECT_EQ(tls.error, "");
  EXPECT_EQ(tls.config.certFile, "c.pem");

  // The brackets keep the colons of an IPv6 address apart from the one before the port, and they
  // are dropped from host. ::1 is loopback, so plain HTTP is allowed.
  auto v6 = Parse({"--listen", "[::1]:8080"});
  EXPECT_EQ(v6.error, "");
  EXPECT_EQ(v6.config.host, "::1");
}

TEST(QServerCommandLine, TakesPostgresTheBotTokenAndTheCopyFromSqlite) {
  auto line = Parse({"--db", "postgresql://quillow@db.local/quillow", "--telegram-token-file", "/etc/q/token",
                     "--telegram-api", "http://127.0.0.1:9000"});
  ASSERT_EQ(line.error, "");
  // One option serves both databases: a file path or a PostgreSQL URL ends up unchanged in
  // databasePath.
  EXPECT_EQ(line.config.databasePath, "postgresql://quillow@db.local/quillow");
  EXPECT_EQ(line.config.telegramTokenFile, "/etc/q/token");
  EXPECT_EQ(line.config.telegramApiUrl, "http://127.0.0.1:9000");
  EXPECT_EQ(Parse({}).config.telegramApiUrl, "https://api.telegram.org");

  auto copy = Parse({"--db", "postgresql://quillow@db.local/quillow", "--migrate-from", "old.db"});
  // admin is empty unless an operator's command was given, so it has to be checked before it is
  // dereferenced.
  ASSERT_TRUE(copy.admin);
  EXPECT_EQ(copy.admin->kind, AdminCommand::Kind::MigrateFrom);
  EXPECT_EQ(copy.admin->arguments, std::vector<std::string>{"old.db"});
  // An option that ends the line without its value is an error, not an empty setting.
  EXPECT_NE(Parse({"--migrate-from"}).error, "");
  EXPECT_NE(Parse({"--telegram-token-file"}).error, "");
}

TEST(QServerCommandLine, RefusesWhatCannotBeServedSafely) {
  // Each list is wrong for one reason. 99999 is past 65535, the highest port, --db lacks its
  // value, and an unknown option is refused rather than skipped.
  const std::vector<std::vector<std::string>> refused = {
      {"--listen", "0.0.0.0:8080"},                          // plain http off loopback
      {"--listen", "10.0.0.1:8080"},   {"--cert", "c.pem"},  // a certificate without its key
      {"--listen", "127.0.0.1"},                             // no port
      {"--listen", "127.0.0.1:99999"}, {"--threads", "0"},  {"--db"}, {"--frobnicate"},
  };
  for (const auto& args : refused) EXPECT_NE(Parse(args).error, "") << args[0];
}

TEST(QServerCommandLine, TakesTheLimitsAndRefusesThemOutOfRange) {
  auto line = Parse({"--max-connections",
                     "500",
                     "--header-timeout",
                     "3",
                     "--body-timeout",
                     "20",
                     "--idle-timeout",
                     "2",
                     "--io-threads",
                     "2",
                     "--hash-threads",
                     "3",
                     "--hash-queue",
                     "10",
                     "--registrations-per-hour",
                     "0",
                     "--reports-per-hour",
                     "7",
                     "--reports-share",
                     "40",
                     "--reports-floor-mb",
                     "8",
                     "--metrics-from-anywhere",
                     "--login-free-failures",
                     "4",
                     "--address-checks-at-once",
                     "5"});
  ASSERT_EQ(line.error, "");
  const ServerConfig& c = line.config;
  EXPECT_EQ(c.limits.maxConnections, 500u);
  EXPECT_EQ(c.limits.headerTimeout, std::chrono::seconds(3));
  EXPECT_EQ(c.limits.bodyTimeout, std::chrono::seconds(20));
  EXPECT_EQ(c.limits.idleTimeout, std::chrono::seconds(2));
  EXPECT_EQ(c.limits.ioThreads, 2u);
  EXPECT_EQ(c.hashThreads, 3u);
  EXPECT_EQ(c.maxQueuedHashes, 10u);
  // Zero is a valid value here, while --max-connections refuses it below.
  EXPECT_EQ(c.registrationsPerHour, 0u);
  EXPECT_EQ(c.reportsPerHour, 7u);
  EXPECT_EQ(c.reportRoom.sharePercent, 40u);
  // The option is given in megabytes and kept in bytes: 8 << 20 is 8388608.
  EXPECT_EQ(c.reportRoom.floorBytes, 8 << 20);
  EXPECT_TRUE(c.metricsFromAnywhere);
  EXPECT_EQ(c.throttle.loginFreeFailures, 4);
  EXPECT_EQ(c.throttle.addressChecksAtOnce, 5);

  const ServerConfig defaults = Parse({}).config;
  EXPECT_FALSE(defaults.metricsFromAnywhere);
  // 16u << 10 is 16384 bytes.
  EXPECT_EQ(defaults.limits.maxHeaderBytes, 16u << 10);
  // Only being above zero is required, so these defaults can be tuned without touching the test.
  EXPECT_GT(defaults.registrationsPerHour, 0u);
  EXPECT_GT(defaults.reportsPerHour, 0u);

  // The values fail in different ways: below the range, negative, past 100 percent, not a number,
  // and missing.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--max-connections", "0"},
                                                                {"--header-timeout", "-1"},
                                                                {"--reports-share", "101"},
                                                                {"--hash-threads", "many"},
                                                                {"--body-timeout"}}) {
    EXPECT_NE(Parse(args).error, "") << args[0];
  }
}

TEST(QServerCommandLine, TakesThePoolTheReminderTimingsAndTheTrustedProxies) {
  // A repeated --trusted-proxy adds to the list instead of replacing it, and one value may hold
  // several entries separated by commas.
  auto line = Parse({"--postgres-connections", "6", "--reminder-poll-ms", "250", "--reminder-first-retry", "5",
                     "--reminder-longest-retry", "600", "--reminder-attempts", "3", "--reminder-batch", "50",
                     "--trusted-proxy", "127.0.0.1", "--trusted-proxy", "10.0.0.0/8,fd00::/8"});
  ASSERT_EQ(line.error, "");
  const ServerConfig& c = line.config;
  EXPECT_EQ(c.postgresConnections, 6u);
  // The poll interval is given in milliseconds, but both retry delays are in seconds.
  EXPECT_EQ(c.reminders.pollEvery, std::chrono::milliseconds(250));
  EXPECT_EQ(c.reminders.firstRetry, std::chrono::seconds(5));
  EXPECT_EQ(c.reminders.longestRetry, std::chrono::seconds(600));
  EXPECT_EQ(c.reminders.attempts, 3);
  EXPECT_EQ(c.reminders.batch, 50);
  for (const char* trusted : {"127.0.0.1", "10.20.30.40", "fd00::1"}) EXPECT_TRUE(c.trustedProxies.Trusts(trusted));
  EXPECT_FALSE(c.trustedProxies.Trusts("127.0.0.2"));

  // Without them: the values the server has always had, and nobody's headers believed.
  const ServerConfig defaults = Parse({}).config;
  // These defaults are pinned exactly, so changing one means changing it here too.
  EXPECT_EQ(defaults.postgresConnections, 24u);
  EXPECT_EQ(defaults.reminders.pollEvery, std::chrono::milliseconds(2000));
  EXPECT_EQ(defaults.reminders.firstRetry, std::chrono::seconds(30));
  EXPECT_EQ(defaults.reminders.longestRetry, std::chrono::seconds(3600));
  EXPECT_EQ(defaults.reminders.attempts, 10);
  EXPECT_EQ(defaults.reminders.batch, 20);
  EXPECT_TRUE(defaults.trustedProxies.Empty());

  // Proxies must be numeric addresses, so a host name is refused. The trailing comma leaves an
  // empty entry, and /40 is longer than the 32 bits of an IPv4 address.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--postgres-connections", "0"},
                                                                {"--reminder-poll-ms", "1"},
                                                                {"--reminder-attempts", "0"},
                                                                {"--trusted-proxy", "nginx.local"},
                                                                {"--trusted-proxy", "127.0.0.1,"},
                                                                {"--trusted-proxy", "10.0.0.0/40"},
                                                                {"--trusted-proxy"}}) {
    // The last list has no second element, so its size is checked before args[1] is printed.
    EXPECT_NE(Parse(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
  // Ties the help text to the parser for these options: one that is parsed but not described fails
  // here.
  for (const char* option :
       {"--trusted-proxy", "--postgres-connections", "--reminder-poll-ms", "--reminder-first-retry",
        "--reminder-longest-retry", "--reminder-attempts", "--reminder-batch"}) {
    EXPECT_NE(Usage().find(option), std::string::npos) << option << " is missing from --help";
  }
}

TEST(QServerCommandLine, KnowsHelpAndTheOperatorsCommands) {
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_NE(Usage().find("--listen HOST:PORT"), std::string::npos);
  auto link = Parse({"--db", "x.db", "--link-telegram", "alice", "12345"});
  ASSERT_TRUE(link.admin);
  EXPECT_EQ(link.admin->kind, AdminCommand::Kind::LinkTelegram);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(link.admin->arguments, (std::vector<std::string>{"alice", "12345"}));
  // A report number alone is not enough for this command.
  EXPECT_NE(Parse({"--answer-report", "5"}).error, "");
}

}  // namespace
}  // namespace qserver::test
