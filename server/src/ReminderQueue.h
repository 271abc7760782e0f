#pragma once
// The reminders that are due, as the sender takes them: for accounts with a linked chat
// and sending switched on, not waiting for a later try. On PostgreSQL each one is taken
// with a row lock that other servers skip, so every reminder goes out from one server
// only; a SQLite file has one server, which sends on its own.

#include <cstdint>
#include <functional>
#include <string>

namespace qserver {

class Database;

struct DueReminder {
  std::int64_t id = 0;
  std::string chatId;
  std::string text;
  int attempts = 0;  // failed tries so far
};

struct SendOutcome {
  enum class Kind { Sent, TryAgain, GiveUp };
  Kind kind = Kind::Sent;
  std::int64_t nextTryAt = 0;  // TryAgain: not before this time (seconds since the epoch)
};

class ReminderQueue {
 public:
  explicit ReminderQueue(Database& database);

  // Takes up to `limit` reminders due at `now`, hands each to `send` and settles it as
  // `send` says: a sent or given-up reminder is removed, another waits for its next try.
  // Answers how many were handed over.
  int SendDue(std::int64_t now, int limit, const std::function<SendOutcome(const DueReminder&)>& send);

 private:
  Database& database_;
};

}  // namespace qserver
