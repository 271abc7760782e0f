/*
 * Keeps accounts, their saves and their reminders in SQL, on SQLite or PostgreSQL. Statements that
 * belong together share one Write callback, and results leave the callbacks through captured
 * variables. Uploads, resets and merges finish by moving the account's counter, which is the
 * number they return. An upload is a single statement on PostgreSQL and several in one transaction
 * on SQLite. Each account is created together with a row in saves, and the information queries and
 * uploads rely on that pair.
 */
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

// Moves the counter, stamps uploaded_at with `now` and returns the new value: NULL becomes 1, 41
// becomes 42, and 999999999 starts again at 1. An id without an account throws, so it surfaces as
// an error instead of a counter.
std::int64_t NextCounter(Connection& db, std::int64_t id, std::int64_t now) {
  if (db.GetDialect() == Dialect::Sqlite) {
    // Moved and then read back in the same transaction: SQLite keeps a RETURNING
    // statement's rows in a journal of their own, which inside the writer's savepoint
    // costs an upload several times the update itself.
    db.Prepare(kMoveCounter).Bind(1, id).Bind(2, now).Run();
    auto counter = db.Prepare("SELECT sync_count FROM accounts WHERE id = ?1");
    counter.Bind(1, id);
    if (!counter.Step()) throw std::runtime_error("account vanished during an update");
    return counter.Integer(0);
  }
  auto update = db.Prepare(kNextCounter);
  update.Bind(1, id).Bind(2, now);
  if (!update.Step()) throw std::runtime_error("account vanished during an update");
  std::int64_t counter = update.Integer(0);
  update.Run();
  return counter;
}

// SQLite: the saves, then the counter, in the caller's transaction.
std::int64_t StoreSavesIn(Connection& db, std::int64_t id, std::string_view s1, std::string_view s2,
                          std::optional<std::string_view> s3, std::int64_t now) {
  // Without an s3, coalesce keeps the third save already stored; s1 and s2 are replaced each time.
  db.Prepare("UPDATE saves SET s1 = ?2, s2 = ?3, s3 = coalesce(?4, s3) WHERE account_id = ?1")
      .Bind(1, id)
      .BindBytes(2, s1)
      .BindBytes(3, s2)
      .BindOptionalBytes(4, s3)
      .Run();
  return NextCounter(db, id, now);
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

// ReadInfo takes these columns by position, 0 to 11, so a column added or moved here must be
// matched there. The inner join gives no row for an account that lacks its saves row, and a NULL
// uploaded_at reads as 0.
constexpr const char* kSelectInfo =
    "SELECT a.login, a.telegram_id, a.yandex_id, a.sync_count, a.address, a.skip_points, a.rebirths, "
    "a.push_enabled, s.s1, s.s2, s.s3, coalesce(a.uploaded_at, 0) "
    "FROM accounts a JOIN saves s ON s.account_id = a.id WHERE a.id = ?1";
// Appending works because kSelectInfo ends inside its WHERE clause; an ORDER BY or the like added
// there would break this query.
const std::string kSelectInfoIfCredentials = std::string(kSelectInfo) + " AND a.login = ?2 AND a.password_hash = ?3";

// The first row of a kSelectInfo query, if there is one.
std::optional<AccountInfo> ReadInfo(Statement& query) {
  if (!query.Step()) return std::nullopt;
  AccountInfo info;
  info.login = query.Text(0);
  info.telegramId = query.Text(1);
  info.yandexId = query.Text(2);
  // NULL stays an empty optional, here and for pushEnabled, so that GetInfo can leave the field
  // out of its answer.
  if (!query.IsNull(3)) info.syncCount = query.Integer(3);
  info.address = query.Text(4);
  info.skipPoints = query.Integer(5);
  info.rebirths = query.Integer(6);
  if (!query.IsNull(7)) info.pushEnabled = query.Integer(7) != 0;
  info.s1 = query.Bytes(8);
  info.s2 = query.Bytes(9);
  info.s3 = query.Bytes(10);
  info.uploadedAt = query.Integer(11);
  return info;
}

}  // namespace

AccountStore::AccountStore(Database& database) : database_(database) {}

