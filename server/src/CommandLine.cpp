/*
 * Turns the program's arguments into one CommandLine: settings, an optional admin command, the
 * help and version flags, or an error. ParseCommandLine walks the arguments once from left to
 * right and writes into the config as it goes. Small parsers check an address or a number whole
 * before they store it, and a table holds most numeric options with their ranges. The first bad
 * option ends the walk with a message. Rules that involve several options, such as the certificate
 * pair, are checked after the walk, so the options may come in any order.
 */
#include "server/src/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace qserver {

namespace {

// Writes host and port only once both have passed, so a false result leaves the config as it was.
// "[::1]:8080" splits at its last colon into "[::1]" and "8080", and is stored as host "::1" and
// port 8080.
bool ParseListen(const std::string& text, ServerConfig& config) {
  // HOST:PORT, [IPv6]:PORT
  const auto colon = text.rfind(':');
  // Needs at least one character on each side of the colon; this also lets front() and back()
  // below work on a host that is not empty.
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string host = text.substr(0, colon);
  // The brackets only keep an IPv6 address apart from the port. They are dropped here, so the
  // loopback check at the end of ParseCommandLine sees the bare address.
  if (host.front() == '[') {
    if (host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  int port = 0;
  const std::string digits = text.substr(colon + 1);
  auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars stops at the first character that is no digit, so the end pointer must be compared
  // too: "80x" parses as 80 but leaves the "x" and is refused. The port is signed, so "-1" does
  // parse and needs the lower bound. Port 0 is accepted.
  if (parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size() || port < 0 || port > 65535) {
    return false;
  }
  config.host = host;
  config.port = port;
  return true;
}

// Accepts a whole decimal number from 1 to 4096 and leaves `out` alone otherwise. The type is
// unsigned, so from_chars refuses a minus sign, and a value too large for it comes back as an
// error instead of wrapping round.
bool ParseCount(const std::string& text, unsigned& out) {
  unsigned value = 0;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || value == 0 || value > 4096) return false;
  out = value;
  return true;
}

// Like ParseCount, but with the bounds given by the caller, both inclusive. Empty text, signs,
// blanks and trailing characters all fail, and `out` is then unchanged.
bool ParseNumber(const std::string& text, unsigned long long& out, unsigned long long lowest,
                 unsigned long long highest) {
  unsigned long long value = 0;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || value < lowest || value > highest) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace

// The defaults quoted in this text are literal words, not read from ServerConfig or the option
// table, so a changed default has to be changed here as well.
std::string Usage() {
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
  --threads N             workers for requests that use the database (default 128)
  --io-threads N          threads serving the connections (default: the cores, at most 16)
  --max-connections N     open connections at most; idle ones are closed first (default 4096)
  --header-timeout S      seconds for a request's headers, from its first byte (default 10)
  --body-timeout S        seconds for a request's whole body (default 30)
  --idle-timeout S        seconds a connection may wait for its next request (default 5)
  --hash-threads N        threads hashing passwords (default: half the cores)
  --hash-queue N          passwords waiting for them at most; more are answered 429 (default 64)
  --login-free-failures N failures of one login from one address before answers are
                          held back (default 3)
  --address-free-failures N
                          failures from one address before answers are held back (default 10)
  --login-checks-at-once N
                          checks of one login from one address at a time (default 2)
  --address-checks-at-once N
                          checks from one address at a time (default 8)
  --registrations-per-hour N
                          registrations from one address an hour (default 20; 0: no limit)
  --reports-per-hour N    bug reports from one address an hour (default 30; 0: no limit)
  --reports-share PERCENT share of the database the reports may take before the oldest
                          are dropped (default 25)
  --reports-floor-mb N    ...but the reports may always take this much (default 64)
  --metrics-from-anywhere answer /metrics to every address, not only to loopback
  --trusted-proxy ADDRESS[/BITS]
                          a reverse proxy (or range of them, or several with commas;
                          the option may be repeated) whose X-Forwarded-For or
                          X-Real-IP names the client; the limits then count that
                          client. From anyone else those headers are ignored (default:
                          none, every client is the socket's address)
  --postgres-connections N
                          connections to PostgreSQL at most (default 24)
  --reminder-poll-ms N    how often due reminders are looked for, in ms (default 2000)
  --reminder-first-retry S
                          seconds before a failed reminder is tried again (default 30);
                          the wait doubles with each failure...
  --reminder-longest-retry S
                          ...up to this many seconds (default 3600)
  --reminder-attempts N   tries before a reminder is dropped (default 10)
  --reminder-batch N      reminders taken at a time (default 20)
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

namespace {

// The options that take a number: their range and where it goes.
struct NumberOption {
  // Both bounds are allowed values, and both appear in the error message.
  unsigned long long lowest;
  unsigned long long highest;
  // A plain function pointer: the lambdas in the table convert to it only because they capture
  // nothing. It is called with a number already checked against the bounds.
  void (*store)(ServerConfig&, unsigned long long);
};

// Looks an option up by its full name, dashes included. An empty result means only that the option
// is not in this table; the caller then tries its remaining branches.
std::optional<NumberOption> NumberOptionNamed(const std::string& option) {
  using Ms = std::chrono::milliseconds;
  // Built on the first call and kept for later ones. The casts in the lambdas are unchecked, so
  // each upper bound must fit the field it is stored in. Units are converted here too: the
  // connection timeouts come in seconds and are multiplied by 1000, so 10 becomes 10000 ms, while
  // --reminder-poll-ms is taken as it is. The report floor comes in units of 2^20 bytes, so 64
  // becomes 67108864.
  static const std::unordered_map<std::string, NumberOption> options = {
      {"--io-threads", {1, 256, [](ServerConfig& c, unsigned long long n) { c.limits.ioThreads = unsigned(n); }}},
      {"--max-connections", {16, 1000000, [](ServerConfig& c, unsigned long long n) { c.limits.maxConnections = n; }}},
      {"--header-timeout",
       {1, 3600, [](ServerConfig& c, unsigned long long n) { c.limits.headerTimeout = Ms(n * 1000); }}},
      {"--body-timeout", {1, 3600, [](ServerConfig& c, unsigned long long n) { c.limits.bodyTimeout = Ms(n * 1000); }}},
      {"--idle-timeout", {1, 3600, [](ServerConfig& c, unsigned long long n) { c.limits.idleTimeout = Ms(n * 1000); }}},
      {"--hash-threads", {1, 256, [](ServerConfig& c, unsigned long long n) { c.hashThreads = unsigned(n); }}},
      {"--hash-queue", {0, 100000, [](ServerConfig& c, unsigned long long n) { c.maxQueuedHashes = n; }}},
      {"--login-free-failures",
       {0, 1000000, [](ServerConfig& c, unsigned long long n) { c.throttle.loginFreeFailures = int(n); }}},
      {"--address-free-failures",
       {0, 1000000, [](ServerConfig& c, unsigned long long n) { c.throttle.addressFreeFailures = int(n); }}},
      {"--login-checks-at-once",
       {1, 1000, [](ServerConfig& c, unsigned long long n) { c.throttle.loginChecksAtOnce = int(n); }}},
      {"--address-checks-at-once",
       {1, 1000, [](ServerConfig& c, unsigned long long n) { c.throttle.addressChecksAtOnce = int(n); }}},
      {"--registrations-per-hour",
       {0, 1000000, [](ServerConfig& c, unsigned long long n) { c.registrationsPerHour = unsigned(n); }}},
      {"--reports-per-hour",
       {0, 1000000, [](ServerConfig& c, unsigned long long n) { c.reportsPerHour = unsigned(n); }}},
      {"--reports-share",
       {1, 100, [](ServerConfig& c, unsigned long long n) { c.reportRoom.sharePercent = unsigned(n); }}},
      {"--reports-floor-mb",
       {0, 1000000, [](ServerConfig& c, unsigned long long n) { c.reportRoom.floorBytes = std::int64_t(n) << 20; }}},
      {"--postgres-connections",
       {1, 1000, [](ServerConfig& c, unsigned long long n) { c.postgresConnections = unsigned(n); }}},
      {"--reminder-poll-ms",
       {10, 3600000, [](ServerConfig& c, unsigned long long n) { c.reminders.pollEvery = Ms(n); }}},
      {"--reminder-first-retry",
       {1, 86400, [](ServerConfig& c, unsigned long long n) { c.reminders.firstRetry = std::chrono::seconds(n); }}},
      {"--reminder-longest-retry",
       {1, 7 * 86400,
        [](ServerConfig& c, unsigned long long n) { c.reminders.longestRetry = std::chrono::seconds(n); }}},
      {"--reminder-attempts", {1, 1000, [](ServerConfig& c, unsigned long long n) { c.reminders.attempts = int(n); }}},
      {"--reminder-batch", {1, 10000, [](ServerConfig& c, unsigned long long n) { c.reminders.batch = int(n); }}},
  };
  auto found = options.find(option);
  if (found == options.end()) return std::nullopt;
  return found->second;
}

}  // namespace

// Failure is reported through `error`, not by an exception of its own; the config may then hold
// the options read before the bad one, so `error` has to be looked at first. When a single-valued
// option is repeated, the last one wins.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  auto& config = line.config;
  // Remembers that --db was present, whatever its value, so that the default path is worked out
  // only when the option is absent.
  bool dbGiven = false;
  // Records the message and returns a copy of the whole result, so that a branch can leave the
  // parser with one `return fail(...)`.
  auto fail = [&](std::string message) {
    line.error = std::move(message);
    return line;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Tells whether `count` more arguments follow the current one. With three arguments and i at
    // 1, one value is there (2 < 3); with i at 2 it is not (3 < 3 fails).
    auto value = [&](std::size_t count = 1) -> bool { return i + count < arguments.size(); };
    // Moves i onto the value, so the loop's own ++i then lands on the next option. It does no
    // bounds check, so value() must have succeeded first. The next argument is taken whatever it
    // looks like, even with a leading dash, which lets a negative chat id through. `option` still
    // refers to the option's own name afterwards, as the error messages need.
    auto take = [&] { return arguments[++i]; };
    // Collects a command with its `count` arguments, or takes none of them if too few are left.
    // The arguments are kept as text and not checked here. Only one command is held: a later one
    // replaces an earlier one.
    auto admin = [&](AdminCommand::Kind kind, std::size_t count) -> bool {
      if (!value(count)) return false;
      AdminCommand command{kind, {}};
      for (std::size_t k = 0; k < count; ++k) command.arguments.push_back(take());
      line.admin = std::move(command);
      return true;
    };
    // Help and version only set a flag; the walk goes on, so a bad option after them still
    // produces an error.
    if (option == "--help" || option == "-h") {
      line.help = true;
    } else if (option == "--version") {
      line.version = true;
    } else if (option == "--listen") {
      // The order matters: || stops at a missing value before take() would read past the end. One
      // message serves both the missing and the malformed address.
      if (!value() || !ParseListen(take(), config)) return fail("--listen needs HOST:PORT");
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
      // Handled outside the table by ParseCount, which writes straight into the config and only on
      // success.
      if (!value() || !ParseCount(take(), config.threads)) return fail("--threads needs a number from 1 to 4096");
    } else if (option == "--telegram-token-file") {
      if (!value()) return fail("--telegram-token-file needs a file");
      config.telegramTokenFile = take();
    } else if (option == "--telegram-api") {
      if (!value()) return fail("--telegram-api needs a URL");
      // The test both looks the option up and keeps the entry for this branch, so the table is
      // consulted once per option that gets this far.
      config.telegramApiUrl = take();
    } else if (auto limit = NumberOptionNamed(option)) {
      unsigned long long number = 0;
      // The range check comes before the store, so the unchecked casts in the table see only
      // numbers within bounds. "--hash-threads 0" ends here with "--hash-threads needs a number
      // from 1 to 256".
      if (!value() || !ParseNumber(take(), number, limit->lowest, limit->highest)) {
        return fail(option + " needs a number from " + std::to_string(limit->lowest) + " to " +
                    std::to_string(limit->highest));
      }
      limit->store(config, number);
    } else if (option == "--trusted-proxy") {
      if (!value()) return fail("--trusted-proxy needs an address or a range such as 10.0.0.0/8");
      const std::string proxies = take();
      // One option may name several, separated by commas.
      for (std::size_t start = 0; start <= proxies.size();) {
        const auto comma = std::min(proxies.find(',', start), proxies.size());
        const std::string one = proxies.substr(start, comma - start);
        // Each piece is added to what earlier ones gave, so repeating the option extends the list
        // instead of replacing it. The first piece refused ends the parsing.
        if (!config.trustedProxies.Add(one)) {
          return fail("--trusted-proxy: \"" + one + "\" is not an address or a range such as 10.0.0.0/8");
        }
        // After the last piece this is one past the length, which ends the loop. Because the loop
        // also runs at start == size, an empty value or a trailing comma hands Add() an empty
        // piece.
        start = comma + 1;
      }
    } else if (option == "--metrics-from-anywhere") {
      config.metricsFromAnywhere = true;
    } else if (option == "--quiet") {
      config.quiet = true;
    } else if (option == "--fast-hash-for-tests") {
      config.fastHashForTests = true;
    } else if (option == "--link-telegram") {
      // The number given to admin() must match the words named in the message, since whoever runs
      // the command finds its arguments by position.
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
      // Bare words end up here as well: an argument is accepted only as an option or as the value
      // of one.
      return fail("unknown option " + option);
    }
  }
  // Has to wait until the loop is over, because --db may be the last option.
  if (!dbGiven) config.databasePath = DefaultDatabasePath();
  // Comparing the two empty() results is true when exactly one of the files was given. Both or
  // neither pass.
  if (config.certFile.empty() != config.keyFile.empty()) return fail("HTTPS needs both --cert and --key");
  // After the check above, an empty certificate means no key either, so this is the plain http
  // case. Judging it only now lets --cert come after --listen.
  if (config.certFile.empty() && !IsLoopbackHost(config.host)) {
    return fail(
        "plain http is only served on loopback addresses (127.0.0.0/8, ::1, localhost); give --cert "
        "and --key to listen on " +
        config.host);
  }
  return line;
}

}  // namespace qserver
