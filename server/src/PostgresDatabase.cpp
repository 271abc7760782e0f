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
  MigrateSchema(*first);
  ++open_;
  Release(std::move(first));
}

PostgresDatabase::~PostgresDatabase() = default;

// Woken only when it was given a connection, or a place to open one (`given` empty)
// after a broken connection was dropped.
struct PostgresDatabase::Waiter {
  std::condition_variable woken;
  bool served = false;
  std::unique_ptr<PostgresConnection> given;
};

std::unique_ptr<PostgresConnection> PostgresDatabase::Acquire() {
  {
    std::unique_lock lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    if (open_ < maxConnections_) {
      ++open_;
    } else {
      // Handed over directly: a woken thread never finds the connection taken by another
      // one and goes back to sleep, and no crowd of threads wakes for one connection.
      Waiter waiter;
      waiting_.push_back(&waiter);
      waiter.woken.wait(lock, [&] { return waiter.served; });
      if (waiter.given) return std::move(waiter.given);
    }
  }
  return Connect();
}

// Opens a connection in a place already counted in `open_`.
std::unique_ptr<PostgresConnection> PostgresDatabase::Connect() {
  try {
    return std::make_unique<PostgresConnection>(url_);
  } catch (...) {
    Release(nullptr);
    throw;
  }
}

// `connection` may be empty or broken: its place is then free for a new one.
void PostgresDatabase::Release(std::unique_ptr<PostgresConnection> connection) {
  std::unique_ptr<PostgresConnection> broken;
  if (connection && !connection->Usable()) broken = std::move(connection);
  std::lock_guard lock(mutex_);
  if (!waiting_.empty()) {
    Waiter* next = waiting_.front();
    waiting_.pop_front();
    next->given = std::move(connection);
    next->served = true;
    next->woken.notify_one();  // under the lock: the waiter cannot be gone yet
  } else if (connection) {
    idle_.push_back(std::move(connection));
  } else {
    --open_;
  }
}

void PostgresDatabase::Read(const std::function<void(Connection&)>& work) {
  auto connection = Acquire();
  try {
    work(*connection);
  } catch (...) {
    Release(std::move(connection));
    throw;
  }
  Release(std::move(connection));
}

void PostgresDatabase::Write(const std::function<void(Connection&)>& work) { WriteWith(work, true); }

void PostgresDatabase::WriteStatement(const std::function<void(Connection&)>& work) { WriteWith(work, false); }

void PostgresDatabase::WriteWith(const std::function<void(Connection&)>& work, bool ownTransaction) {
  for (int attempt = 1;; ++attempt) {
    auto connection = Acquire();
    try {
      if (ownTransaction) {
        Transaction transaction(*connection, true);
        work(*connection);
        transaction.Commit();
      } else {
        work(*connection);  // one statement: committed as it ends
      }
      Release(std::move(connection));
      return;
    } catch (const PostgresError& error) {
      Release(std::move(connection));
      if (!error.IsTransient() || attempt == kAttempts) throw;
    } catch (...) {
      Release(std::move(connection));
      throw;
    }
  }
}

}  // namespace qserver
