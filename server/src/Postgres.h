#pragma once
// The PostgreSQL side of Connection (libpq). The stores' "?1" parameters become "$1",
// every statement is prepared on the server once per connection, and values travel
// as bound parameters, never inside the SQL text.

#include <memory>
#include <string>
#include <unordered_map>

#include "server/src/Connection.h"

struct pg_conn;

namespace qserver {

class PostgresError : public DatabaseError {
 public:
  PostgresError(const std::string& message, std::string sqlState);
  const std::string& SqlState() const { return sqlState_; }
  // A deadlock or serialization failure: the transaction may simply be tried again.
  bool IsTransient() const;

 private:
  std::string sqlState_;
};

class PostgresConnection : public Connection {
 public:
  // `url` is a libpq connection URI ("postgresql://user@host:port/database?...").
  explicit PostgresConnection(const std::string& url);
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;
  ~PostgresConnection() override;

  Dialect GetDialect() const override { return Dialect::Postgres; }
  void Script(std::string_view sql) override;
  int Changes() const override { return changes_; }
  bool HasTable(std::string_view name) override;
  // False once the server went away; such a connection is not pooled again.
  bool Usable() const;

  // "?1" -> "$1", leaving quoted text alone; also answers the highest parameter number.
  static std::string Placeholders(std::string_view sql, int& parameters);

 protected:
  PreparedStatement& Prepared(const std::string& sql) override;

 private:
  class PostgresStatement;
  friend class PostgresStatement;
  pg_conn* conn_ = nullptr;
  int changes_ = 0;
  std::unordered_map<std::string, std::unique_ptr<PostgresStatement>> statements_;
};

}  // namespace qserver
