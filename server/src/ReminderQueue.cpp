#include "server/src/ReminderQueue.h"

#include <vector>

#include "server/src/Connection.h"
#include "server/src/Database.h"

namespace qserver {

namespace {

constexpr const char* kDue =
    "SELECT r.id, a.telegram_id, r.text, r.attempts FROM reminders r JOIN accounts a ON a.id = r.account_id "
    "WHERE r.due_at <= ?1 AND r.next_try_at <= ?1 AND a.push_enabled = 1 AND a.telegram_id <> '' "
    "ORDER BY r.due_at, r.id LIMIT ?2";

std::vector<DueReminder> Due(Connection& db, const std::string& sql, std::int64_t now, int limit) {
  std::vector<DueReminder> found;
  auto query = db.Prepare(sql);
  query.Bind(1, now).Bind(2, std::int64_t{limit});
  while (query.Step()) {
    found.push_back({query.Integer(0), query.Text(1), query.Text(2), static_cast<int>(query.Integer(3))});
  }
  return found;
}

void Settle(Connection& db, const DueReminder& reminder, const SendOutcome& outcome) {
  if (outcome.kind == SendOutcome::Kind::TryAgain) {
    db.Prepare("UPDATE reminders SET attempts = attempts + 1, next_try_at = ?2 WHERE id = ?1")
        .Bind(1, reminder.id)
        .Bind(2, outcome.nextTryAt)
        .Run();
  } else {
    db.Prepare("DELETE FROM reminders WHERE id = ?1").Bind(1, reminder.id).Run();
  }
}

}  // namespace

ReminderQueue::ReminderQueue(Database& database) : database_(database) {}

int ReminderQueue::SendDue(std::int64_t now, int limit, const std::function<SendOutcome(const DueReminder&)>& send) {
  int handed = 0;
  if (database_.GetDialect() == Dialect::Postgres) {
    // The rows stay locked while they are sent; another server's sender skips them and
    // finds them gone (or waiting for a later try) once this transaction is over.
    database_.Write([&](Connection& db) {
      handed = 0;
      for (const DueReminder& reminder : Due(db, std::string(kDue) + " FOR UPDATE OF r SKIP LOCKED", now, limit)) {
        Settle(db, reminder, send(reminder));
        ++handed;
      }
    });
    return handed;
  }
  // SQLite: this server is the file's only sender. The rows are not held while the
  // messages go out, so uploads never wait for Telegram.
  std::vector<DueReminder> found;
  database_.Read([&](Connection& db) { found = Due(db, kDue, now, limit); });
  for (const DueReminder& reminder : found) {
    const SendOutcome outcome = send(reminder);
    database_.Write([&](Connection& db) { Settle(db, reminder, outcome); });
    ++handed;
  }
  return handed;
}

}  // namespace qserver
