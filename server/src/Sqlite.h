#pragma once
// The SQLite side of Connection: one database file, statements kept prepared.

#include <memory>
#include <string>
#include <unordered_map>

#include "server/src/Connection.h"

struct sqlite3;

namespace qserver {

class SqliteError : public DatabaseError {
 public:
  SqliteError(int code, const std::string& message);
  int Code() const { return code_; }
  // Another connection held the lock (and SQLite would not or could not wait for it).
  bool IsBusy() const;

 private:
  int code_;
};

class SqliteConnection : public Connection {
 public:
  // Opens (and creates when allowed) the database file.
  SqliteConnection(const std::string& path, bool create);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection() override;

  Dialect GetDialect() const override { return Dialect::Sqlite; }
  void Script(std::string_view sql) override;
  int Changes() const override;
  bool HasTable(std::string_view name) override;
  sqlite3* Handle() const { return db_; }

 protected:
  PreparedStatement& Prepared(const std::string& sql) override;

 private:
  class SqliteStatement;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

}  // namespace qserver
