#include "server/src/AccountStore.h"

#include <stdexcept>

#include "server/src/Connection.h"
#include "server/src/Database.h"

namespace qserver {

namespace {

// The counter stays a text of 1 to 9 digits, the longest the game accepts.
constexpr const char* kMoveCounter =
    "UPDATE accounts SET sync_count = CASE WHEN sync_count IS NULL OR sync_count >= 999999999 "
    "THEN 1 ELSE sync_count + 1 END, uploaded_at = ?2 WHERE id = ?1";
const std::string kNextCounter = std::string(kMoveCounter) + " RETURNING sync_count";

std::int64_t nextCounter(Connection& db, std::int64_t id, std::int64_t now) {
  if (db.dialect() == Dialect::Sqlite) {
    // Moved and then read back in the same transaction: SQLite keeps a RETURNING
    // statement's rows in a journal of their own, which inside the writer's savepoint
    // costs an upload several times the update itself.
    db.prepare(kMoveCounter).bind(1, id).bind(2, now).run();
    auto counter = db.prepare("SELECT sync_count FROM accounts WHERE id = ?1");
    counter.bind(1, id);
    if (!counter.step()) throw std::runtime_error("account vanished during an update");
    return counter.integer(0);
  }
  auto update = db.prepare(kNextCounter);
  update.bind(1, id).bind(2, now);
  if (!update.step()) throw std::runtime_error("account vanished during an update");
  std::int64_t counter = update.integer(0);
  update.run();
  return counter;
}

// SQLite: the saves, then the counter, in the caller's transaction.
std::int64_t storeSavesIn(Connection& db, std::int64_t id, std::string_view s1, std::string_view s2,
                          std::optional<std::string_view> s3, std::int64_t now) {
  db.prepare("UPDATE saves SET s1 = ?2, s2 = ?3, s3 = coalesce(?4, s3) WHERE account_id = ?1")
      .bind(1, id)
      .bindBytes(2, s1)
      .bindBytes(3, s2)
      .bindOptionalBytes(4, s3)
      .run();
  return nextCounter(db, id, now);
}

// PostgreSQL stores the saves and moves the counter in one statement, one round trip.
constexpr const char* kStoreSavesAndCount =
    "WITH saved AS (UPDATE saves SET s1 = ?2, s2 = ?3, s3 = coalesce(?4, s3) WHERE account_id = ?1 "
    "RETURNING account_id) "
    "UPDATE accounts SET sync_count = CASE WHEN sync_count IS NULL OR sync_count >= 999999999 "
    "THEN 1 ELSE sync_count + 1 END, uploaded_at = ?5 WHERE id = (SELECT account_id FROM saved) RETURNING sync_count";

// The same, only for the account while it still has this login and hash.
constexpr const char* kStoreSavesAndCountIfCredentials =
    "WITH saved AS (UPDATE saves SET s1 = ?2, s2 = ?3, s3 = coalesce(?4, s3) WHERE account_id = ?1 "
    "AND EXISTS (SELECT 1 FROM accounts WHERE id = ?1 AND login = ?6 AND password_hash = ?7) "
    "RETURNING account_id) "
    "UPDATE accounts SET sync_count = CASE WHEN sync_count IS NULL OR sync_count >= 999999999 "
    "THEN 1 ELSE sync_count + 1 END, uploaded_at = ?5 WHERE id = (SELECT account_id FROM saved) RETURNING sync_count";

}  // namespace

AccountStore::AccountStore(Database& database) : database_(database) {}

std::optional<AccountCredentials> AccountStore::findCredentials(std::string_view login) {
  std::optional<AccountCredentials> found;
  database_.read([&](Connection& db) {
    auto query = db.prepare("SELECT id, password_hash FROM accounts WHERE login = ?1");
    query.bind(1, login);
    if (query.step()) found = AccountCredentials{query.integer(0), query.text(1)};
  });
  return found;
}

std::optional<std::int64_t> AccountStore::create(std::string_view login, std::string_view passwordHash,
                                                 std::int64_t now) {
  std::optional<std::int64_t> id;
  try {
    database_.write([&](Connection& db) {
      auto insert = db.prepare(
          "INSERT INTO accounts (login, password_hash, created_at, push_enabled) VALUES (?1, ?2, ?3, 0) "
          "RETURNING id");
      insert.bind(1, login).bind(2, passwordHash).bind(3, now);
      if (!insert.step()) throw std::runtime_error("a new account got no id");
      id = insert.integer(0);
      insert.run();
      db.prepare("INSERT INTO saves (account_id) VALUES (?1)").bind(1, *id).run();
    });
  } catch (const DatabaseError& error) {
    if (!error.isConstraint()) throw;
    return std::nullopt;
  }
  return id;
}

std::optional<AccountInfo> AccountStore::info(std::int64_t id) {
  std::optional<AccountInfo> found;
  database_.read([&](Connection& db) {
    auto query = db.prepare(
        "SELECT a.login, a.telegram_id, a.yandex_id, a.sync_count, a.address, a.skip_points, a.rebirths, "
        "a.push_enabled, s.s1, s.s2, s.s3, coalesce(a.uploaded_at, 0) "
        "FROM accounts a JOIN saves s ON s.account_id = a.id WHERE a.id = ?1");
    query.bind(1, id);
    if (!query.step()) return;
    AccountInfo info;
    info.login = query.text(0);
    info.telegramId = query.text(1);
    info.yandexId = query.text(2);
    if (!query.isNull(3)) info.syncCount = query.integer(3);
    info.address = query.text(4);
    info.skipPoints = query.integer(5);
    info.rebirths = query.integer(6);
    if (!query.isNull(7)) info.pushEnabled = query.integer(7) != 0;
    info.s1 = query.bytes(8);
    info.s2 = query.bytes(9);
    info.s3 = query.bytes(10);
    info.uploadedAt = query.integer(11);
    found = std::move(info);
  });
  return found;
}

std::string AccountStore::login(std::int64_t id) {
  std::string login;
  database_.read([&](Connection& db) {
    auto query = db.prepare("SELECT login FROM accounts WHERE id = ?1");
    query.bind(1, id);
    if (query.step()) login = query.text(0);
  });
  return login;
}

std::int64_t AccountStore::storeSaves(std::int64_t id, std::string_view s1, std::string_view s2,
                                      std::optional<std::string_view> s3, std::int64_t now) {
  std::int64_t counter = 0;
  if (database_.dialect() == Dialect::Postgres) {
    database_.writeStatement([&](Connection& db) {
      auto update = db.prepare(kStoreSavesAndCount);
      update.bind(1, id).bindBytes(2, s1).bindBytes(3, s2).bindOptionalBytes(4, s3).bind(5, now);
      if (!update.step()) throw std::runtime_error("account vanished during an upload");
      counter = update.integer(0);
      update.run();
    });
    return counter;
  }
  database_.write([&](Connection& db) { counter = storeSavesIn(db, id, s1, s2, s3, now); });
  return counter;
}

std::optional<std::int64_t> AccountStore::storeSavesIfCredentials(std::int64_t id, std::string_view login,
                                                                  std::string_view passwordHash, std::string_view s1,
                                                                  std::string_view s2,
                                                                  std::optional<std::string_view> s3, std::int64_t now) {
  std::optional<std::int64_t> counter;
  if (database_.dialect() == Dialect::Postgres) {
    database_.writeStatement([&](Connection& db) {
      auto update = db.prepare(kStoreSavesAndCountIfCredentials);
      update.bind(1, id).bindBytes(2, s1).bindBytes(3, s2).bindOptionalBytes(4, s3).bind(5, now);
      update.bind(6, login).bind(7, passwordHash);
      counter.reset();  // a write tried again starts afresh
      if (update.step()) counter = update.integer(0);
      update.run();
    });
    return counter;
  }
  database_.write([&](Connection& db) {
    counter.reset();
    auto unchanged = db.prepare("SELECT 1 FROM accounts WHERE id = ?1 AND login = ?2 AND password_hash = ?3");
    unchanged.bind(1, id).bind(2, login).bind(3, passwordHash);
    if (!unchanged.step()) return;
    counter = storeSavesIn(db, id, s1, s2, s3, now);
  });
  return counter;
}

void AccountStore::storeSavesThen(std::int64_t id, std::string_view s1, std::string_view s2,
                                  std::optional<std::string_view> s3, std::int64_t now,
                                  std::function<void(std::int64_t counter, std::exception_ptr error)> stored) {
  if (database_.dialect() == Dialect::Postgres) {
    std::int64_t counter = 0;
    std::exception_ptr error;
    try {
      counter = storeSaves(id, s1, s2, s3, now);
    } catch (...) {
      error = std::current_exception();
    }
    return stored(counter, error);
  }
  auto counter = std::make_shared<std::int64_t>(0);
  database_.writeThen([=](Connection& db) { *counter = storeSavesIn(db, id, s1, s2, s3, now); },
                      [counter, stored = std::move(stored)](std::exception_ptr error) { stored(*counter, error); });
}

std::int64_t AccountStore::resetSaves(std::int64_t id, std::int64_t now) {
  std::int64_t counter = 0;
  database_.write([&](Connection& db) {
    db.prepare("UPDATE saves SET s1 = '', s2 = '', s3 = '' WHERE account_id = ?1").bind(1, id).run();
    counter = nextCounter(db, id, now);
  });
  return counter;
}

std::int64_t AccountStore::mergeFrom(std::int64_t target, std::int64_t source, std::int64_t now) {
  std::int64_t counter = 0;
  database_.write([&](Connection& db) {
    // The source's saves win when they were uploaded later than the target's.
    db.prepare(
          "UPDATE saves SET (s1, s2, s3) = (SELECT s.s1, s.s2, s.s3 FROM saves s WHERE s.account_id = ?2) "
          "WHERE account_id = ?1 AND (SELECT coalesce(uploaded_at, 0) FROM accounts WHERE id = ?2) > "
          "(SELECT coalesce(uploaded_at, 0) FROM accounts WHERE id = ?1)")
        .bind(1, target)
        .bind(2, source)
        .run();
    counter = nextCounter(db, target, now);
  });
  return counter;
}

void AccountStore::setPasswordHash(std::int64_t id, std::string_view passwordHash) {
  database_.write([&](Connection& db) {
    db.prepare("UPDATE accounts SET password_hash = ?2 WHERE id = ?1").bind(1, id).bind(2, passwordHash).run();
  });
}

bool AccountStore::rename(std::int64_t id, std::string_view newLogin) {
  try {
    database_.write([&](Connection& db) {
      db.prepare("UPDATE accounts SET login = ?2 WHERE id = ?1").bind(1, id).bind(2, newLogin).run();
    });
  } catch (const DatabaseError& error) {
    if (!error.isConstraint()) throw;
    return false;
  }
  return true;
}

bool AccountStore::linkTelegram(std::string_view login, std::string_view chatId) {
  bool changed = false;
  database_.write([&](Connection& db) {
    // A chat belongs to one account: linking it here unlinks it elsewhere.
    db.prepare("UPDATE accounts SET telegram_id = '' WHERE telegram_id = ?1 AND login <> ?2")
        .bind(1, chatId)
        .bind(2, login)
        .run();
    db.prepare("UPDATE accounts SET telegram_id = ?2, push_enabled = 1 WHERE login = ?1")
        .bind(1, login)
        .bind(2, chatId)
        .run();
    changed = db.changes() > 0;
  });
  return changed;
}

bool AccountStore::unlinkTelegram(std::string_view login) {
  bool changed = false;
  database_.write([&](Connection& db) {
    db.prepare("UPDATE accounts SET telegram_id = '', push_enabled = 0 WHERE login = ?1").bind(1, login).run();
    changed = db.changes() > 0;
    db.prepare("DELETE FROM reminders WHERE account_id = (SELECT id FROM accounts WHERE login = ?1)")
        .bind(1, login)
        .run();
  });
  return changed;
}

void AccountStore::setPushEnabled(std::int64_t id, bool enabled) {
  database_.write([&](Connection& db) {
    db.prepare("UPDATE accounts SET push_enabled = ?2 WHERE id = ?1")
        .bind(1, id)
        .bind(2, std::int64_t{enabled ? 1 : 0})
        .run();
  });
}

void AccountStore::replaceReminders(std::int64_t id, const std::vector<Reminder>& reminders, std::int64_t now) {
  database_.write([&](Connection& db) {
    db.prepare("DELETE FROM reminders WHERE account_id = ?1").bind(1, id).run();
    for (const auto& reminder : reminders) {
      db.prepare("INSERT INTO reminders (account_id, due_at, text) VALUES (?1, ?2, ?3)")
          .bind(1, id)
          .bind(2, now + reminder.inSeconds)
          .bind(3, reminder.text)
          .run();
    }
  });
}

std::vector<Reminder> AccountStore::reminders(std::int64_t id, std::int64_t now) {
  std::vector<Reminder> found;
  database_.read([&](Connection& db) {
    auto query = db.prepare("SELECT due_at, text FROM reminders WHERE account_id = ?1 ORDER BY due_at, id");
    query.bind(1, id);
    while (query.step()) found.push_back({query.integer(0) - now, query.text(1)});
  });
  return found;
}

}  // namespace qserver
