#include "server/src/PostgresDatabase.h"

#include "server/src/Postgres.h"
#include "server/src/Schema.h"

namespace qserver {

namespace {

// A deadlock between two writes is broken by PostgreSQL failing one of them; it is
// simply tried again.
constexpr int kAttempts = 4;

}  // namespace

PostgresDatabase::PostgresDatabase(std::string url, unsigned maxConnections)
    : url_(std::move(url)), maxConnections_(std::max(1u, maxConnections)) {
  auto first = std::make_unique<PostgresConnection>(url_);
  migrateSchema(*first);
  ++open_;
  release(std::move(first));
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<PostgresConnection> PostgresDatabase::acquire() {
  {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    ++open_;
  }
  try {
    return std::make_unique<PostgresConnection>(url_);
  } catch (...) {
    std::lock_guard lock(mutex_);
    --open_;
    freed_.notify_one();
    throw;
  }
}

void PostgresDatabase::release(std::unique_ptr<PostgresConnection> connection) {
  std::lock_guard lock(mutex_);
  if (connection->usable()) {
    idle_.push_back(std::move(connection));
  } else {
    connection.reset();
    --open_;
  }
  freed_.notify_one();
}

void PostgresDatabase::read(const std::function<void(Connection&)>& work) {
  auto connection = acquire();
  try {
    work(*connection);
  } catch (...) {
    release(std::move(connection));
    throw;
  }
  release(std::move(connection));
}

void PostgresDatabase::write(const std::function<void(Connection&)>& work) { writeWith(work, true); }

void PostgresDatabase::writeStatement(const std::function<void(Connection&)>& work) { writeWith(work, false); }

void PostgresDatabase::writeWith(const std::function<void(Connection&)>& work, bool ownTransaction) {
  for (int attempt = 1;; ++attempt) {
    auto connection = acquire();
    try {
      if (ownTransaction) {
        Transaction transaction(*connection, true);
        work(*connection);
        transaction.commit();
      } else {
        work(*connection);  // one statement: committed as it ends
      }
      release(std::move(connection));
      return;
    } catch (const PostgresError& error) {
      release(std::move(connection));
      if (!error.isTransient() || attempt == kAttempts) throw;
    } catch (...) {
      release(std::move(connection));
      throw;
    }
  }
}

}  // namespace qserver