// Fetches the id and stored hash without judging any password; an unknown login gives an empty
// result.
std::optional<AccountCredentials> AccountStore::FindCredentials(std::string_view login) {
  std::optional<AccountCredentials> found;
  database_.Read([&](Connection& db) {
    auto query = db.Prepare("SELECT id, password_hash FROM accounts WHERE login = ?1");
    query.Bind(1, login);
    if (query.Step()) found = AccountCredentials{query.Integer(0), query.Text(1)};
  });
  return found;
}

// Makes the account and its saves row in one write. A constraint error gives an empty result,
// which Registration answers as an existing user; other database errors go on to the caller.
std::optional<std::int64_t> AccountStore::Create(std::string_view login, std::string_view passwordHash,
                                                 std::int64_t now) {
  std::optional<std::int64_t> id;
  try {
    database_.Write([&](Connection& db) {
      auto insert = db.Prepare(
          "INSERT INTO accounts (login, password_hash, created_at, push_enabled) VALUES (?1, ?2, ?3, 0) "
          "RETURNING id");
      insert.Bind(1, login).Bind(2, passwordHash).Bind(3, now);
      if (!insert.Step()) throw std::runtime_error("a new account got no id");
      id = insert.Integer(0);
      insert.Run();
      // The row needs the id just returned, so the account goes in first. Uploads only update this
      // row and never insert one.
      db.Prepare("INSERT INTO saves (account_id) VALUES (?1)").Bind(1, *id).Run();
    });
  } catch (const DatabaseError& error) {
    if (!error.IsConstraint()) throw;
    return std::nullopt;
  }
  return id;
}

std::optional<AccountInfo> AccountStore::Info(std::int64_t id) {
  std::optional<AccountInfo> found;
  database_.Read([&](Connection& db) {
    auto query = db.Prepare(kSelectInfo);
    query.Bind(1, id);
    found = ReadInfo(query);
  });
  return found;
}

// Checks and reads in one query: the row comes back only while the id still has this login and
// this stored hash. A login or password changed since the pair was verified therefore gives an
// empty result.
std::optional<AccountInfo> AccountStore::InfoIfCredentials(std::int64_t id, std::string_view login,
                                                           std::string_view passwordHash) {
  std::optional<AccountInfo> found;
  database_.Read([&](Connection& db) {
    auto query = db.Prepare(kSelectInfoIfCredentials);
    query.Bind(1, id).Bind(2, login).Bind(3, passwordHash);
    found = ReadInfo(query);
  });
  return found;
}

// An unknown id gives an empty string, not an error.
std::string AccountStore::Login(std::int64_t id) {
  std::string login;
  database_.Read([&](Connection& db) {
    auto query = db.Prepare("SELECT login FROM accounts WHERE id = ?1");
    query.Bind(1, id);
    if (query.Step()) login = query.Text(0);
  });
  return login;
}

// On PostgreSQL the counter moves only for the id that the saves update returned, so a missing
// saves row yields no row and throws.
std::int64_t AccountStore::StoreSaves(std::int64_t id, std::string_view s1, std::string_view s2,
                                      std::optional<std::string_view> s3, std::int64_t now) {
  std::int64_t counter = 0;
  if (database_.GetDialect() == Dialect::Postgres) {
    database_.WriteStatement([&](Connection& db) {
      auto update = db.Prepare(kStoreSavesAndCount);
      update.Bind(1, id).BindBytes(2, s1).BindBytes(3, s2).BindOptionalBytes(4, s3).Bind(5, now);
      if (!update.Step()) throw std::runtime_error("account vanished during an upload");
      counter = update.Integer(0);
      update.Run();
    });
    return counter;
  }
  database_.Write([&](Connection& db) { counter = StoreSavesIn(db, id, s1, s2, s3, now); });
  return counter;
}

