#pragma once
// A PostgreSQL database shared by any number of servers. Every read and every write
// takes a connection from a bounded pool; a write is one transaction of its own, and
// PostgreSQL's row locks keep concurrent writes to one account in order, whichever
// server they come from.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "server/src/Database.h"

namespace qserver {

class PostgresConnection;

class PostgresDatabase : public Database {
 public:
  // Connects, and creates or brings the schema up to date.
  PostgresDatabase(std::string url, unsigned maxConnections);
  ~PostgresDatabase() override;

  void Read(const std::function<void(Connection&)>& work) override;
  void Write(const std::function<void(Connection&)>& work) override;
  void WriteStatement(const std::function<void(Connection&)>& work) override;
  Dialect GetDialect() const override { return Dialect::Postgres; }

 private:
  void WriteWith(const std::function<void(Connection&)>& work, bool ownTransaction);
  // A thread waiting for a connection: the next one released is handed to it alone.
  struct Waiter;
  std::unique_ptr<PostgresConnection> Acquire();
  std::unique_ptr<PostgresConnection> Connect();
  void Release(std::unique_ptr<PostgresConnection> connection);

  std::string url_;
  unsigned maxConnections_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<PostgresConnection>> idle_;
  std::deque<Waiter*> waiting_;  // oldest first
  unsigned open_ = 0;
};

}  // namespace qserver
