#include "engine/SettingsStore.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include <sqlite3.h>

#include "engine/Log.h"

namespace engine {
namespace {

// The journal: write-ahead logging with synchronous=FULL. A save appends its pages to the
// log and syncs once, which is cheaper on a phone's flash than the rollback journal's
// journal-then-database writes; a commit that returned is on disk, and a crash part-way
// through a save leaves the log's uncommitted tail, which the next open ignores.
constexpr const char* kSetup =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";

// A second store on the same file (another process is stopped by the data folder lock, but a
// tool or a test may look in) waits this long for the other's write to finish.
constexpr int kBusyTimeoutMs = 2000;

std::string DatabaseMessage(sqlite3* db) {
  std::string message = sqlite3_errmsg(db);
  // The operating system's reason, where the failure came from a file operation.
  int code = sqlite3_errcode(db);
  bool fileError = code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_FULL ||
                   code == SQLITE_PERM;
  if (int err = sqlite3_system_errno(db); fileError && err != 0) {
    message += " (";
    message += std::strerror(err);
    message += ")";
  }
  return message;
}

}  // namespace

SettingsStore::SettingsStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SettingsStore::~SettingsStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_close_v2(db_);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? DatabaseMessage(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw StoreError("Cannot open the settings store " + path + ": " + message);
  }
  std::unique_ptr<SettingsStore> store(new SettingsStore(path, db));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // A file the process may not write opens read-only without a word; say so now rather
  // than at the first save.
  if (sqlite3_db_readonly(db, "main") == 1) {
    throw StoreError("Cannot open the settings store " + path + ": the file is read-only");
  }
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK ||
      sqlite3_step(mode) != SQLITE_ROW) {
    sqlite3_finalize(mode);
    store->Fail("open");
  }
  const unsigned char* modeText = sqlite3_column_text(mode, 0);
  std::string journal = modeText ? reinterpret_cast<const char*>(modeText) : "";
  sqlite3_finalize(mode);
  if (journal != "wal" && journal != "memory") {
    Log::Warning("The settings store " + path + " keeps the " + journal +
                 " journal: write-ahead logging is not available there");
  }
  if (sqlite3_exec(db, kSetup, nullptr, nullptr, nullptr) != SQLITE_OK) store->Fail("open");
  // An empty write transaction proves now that the file and its folder take writes.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    store->Fail("write to");
  }
  store->Prepare();
  store->LoadAll();
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenOrSetAside(const std::string& path, const std::string& stamp,
                                                             std::string& setAside) {
  setAside.clear();
  try {
    return Open(path);
  } catch (const NotADatabaseError& e) {
    namespace fs = std::filesystem;
    std::string aside = path + ".broken-" + stamp;
    for (int n = 2; fs::exists(aside); ++n) aside = path + ".broken-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) throw StoreError(std::string(e.what()) + "; it could not be moved aside: " + ec.message());
    // A journal left beside it belongs to the broken file, never to the new one.
    for (const char* journal : {"-wal", "-shm"}) {
      if (fs::exists(path + journal)) fs::rename(path + journal, aside + journal, ec);
    }
    Log::Warning(std::string(e.what()) + "; it was moved aside to " + aside + " and a new store is made");
    setAside = aside;
    return Open(path);
  }
}

void SettingsStore::Prepare() {
  // Values are always bound, never written into the SQL text.
  const char* upsert =
      "INSERT INTO settings (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
  if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK) {
    Fail("open");
  }
}

void SettingsStore::LoadAll() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
    Fail("read");
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          Log::Warning("The setting " + key + " holds a number out of range and is ignored");
        } else {
          saved_[key] = static_cast<int>(v);
        }
        break;
      }
      case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(select, 1);
        saved_[key] =
            std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        break;
      }
      default:
        Log::Warning("The setting " + key + " holds neither a number nor a text and is ignored");
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) Fail("read");
}

const SettingsStore::Value* SettingsStore::Find(const std::string& key) const {
  if (auto p = pending_.find(key); p != pending_.end()) {
    return p->second ? &*p->second : nullptr;
  }
  auto s = saved_.find(key);
  return s != saved_.end() ? &s->second : nullptr;
}

bool SettingsStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const Value* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { pending_[key] = Value(value); }

void SettingsStore::SetString(const std::string& key, const std::string& value) { pending_[key] = Value(value); }

void SettingsStore::DeleteKey(const std::string& key) { pending_[key] = std::nullopt; }

void SettingsStore::WritePending() {
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* st = value ? upsert_ : erase_;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(st, 2, *i);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) Fail("save");
  }
}

void SettingsStore::Save() {
  if (pending_.empty()) return;
  // IMMEDIATE takes the write lock up front, so the transaction cannot fail half-way for
  // want of it.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("save");
  try {
    WritePending();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("save");
  } catch (...) {
    // A failed statement or COMMIT may leave the transaction open; nothing of it may stay.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  for (auto& [key, value] : pending_) {
    if (value) {
      saved_[key] = std::move(*value);
    } else {
      saved_.erase(key);
    }
  }
  pending_.clear();
  ++commits_;
}

void SettingsStore::Fail(const std::string& what) const {
  if (sqlite3_errcode(db_) == SQLITE_NOTADB)
    throw NotADatabaseError("Cannot " + what + " the settings store " + path_ + ": " + DatabaseMessage(db_));
  throw StoreError("Cannot " + what + " the settings store " + path_ + ": " + DatabaseMessage(db_));
}

}  // namespace engine
