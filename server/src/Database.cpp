#include "server/src/Database.h"

#include "server/src/PostgresDatabase.h"
#include "server/src/SqliteDatabase.h"

namespace qserver {

bool Database::IsPostgresUrl(const std::string& location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::unique_ptr<Database> Database::Open(const std::string& location, unsigned postgresConnections) {
  if (IsPostgresUrl(location)) return std::make_unique<PostgresDatabase>(location, postgresConnections);
  return std::make_unique<SqliteDatabase>(location);
}

std::string Database::Shown(const std::string& location) {
  if (!IsPostgresUrl(location)) return location;
  // postgresql://user:password@host/... -> postgresql://user:***@host/...
  const auto start = location.find("://") + 3;
  const auto at = location.find('@', start);
  const auto slash = location.find('/', start);
  std::string shownUrl = location;
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
    const auto colon = location.find(':', start);
    if (colon != std::string::npos && colon < at)
      shownUrl = location.substr(0, colon + 1) + "***" + location.substr(at);
  }
  // A password may also come as a parameter.
  const auto parameter = shownUrl.find("password=");
  if (parameter != std::string::npos) {
    const auto end = shownUrl.find('&', parameter);
    shownUrl = shownUrl.substr(0, parameter + 9) + "***" + (end == std::string::npos ? "" : shownUrl.substr(end));
  }
  return shownUrl;
}

}  // namespace qserver
