/*
 * Sets up what the server tests run on: a temporary folder, a database location, a lenient
 * configuration and a TestServer that runs GameServer in this process. TestDatabase chooses
 * between an SQLite file and a new PostgreSQL schema, and the rest of the code passes that
 * location along as a plain string. Requests go through one HTTP client, and the Text helpers
 * report failures to gtest so that tests can compare bodies directly. Server threads and tests
 * share the log lines under one mutex.
 */
#include "server/ServerTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "server/src/Database.h"
#include "server/src/Postgres.h"
#include "server/src/Sqlite.h"

namespace qserver::test {

TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() / ("quillow-server-test-" + std::to_string(random()));
    // Returns false when the folder already exists, so only a folder created by this very call is
    // taken, and later deleted.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form does not throw on a failed removal, which matters inside a destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TestPostgresUrl() {
  // Read once per process. An unset or empty variable means SQLite, but a named file without a URL
  // throws, so that a wrong setup does not quietly test the other database.
  static const std::string url = [] {
    const char* file = std::getenv("QUILLOW_TEST_POSTGRES_URL_FILE");
    if (!file || !*file) return std::string();
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line.empty()) throw std::runtime_error(std::string("no cluster URL in ") + file);
    return line;
  }();
  return url;
}

std::string TestDatabase(const TempDir& dir, const std::string& name) {
  const std::string base = TestPostgresUrl();
  if (base.empty()) return dir.File(name);
  static std::atomic<int> next{0};
  // The process id keeps test programs running side by side apart, the counter the databases
  // within one.
  const std::string schema = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++next);
  PostgresConnection(base).Script("CREATE SCHEMA " + schema);
  // "%3D" is an encoded "=", so the option reads -csearch_path=test_4711_1 and unqualified table
  // names resolve in that schema. The result always contains a "?", so a caller can append further
  // parameters with "&".
  return base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

ServerConfig TestConfig(const std::string& databasePath) {
  ServerConfig config;
  // The system picks a free port; Port() tells which one.
  config.port = 0;
  config.databasePath = databasePath;
  config.fastHashForTests = true;
  config.threads = 32;
  // Tests that refuse wrong passwords should not wait on each other; the throttle's
  // own tests set it up as they need it.
  config.throttle.loginFreeFailures = 50;
  config.throttle.addressFreeFailures = 1000;
  // Suites register and report far more from one address than a player would.
  config.registrationsPerHour = 0;
  config.reportsPerHour = 0;
  config.limits.idleTimeout = std::chrono::seconds(2);
  config.limits.ioThreads = 2;
  config.hashThreads = 2;
  return config;
}

std::string EncodeFields(const Fields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += PercentEncode(name) + "=" + PercentEncode(value);
  }
  return body;
}

TestServer::TestServer(ServerConfig config) { Start(std::move(config)); }

// The folder is made in the initialiser list because TestDatabase needs it before Start runs.
TestServer::TestServer() : ownDir_(std::make_unique<TempDir>()) { Start(TestConfig(TestDatabase(*ownDir_))); }

void TestServer::Start(ServerConfig config) {
  // Copied first, as config is moved into the server below.
  databasePath_ = config.databasePath;
  // The sink keeps a pointer to this object and locks because the server's threads may call it
  // while a test reads the log.
  config.logSink = [this](std::string_view line) {
    std::lock_guard lock(logMutex_);
    log_.emplace_back(line);
  };
  server_ = std::make_unique<GameServer>(std::move(config));
  server_->Start();
  // Built after Start, since the port is not known earlier.
  client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
  client_->set_url_encode(false);  // targets are encoded here, as the game does
  client_->set_read_timeout(10, 0);
}

TestServer::~TestServer() {
  client_.reset();
  // Destroyed here, while the log, its mutex and the temporary folder still exist: the sink may
  // write until the server is gone, and its database file lies in that folder.
  server_.reset();
}

httplib::Result TestServer::Post(const std::string& path, const Fields& fields) {
  return client_->Post(path.c_str(), EncodeFields(fields), "application/x-www-form-urlencoded");
}

httplib::Result TestServer::Get(const std::string& path, const Fields& query) {
  return GetRaw(query.empty() ? path : path + "?" + EncodeFields(query));
}

httplib::Result TestServer::GetRaw(const std::string& target) { return client_->Get(target.c_str()); }

std::string TestServer::PostText(const std::string& path, const Fields& fields) {
  auto result = Post(path, fields);
  // No HTTP answer at all: the test is marked failed and goes on with an empty body. A status
  // other than 200 also fails it, but still returns the body.
  if (!result) {
    ADD_FAILURE() << "POST " << path << " failed: " << httplib::to_string(result.error());
    return {};
  }
  EXPECT_EQ(result->status, 200) << path << ": " << result->body;
  return result->body;
}

std::string TestServer::GetText(const std::string& path, const Fields& query) {
  auto result = Get(path, query);
  if (!result) {
    ADD_FAILURE() << "GET " << path << " failed: " << httplib::to_string(result.error());
    return {};
  }
  EXPECT_EQ(result->status, 200) << path << ": " << result->body;
  return result->body;
}

std::string TestServer::RegisterAccount(const std::string& login, const std::string& password) {
  return PostText("/sync/reg.php?p=1", {{"log", login}, {"pass", password}});
}

nlohmann::json TestServer::Info(const std::string& login, const std::string& password) {
  const std::string body = PostText("/sync/getInfo.php", {{"log", login}, {"pass", password}});
  // Parsing without exceptions turns a body such as "logerror" into a discarded value, so the
  // check below fails and prints the body.
  auto parsed = nlohmann::json::parse(body, nullptr, false);
  EXPECT_TRUE(parsed.is_object()) << body;
  return parsed;
}

std::vector<std::string> TestServer::LogLines() const {
  std::lock_guard lock(logMutex_);
  return log_;
}

std::vector<std::string> TestServer::LogLinesOnceThere(std::size_t count) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // LogLines locks only while copying, so the server can write between polls. After two seconds
  // whatever is there is returned, leaving the caller's own check to fail instead of hanging.
  while (LogLines().size() < count && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return LogLines();
}

void TestServer::ClearLog() {
  std::lock_guard lock(logMutex_);
  log_.clear();
}

std::string UniqueLogin(const std::string& stem) {
  static std::atomic<int> next{0};
  return stem + std::to_string(++next);
}

std::unique_ptr<Connection> ConnectBeside(const std::string& location) {
  if (Database::IsPostgresUrl(location)) return std::make_unique<PostgresConnection>(location);
  auto db = std::make_unique<SqliteConnection>(location, false);
  // SQLite keeps both settings per connection, so those of the server's connections do not apply
  // here. The timeout is in milliseconds.
  db->Script("PRAGMA foreign_keys = ON; PRAGMA busy_timeout = 10000;");
  return db;
}

}  // namespace qserver::test
