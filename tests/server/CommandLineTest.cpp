// quillow-server's options.

#include "CommandLine.h"

#include <gtest/gtest.h>

namespace qserver::test {
namespace {

CommandLine parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(QServerCommandLine, TakesTheAddressTheDatabaseAndTheCertificate) {
    auto line = parse({"--listen", "127.0.0.1:9090", "--db", "/tmp/q.db", "--default-city", "Berlin", "--quiet"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.config.host, "127.0.0.1");
    EXPECT_EQ(line.config.port, 9090);
    EXPECT_EQ(line.config.databasePath, "/tmp/q.db");
    EXPECT_EQ(line.config.defaultCity, "Berlin");
    EXPECT_TRUE(line.config.quiet);
    EXPECT_FALSE(line.config.fastHashForTests);

    auto tls = parse({"--listen", "0.0.0.0:443", "--cert", "c.pem", "--key", "k.pem"});
    EXPECT_EQ(tls.error, "");
    EXPECT_EQ(tls.config.certFile, "c.pem");

    auto v6 = parse({"--listen", "[::1]:8080"});
    EXPECT_EQ(v6.error, "");
    EXPECT_EQ(v6.config.host, "::1");
}

TEST(QServerCommandLine, TakesPostgresTheBotTokenAndTheCopyFromSqlite) {
    auto line = parse({"--db", "postgresql://quillow@db.local/quillow", "--telegram-token-file", "/etc/q/token",
                       "--telegram-api", "http://127.0.0.1:9000"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.config.databasePath, "postgresql://quillow@db.local/quillow");
    EXPECT_EQ(line.config.telegramTokenFile, "/etc/q/token");
    EXPECT_EQ(line.config.telegramApiUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(parse({}).config.telegramApiUrl, "https://api.telegram.org");

    auto copy = parse({"--db", "postgresql://quillow@db.local/quillow", "--migrate-from", "old.db"});
    ASSERT_TRUE(copy.admin);
    EXPECT_EQ(copy.admin->kind, AdminCommand::Kind::MigrateFrom);
    EXPECT_EQ(copy.admin->arguments, std::vector<std::string>{"old.db"});
    EXPECT_NE(parse({"--migrate-from"}).error, "");
    EXPECT_NE(parse({"--telegram-token-file"}).error, "");
}

TEST(QServerCommandLine, RefusesWhatCannotBeServedSafely) {
    const std::vector<std::vector<std::string>> refused = {
        {"--listen", "0.0.0.0:8080"},             // plain http off loopback
        {"--listen", "10.0.0.1:8080"},
        {"--cert", "c.pem"},                      // a certificate without its key
        {"--listen", "127.0.0.1"},                // no port
        {"--listen", "127.0.0.1:99999"},
        {"--threads", "0"},
        {"--db"},
        {"--frobnicate"},
    };
    for (const auto& args : refused) EXPECT_NE(parse(args).error, "") << args[0];
}

TEST(QServerCommandLine, KnowsHelpAndTheOperatorsCommands) {
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_NE(usage().find("--listen HOST:PORT"), std::string::npos);
    auto link = parse({"--db", "x.db", "--link-telegram", "alice", "12345"});
    ASSERT_TRUE(link.admin);
    EXPECT_EQ(link.admin->kind, AdminCommand::Kind::LinkTelegram);
    EXPECT_EQ(link.admin->arguments, (std::vector<std::string>{"alice", "12345"}));
    EXPECT_NE(parse({"--answer-report", "5"}).error, "");
}

}  // namespace
}  // namespace qserver::test
