/*
 * Implements Connection on SQLite's C interface. SqliteConnection owns the handle and a cache of
 * prepared statements keyed by their SQL text; SqliteStatement binds, steps and reads one of them.
 * Script bypasses the cache for one-off SQL. Failing result codes are thrown as SqliteError,
 * carrying SQLite's own message.
 */
#include "server/src/Sqlite.h"

#include <sqlite3.h>

namespace qserver {

namespace {

[[noreturn]] void Fail(sqlite3* db, int code) {
  throw SqliteError(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// Without a process-wide count of every allocation, connections on different threads
// never wait for each other inside SQLite. Only possible before SQLite's first use;
// later it is refused and nothing changes.
void ConfigureSqliteOnce() {
  // A static local is initialised once even when several threads open their first connection
  // together.
  static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  (void)configured;
}

}  // namespace

// Extended codes keep the primary code in the low byte, so the mask catches every kind of
// constraint: 2067 (a UNIQUE violation) & 0xff is 19, SQLITE_CONSTRAINT.
SqliteError::SqliteError(int code, const std::string& message)
    : DatabaseError("sqlite: " + message, (code & 0xff) == SQLITE_CONSTRAINT), code_(code) {}

bool SqliteError::IsBusy() const { return (code_ & 0xff) == SQLITE_BUSY; }

class SqliteConnection::SqliteStatement : public PreparedStatement {
 public:
  explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement() override { sqlite3_finalize(stmt_); }

  void BindText(int index, std::string_view text) override {
    // SQLITE_TRANSIENT: the text is copied, so callers may pass temporaries.
    Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  }
  void BindBytes(int index, std::string_view bytes) override {
    // The saves are tens of kilobytes: bound where they lie rather than copied. Every
    // caller keeps them until this use of the statement ends (see Statement::bindBytes).
    Check(sqlite3_bind_text64(stmt_, index, bytes.data(), bytes.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  void BindInteger(int index, std::int64_t value) override { Check(sqlite3_bind_int64(stmt_, index, value)); }
  void BindNull(int index) override { Check(sqlite3_bind_null(stmt_, index)); }

  bool Step() override {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(sqlite3_db_handle(stmt_), rc);
  }

  std::string Text(int column) const override {
    const auto* data = sqlite3_column_text(stmt_, column);
    // Asked after sqlite3_column_text, so it is the length of the UTF-8 form in bytes. Using it
    // keeps text with embedded zero bytes whole; NULL becomes an empty string.
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
  }
  std::int64_t Integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const override { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

  void Reset() override {
    sqlite3_reset(stmt_);
    // A reset alone keeps the bindings. Clearing them drops the pointers BindBytes left to the
    // caller's memory and keeps old values out of the next use.
    sqlite3_clear_bindings(stmt_);
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail(sqlite3_db_handle(stmt_), rc);
  }
  sqlite3_stmt* stmt_;
};

SqliteConnection::SqliteConnection(const std::string& path, bool create) {
  ConfigureSqliteOnce();
  // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use one
  // SqliteConnection at the same time.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (create) flags |= SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // SQLite usually hands out a handle even when opening fails, and the destructor does not run
    // after a throwing constructor, so it is closed here, once the message has been copied.
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(rc, path + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() {
  // Finalizes the statements first: sqlite3_close refuses to close a connection that still has
  // any.
  statements_.clear();
  sqlite3_close(db_);
}

// Callers with the same SQL text share one statement, so a second use must not begin while the
// first is still reading rows. The returned reference stays valid as the map grows, because the
// map holds pointers.
PreparedStatement& SqliteConnection::Prepared(const std::string& sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return *found->second;
  sqlite3_stmt* stmt = nullptr;
  int rc =
      sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc);
  // The entry is made only after preparing succeeded, so failing SQL leaves no empty entry to be
  // found next time.
  auto& kept = statements_[sql];
  kept = std::make_unique<SqliteStatement>(stmt);
  return *kept;
}

void SqliteConnection::Script(std::string_view sql) {
  const char* cursor = sql.data();
  const char* end = sql.data() + sql.size();
  while (cursor < end) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Compiles one statement at a time, since a later one may need a table that an earlier one
    // creates. If one fails, those before it stay in effect unless the caller's transaction rolls
    // them back.
    int rc = sqlite3_prepare_v2(db_, cursor, static_cast<int>(end - cursor), &stmt, &tail);
    if (rc != SQLITE_OK) Fail(db_, rc);
    cursor = tail;
    if (!stmt) continue;  // only blanks or a comment were left
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Finalized before the check, because Fail throws and would leak the statement.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) Fail(db_, rc);
  }
}

int SqliteConnection::Changes() const { return sqlite3_changes(db_); }

bool SqliteConnection::HasTable(std::string_view name) {
  auto query = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  query.Bind(1, name);
  return query.Step();
}

}  // namespace qserver