// Like StoreSaves, but only while login and hash still match; otherwise nothing is stored and the
// result is empty, which sends the request to the full login check. PostgreSQL tests this inside
// the saves update, SQLite with a SELECT earlier in the same write.
std::optional<std::int64_t> AccountStore::StoreSavesIfCredentials(std::int64_t id, std::string_view login,
                                                                  std::string_view passwordHash, std::string_view s1,
                                                                  std::string_view s2,
                                                                  std::optional<std::string_view> s3,
                                                                  std::int64_t now) {
  std::optional<std::int64_t> counter;
  if (database_.GetDialect() == Dialect::Postgres) {
    database_.WriteStatement([&](Connection& db) {
      auto update = db.Prepare(kStoreSavesAndCountIfCredentials);
      update.Bind(1, id).BindBytes(2, s1).BindBytes(3, s2).BindOptionalBytes(4, s3).Bind(5, now);
      update.Bind(6, login).Bind(7, passwordHash);
      counter.reset();  // a write tried again starts afresh
      // No row is an ordinary outcome here, unlike in StoreSaves: the account is gone or its
      // credentials have changed.
      if (update.Step()) counter = update.Integer(0);
      update.Run();
    });
    return counter;
  }
  database_.Write([&](Connection& db) {
    counter.reset();
    auto unchanged = db.Prepare("SELECT 1 FROM accounts WHERE id = ?1 AND login = ?2 AND password_hash = ?3");
    unchanged.Bind(1, id).Bind(2, login).Bind(3, passwordHash);
    if (!unchanged.Step()) return;
    counter = StoreSavesIn(db, id, s1, s2, s3, now);
  });
  return counter;
}

// On PostgreSQL the upload and `stored` both run on this thread before the call returns; on SQLite
// they may come later. The saves are views, so their text must stay alive until `stored` is
// called; UploadAtOnce ensures it by holding the request in that callback. The counter means
// something only when `error` is null.
void AccountStore::StoreSavesThen(std::int64_t id, std::string_view s1, std::string_view s2,
                                  std::optional<std::string_view> s3, std::int64_t now,
                                  std::function<void(std::int64_t counter, std::exception_ptr error)> stored) {
  if (database_.GetDialect() == Dialect::Postgres) {
    std::int64_t counter = 0;
    std::exception_ptr error;
    try {
      counter = StoreSaves(id, s1, s2, s3, now);
    } catch (...) {
      error = std::current_exception();
    }
    // Called outside the try block, so an exception from `stored` itself is not caught here and
    // cannot cause a second call.
    return stored(counter, error);
  }
  // Shared by both lambdas: the write fills it and the completion reads it, perhaps after this
  // function has returned.
  auto counter = std::make_shared<std::int64_t>(0);
  database_.WriteThen([=](Connection& db) { *counter = StoreSavesIn(db, id, s1, s2, s3, now); },
                      [counter, stored = std::move(stored)](std::exception_ptr error) { stored(*counter, error); });
}

// The counter moves on instead of being cleared, so a reset counts as a new change. It also stamps
// uploaded_at, and a later merge weighs the empty saves by the time of the reset.
std::int64_t AccountStore::ResetSaves(std::int64_t id, std::int64_t now) {
  std::int64_t counter = 0;
  database_.Write([&](Connection& db) {
    db.Prepare("UPDATE saves SET s1 = '', s2 = '', s3 = '' WHERE account_id = ?1").Bind(1, id).Run();
    counter = NextCounter(db, id, now);
  });
  return counter;
}

// Takes the source's three saves as a set or not at all. Upload times of 200 for the source and
// 100 for the target copy them; equal times, or a source that never uploaded, keep the target's.
// The counter moves in both cases, and the source account is left as it was.
std::int64_t AccountStore::MergeFrom(std::int64_t target, std::int64_t source, std::int64_t now) {
  std::int64_t counter = 0;
  database_.Write([&](Connection& db) {
    // The source's saves win when they were uploaded later than the target's.
    db.Prepare(
          "UPDATE saves SET (s1, s2, s3) = (SELECT s.s1, s.s2, s.s3 FROM saves s WHERE s.account_id = ?2) "
          "WHERE account_id = ?1 AND (SELECT coalesce(uploaded_at, 0) FROM accounts WHERE id = ?2) > "
          "(SELECT coalesce(uploaded_at, 0) FROM accounts WHERE id = ?1)")
        .Bind(1, target)
        .Bind(2, source)
        .Run();
    // Must follow the comparison above: it sets the target's uploaded_at to `now`, which would
    // make the target look newer than a source uploaded before.
    counter = NextCounter(db, target, now);
  });
  return counter;
}

