#include "CommandLine.h"

#include <charconv>

namespace qserver {

namespace {

bool parseListen(const std::string& text, ServerConfig& config) {
    // HOST:PORT, [IPv6]:PORT
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    int port = 0;
    const std::string digits = text.substr(colon + 1);
    auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size() || port < 0 || port > 65535) {
        return false;
    }
    config.host = host;
    config.port = port;
    return true;
}

bool parseCount(const std::string& text, unsigned& out) {
    unsigned value = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || value == 0 || value > 4096) return false;
    out = value;
    return true;
}

}  // namespace

std::string usage() {
    return R"(Usage: quillow-server [options]
       quillow-server --db FILE COMMAND...

The Quillow game server: accounts and saves, cities and weather, bug reports,
Telegram reminders and the supporters list.

Options:
  --listen HOST:PORT      address to serve on (default 127.0.0.1:8080); plain http
                          is served on loopback addresses only
  --db FILE               the SQLite database (default $XDG_DATA_HOME/quillow-server/server.db)
  --db postgresql://USER@HOST:PORT/DATABASE
                          a PostgreSQL database instead, which several servers may share
  --cert FILE --key FILE  serve HTTPS with this certificate chain and private key (PEM)
  --default-city NAME     the city answered to "which city am I in" (default Moscow)
  --weathers FILE         the weather table (default: the game's data/content/weathers.json)
  --supporters FILE       JSON list of supporters (username, payments, boosty_id, subscribed)
  --city-translations FILE
                          gettext catalogue of city names in another language
                          (default /usr/share/locale/ru/LC_MESSAGES/geonames.mo)
  --threads N             requests served at once (default 128)
  --telegram-token-file FILE
                          the Telegram bot token that sends the reminders (or put it in
                          QUILLOW_TELEGRAM_TOKEN); without one reminders are kept, not sent
  --telegram-api URL      the Bot API's address (default https://api.telegram.org)
  --quiet                 no line per request on standard output
  --fast-hash-for-tests   weak password hashing, for test suites only
  --help, --version

Commands (change the database, then exit):
  --link-telegram LOGIN CHAT_ID   link a Telegram chat to an account, reminders on
  --unlink-telegram LOGIN         unlink it and drop its reminders
  --answer-report ID TEXT         answer every report with the errors of report ID
  --ignore-report ID              tell the game to ignore the errors of report ID
  --migrate-from FILE.db          copy a SQLite database into the (empty) PostgreSQL
                                  database of --db postgresql://...
)";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    auto& config = line.config;
    bool dbGiven = false;
    auto fail = [&](std::string message) {
        line.error = std::move(message);
        return line;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](std::size_t count = 1) -> bool { return i + count < arguments.size(); };
        auto take = [&] { return arguments[++i]; };
        auto admin = [&](AdminCommand::Kind kind, std::size_t count) -> bool {
            if (!value(count)) return false;
            AdminCommand command{kind, {}};
            for (std::size_t k = 0; k < count; ++k) command.arguments.push_back(take());
            line.admin = std::move(command);
            return true;
        };
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--listen") {
            if (!value() || !parseListen(take(), config)) return fail("--listen needs HOST:PORT");
        } else if (option == "--db") {
            if (!value()) return fail("--db needs a file");
            config.databasePath = take();
            dbGiven = true;
        } else if (option == "--cert") {
            if (!value()) return fail("--cert needs a file");
            config.certFile = take();
        } else if (option == "--key") {
            if (!value()) return fail("--key needs a file");
            config.keyFile = take();
        } else if (option == "--default-city") {
            if (!value()) return fail("--default-city needs a name");
            config.defaultCity = take();
        } else if (option == "--weathers") {
            if (!value()) return fail("--weathers needs a file");
            config.weathersFile = take();
        } else if (option == "--supporters") {
            if (!value()) return fail("--supporters needs a file");
            config.supportersFile = take();
        } else if (option == "--city-translations") {
            if (!value()) return fail("--city-translations needs a file");
            config.cityTranslationsFile = take();
        } else if (option == "--threads") {
            if (!value() || !parseCount(take(), config.threads)) return fail("--threads needs a number from 1 to 4096");
        } else if (option == "--telegram-token-file") {
            if (!value()) return fail("--telegram-token-file needs a file");
            config.telegramTokenFile = take();
        } else if (option == "--telegram-api") {
            if (!value()) return fail("--telegram-api needs a URL");
            config.telegramApiUrl = take();
        } else if (option == "--quiet") {
            config.quiet = true;
        } else if (option == "--fast-hash-for-tests") {
            config.fastHashForTests = true;
        } else if (option == "--link-telegram") {
            if (!admin(AdminCommand::Kind::LinkTelegram, 2)) return fail("--link-telegram needs LOGIN CHAT_ID");
        } else if (option == "--unlink-telegram") {
            if (!admin(AdminCommand::Kind::UnlinkTelegram, 1)) return fail("--unlink-telegram needs LOGIN");
        } else if (option == "--answer-report") {
            if (!admin(AdminCommand::Kind::AnswerReport, 2)) return fail("--answer-report needs ID TEXT");
        } else if (option == "--ignore-report") {
            if (!admin(AdminCommand::Kind::IgnoreReport, 1)) return fail("--ignore-report needs ID");
        } else if (option == "--migrate-from") {
            if (!admin(AdminCommand::Kind::MigrateFrom, 1)) return fail("--migrate-from needs the SQLite file");
        } else {
            return fail("unknown option " + option);
        }
    }
    if (!dbGiven) config.databasePath = defaultDatabasePath();
    if (config.certFile.empty() != config.keyFile.empty()) return fail("HTTPS needs both --cert and --key");
    if (config.certFile.empty() && !isLoopbackHost(config.host)) {
        return fail("plain http is only served on loopback addresses (127.0.0.0/8, ::1, localhost); give --cert "
                    "and --key to listen on " + config.host);
    }
    return line;
}

}  // namespace qserver
