#pragma once
// The server's database: a SQLite file that one server owns, or a PostgreSQL server that
// several servers share. Reads run on pooled connections outside any transaction; each
// write runs in a transaction of its own and is on disk before Write() returns.

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "server/src/Connection.h"

namespace qserver {

class Database {
 public:
  // Connections one server keeps to PostgreSQL at most by default: enough for its
  // request threads to rarely wait, few enough that four servers fit in PostgreSQL's
  // default of 100.
  static constexpr unsigned kDefaultPostgresConnections = 24;

  // "postgresql://..." (or "postgres://...") names a PostgreSQL database, anything else a
  // SQLite file. Either is created or brought up to date with the schema. A PostgreSQL
  // database is reached through at most `postgresConnections` connections.
  static std::unique_ptr<Database> Open(const std::string& location,
                                        unsigned postgresConnections = kDefaultPostgresConnections);
  static bool IsPostgresUrl(const std::string& location);
  // The location without the password a URL may carry, for logs and messages.
  static std::string Shown(const std::string& location);

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  virtual ~Database() = default;

  // Runs `work` on a pooled connection, outside any transaction.
  virtual void Read(const std::function<void(Connection&)>& work) = 0;
  // Runs `work` inside a write transaction and returns once it is on disk. An exception
  // from `work` undoes `work` alone and is rethrown here.
  virtual void Write(const std::function<void(Connection&)>& work) = 0;
  // The same for `work` that is one statement, which is a transaction by itself: where
  // the database is a network away (PostgreSQL) it is sent alone, without the round
  // trips of BEGIN and COMMIT around it.
  virtual void WriteStatement(const std::function<void(Connection&)>& work) { Write(work); }

  // The same as Write() without waiting for it where the database queues its writes:
  // `written` is called once, with no error when `work` is on disk, or with the error
  // that undid it, on whichever thread finished it. Elsewhere it is Write() and then
  // `written` on the caller's thread.
  using Written = std::function<void(std::exception_ptr error)>;
  virtual void WriteThen(std::function<void(Connection&)> work, Written written) {
    std::exception_ptr error;
    try {
      Write(work);
    } catch (...) {
      error = std::current_exception();
    }
    written(error);
  }
  // WriteThen() returns at once, so a connection's thread may call it (SQLite).
  virtual bool WritesQueue() const { return false; }

  // Reads come from a file on this machine and never wait for a writer or a network,
  // so a read may run right on a connection's thread (SQLite; not PostgreSQL).
  virtual bool ReadsNeverWait() const { return false; }

  virtual Dialect GetDialect() const = 0;
  // Other servers may change the data at any moment, so nothing read from it may be
  // trusted from memory later.
  bool Shared() const { return GetDialect() == Dialect::Postgres; }
};

}  // namespace qserver