// Stores the hash as given. Pairs remembered by the Authenticator are not touched here;
// ChangePassword drops and renews them itself.
void AccountStore::SetPasswordHash(std::int64_t id, std::string_view passwordHash) {
  database_.Write([&](Connection& db) {
    db.Prepare("UPDATE accounts SET password_hash = ?2 WHERE id = ?1").Bind(1, id).Bind(2, passwordHash).Run();
  });
}

// A constraint error becomes false, which ChangeLogin answers as an existing user; other database
// errors are thrown on.
bool AccountStore::Rename(std::int64_t id, std::string_view newLogin) {
  try {
    database_.Write([&](Connection& db) {
      db.Prepare("UPDATE accounts SET login = ?2 WHERE id = ?1").Bind(1, id).Bind(2, newLogin).Run();
    });
  } catch (const DatabaseError& error) {
    if (!error.IsConstraint()) throw;
    return false;
  }
  return true;
}

bool AccountStore::LinkTelegram(std::string_view login, std::string_view chatId) {
  bool changed = false;
  database_.Write([&](Connection& db) {
    // A chat belongs to one account: linking it here unlinks it elsewhere.
    db.Prepare("UPDATE accounts SET telegram_id = '' WHERE telegram_id = ?1 AND login <> ?2")
        .Bind(1, chatId)
        .Bind(2, login)
        .Run();
    db.Prepare("UPDATE accounts SET telegram_id = ?2, push_enabled = 1 WHERE login = ?1")
        .Bind(1, login)
        .Bind(2, chatId)
        .Run();
    // Read straight after the link, so it tells whether the login was found and not whether
    // another account lost the chat.
    changed = db.Changes() > 0;
  });
  return changed;
}

bool AccountStore::UnlinkTelegram(std::string_view login) {
  bool changed = false;
  database_.Write([&](Connection& db) {
    db.Prepare("UPDATE accounts SET telegram_id = '', push_enabled = 0 WHERE login = ?1").Bind(1, login).Run();
    // Read before the delete below, so the result tells whether the login was found, even if it
    // had no chat or reminders.
    changed = db.Changes() > 0;
    db.Prepare("DELETE FROM reminders WHERE account_id = (SELECT id FROM accounts WHERE login = ?1)")
        .Bind(1, login)
        .Run();
  });
  return changed;
}

// Stored as 1 or 0; ReadInfo takes any number but 0 as on.
void AccountStore::SetPushEnabled(std::int64_t id, bool enabled) {
  database_.Write([&](Connection& db) {
    db.Prepare("UPDATE accounts SET push_enabled = ?2 WHERE id = ?1")
        .Bind(1, id)
        .Bind(2, std::int64_t{enabled ? 1 : 0})
        .Run();
  });
}

// Old reminders go and the new ones come in one write, so an empty list simply clears them. Delays
// become absolute times: with `now` 1000, a reminder in 60 seconds is stored as due at 1060.
void AccountStore::ReplaceReminders(std::int64_t id, const std::vector<Reminder>& reminders, std::int64_t now) {
  database_.Write([&](Connection& db) {
    db.Prepare("DELETE FROM reminders WHERE account_id = ?1").Bind(1, id).Run();
    for (const auto& reminder : reminders) {
      db.Prepare("INSERT INTO reminders (account_id, due_at, text) VALUES (?1, ?2, ?3)")
          .Bind(1, id)
          .Bind(2, now + reminder.inSeconds)
          .Bind(3, reminder.text)
          .Run();
    }
  });
}

// Turns due times back into seconds from `now`: one due at 1060 and read at 1020 gives 40. Overdue
// reminders are kept and come out negative, and the id settles the order of equal times.
std::vector<Reminder> AccountStore::Reminders(std::int64_t id, std::int64_t now) {
  std::vector<Reminder> found;
  database_.Read([&](Connection& db) {
    auto query = db.Prepare("SELECT due_at, text FROM reminders WHERE account_id = ?1 ORDER BY due_at, id");
    query.Bind(1, id);
    while (query.Step()) found.push_back({query.Integer(0) - now, query.Text(1)});
  });
  return found;
}

}  // namespace qserver
