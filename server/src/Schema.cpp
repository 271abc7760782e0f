#include "Schema.h"

#include "Sqlite.h"

#include <string>

namespace qserver {

namespace {

// Step n brings the file from version n - 1 to n. Never edit a step that has shipped:
// add a new one.
constexpr const char* kSteps[kSchemaVersion] = {
    // 1: accounts and their saves. sync_count stays NULL until the first upload.
    R"sql(
CREATE TABLE accounts (
    id            INTEGER PRIMARY KEY,
    login         TEXT    NOT NULL UNIQUE,
    password_hash TEXT    NOT NULL,
    sync_count    INTEGER,
    yandex_id     TEXT    NOT NULL DEFAULT '',
    address       TEXT    NOT NULL DEFAULT '',
    skip_points   INTEGER NOT NULL DEFAULT 0,
    rebirths      INTEGER NOT NULL DEFAULT 0,
    created_at    INTEGER NOT NULL,
    uploaded_at   INTEGER
);
CREATE TABLE saves (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
    s1         TEXT NOT NULL DEFAULT '',
    s2         TEXT NOT NULL DEFAULT '',
    s3         TEXT NOT NULL DEFAULT ''
);
)sql",
    // 2: bug reports, grouped by the errors they carry, and the players' comments.
    R"sql(
CREATE TABLE reports (
    id         INTEGER PRIMARY KEY,
    signature  TEXT    NOT NULL,
    version    TEXT    NOT NULL,
    platform   TEXT    NOT NULL,
    language   TEXT    NOT NULL,
    report     TEXT    NOT NULL,
    save       TEXT    NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX reports_by_signature ON reports(signature);
CREATE TABLE report_replies (
    signature  TEXT PRIMARY KEY,
    ignore_bug INTEGER NOT NULL DEFAULT 0,
    answer     TEXT    NOT NULL DEFAULT ''
);
CREATE TABLE comments (
    id         INTEGER PRIMARY KEY,
    report_id  INTEGER NOT NULL REFERENCES reports(id) ON DELETE CASCADE,
    text       TEXT    NOT NULL,
    created_at INTEGER NOT NULL
);
)sql",
    // 3: Telegram reminders. Accounts from before this step keep push_enabled NULL, so
    // their account information leaves the flag out.
    R"sql(
ALTER TABLE accounts ADD COLUMN telegram_id TEXT NOT NULL DEFAULT '';
ALTER TABLE accounts ADD COLUMN push_enabled INTEGER;
CREATE UNIQUE INDEX accounts_by_telegram ON accounts(telegram_id) WHERE telegram_id <> '';
CREATE TABLE reminders (
    id         INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    due_at     INTEGER NOT NULL,
    text       TEXT    NOT NULL
);
CREATE INDEX reminders_by_due ON reminders(due_at);
)sql",
};

}  // namespace

int schemaVersion(Connection& connection) {
    auto exists = connection.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
    if (!exists.step()) return 0;
    auto version = connection.prepare("SELECT version FROM schema_version");
    return version.step() ? static_cast<int>(version.integer(0)) : 0;
}

void migrateSchema(Connection& connection, int target) {
    if (target < 0 || target > kSchemaVersion) throw SchemaError("unknown schema version " + std::to_string(target));
    // Taking the write lock first keeps two servers from migrating the same file at once.
    Transaction start(connection, true);
    connection.script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int version = schemaVersion(connection);
    if (version > kSchemaVersion) {
        throw SchemaError("the database is at schema version " + std::to_string(version) +
                          ", newer than this server knows (" + std::to_string(kSchemaVersion) + ")");
    }
    auto count = connection.prepare("SELECT count(*) FROM schema_version");
    count.step();
    if (count.integer(0) == 0) connection.prepare("INSERT INTO schema_version (version) VALUES (0)").run();
    start.commit();

    for (int next = version + 1; next <= target; ++next) {
        Transaction step(connection, true);
        connection.script(kSteps[next - 1]);
        connection.prepare("UPDATE schema_version SET version = ?1").bind(1, std::int64_t{next}).run();
        step.commit();
    }
}

}  // namespace qserver
