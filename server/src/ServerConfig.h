#pragma once
// Everything a running server is set up with; filled from the command line by main().

#include <string>

#include "server/src/Database.h"
#include "server/src/HttpServer.h"
#include "server/src/LoginThrottle.h"
#include "server/src/ReminderSender.h"
#include "server/src/ReportEndpoints.h"
#include "server/src/RequestLog.h"
#include "server/src/TrustedProxies.h"

namespace qserver {

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port (tests)
  std::string databasePath;
  unsigned postgresConnections = Database::kDefaultPostgresConnections;  // at most, to a PostgreSQL database
  std::string certFile;                                                  // both set: HTTPS
  std::string keyFile;
  std::string defaultCity = "Moscow";
  std::string weathersFile;    // empty: the shipped data/content/weathers.json
  std::string supportersFile;  // empty: nobody listed
  std::string cityTranslationsFile = "/usr/share/locale/ru/LC_MESSAGES/geonames.mo";
  unsigned threads = 128;                // workers for requests that use the database
  std::size_t maxQueuedRequests = 4096;  // waiting for a worker; past it, 503
  unsigned hashThreads = 0;              // 0: half the cores
  std::size_t maxQueuedHashes = 64;      // passwords waiting for a hashing thread; past it, 429
  bool fastHashForTests = false;
  ThrottleSettings throttle;
  unsigned registrationsPerHour = 20;  // per client address; 0: no limit
  unsigned reportsPerHour = 30;        // per client address; 0: no limit
  ReportRoom reportRoom;
  bool metricsFromAnywhere = false;  // else /metrics answers loopback clients only
  // Reverse proxies whose X-Forwarded-For / X-Real-IP name the client; none: every
  // client is the socket's address.
  TrustedProxies trustedProxies;
  ConnectionLimits limits;
  // Telegram reminders are sent only with a bot token: read from the file when one is
  // given, else the one main() took from QUILLOW_TELEGRAM_TOKEN.
  std::string telegramTokenFile;
  std::string telegramToken;
  std::string telegramApiUrl = "https://api.telegram.org";
  ReminderSettings reminders;
  RequestLog::Sink logSink;  // empty: standard output
  bool quiet = false;        // no line per request
};

// The weather table shipped with the game.
std::string DefaultWeathersFile();
// $XDG_DATA_HOME/quillow-server/server.db, or under ~/.local/share.
std::string DefaultDatabasePath();
// 127.0.0.0/8, ::1 and "localhost": the only places plain http is allowed.
bool IsLoopbackHost(const std::string& host);

}  // namespace qserver
