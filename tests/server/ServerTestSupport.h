#pragma once

#include <gtest/gtest.h>
// A real quillow-server on a loopback port, in this process, with a database in a
// temporary folder, and a client that talks real HTTP to it.

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/src/Connection.h"
#include "server/src/FormFields.h"
#include "server/src/GameServer.h"

namespace qserver::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Where a test server keeps its data: a file in `dir`, or, when the tests run against
// PostgreSQL (QUILLOW_TEST_POSTGRES_URL_FILE names a file holding the cluster's URL), a
// fresh schema of its own there.
std::string TestDatabase(const TempDir& dir, const std::string& name = "server.db");
// The cluster's URL, or "" when the tests run on SQLite.
std::string TestPostgresUrl();

// A connection of a test's own to a running server's database, beside the server's own
// (SQLite: not the file's owner, foreign keys on, waiting for the server's writes).
std::unique_ptr<Connection> ConnectBeside(const std::string& location);

// What every test server starts with: fast hashing, a lenient throttle, port 0.
ServerConfig TestConfig(const std::string& databasePath);

// "a=1&b=2" with every name and value percent-encoded, as the game sends them.
std::string EncodeFields(const Fields& fields);

class TestServer {
 public:
  explicit TestServer(ServerConfig config);
  // A server on a fresh database of its own.
  TestServer();
  ~TestServer();

  httplib::Result Post(const std::string& path, const Fields& fields);
  httplib::Result Get(const std::string& path, const Fields& query = {});
  // Plain GET of a target as given.
  httplib::Result GetRaw(const std::string& target);

  // POST that must answer 200; the body.
  std::string PostText(const std::string& path, const Fields& fields);
  std::string GetText(const std::string& path, const Fields& query = {});

  // Registers `login` (empty password: the server chooses) and answers the password.
  std::string RegisterAccount(const std::string& login, const std::string& password = "");
  nlohmann::json Info(const std::string& login, const std::string& password);

  std::vector<std::string> LogLines() const;
  // The log once it holds `count` lines: each is written just after its answer went out.
  std::vector<std::string> LogLinesOnceThere(std::size_t count) const;
  void ClearLog();

  int Port() const { return server_->Port(); }
  const std::string& DatabasePath() const { return databasePath_; }
  httplib::Client& Client() { return *client_; }

 private:
  void Start(ServerConfig config);

  std::unique_ptr<TempDir> ownDir_;
  std::string databasePath_;
  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

// A login no other test uses.
std::string UniqueLogin(const std::string& stem);

// One server, started once, for every test of a suite.
class SharedServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new TestServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  TestServer& Server() { return *server_; }

  static inline TestServer* server_ = nullptr;
};

}  // namespace qserver::test
