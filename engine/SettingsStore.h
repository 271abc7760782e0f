#pragma once
// The persistent key-value settings store (`settings.db` in the data folder). Each key holds
// either an int or a string. Writes wait in memory until Save(), which commits them all in
// one transaction, so a crash leaves either the previous flushed state or the new one.
// The saved values are read into memory when the store opens, so a read is a map look-up
// that a frame can afford; the store is its file's only writer (the data folder lock sees to
// that), so a change made to the file by someone else is seen only by stores opened later.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
 public:
  // Opens or creates the store at `path` (":memory:" for a store that lives only in this
  // process). Throws StoreError when the file cannot be opened, created or written.
  static std::unique_ptr<SettingsStore> Open(const std::string& path);
  // Opens the store at `path`; a file there that is no database at all (NotADatabaseError)
  // is first moved aside to `path`.broken-`stamp` (with its journal files), so that nothing
  // of it is lost and the game still starts, with a new store. `setAside` is then the name
  // it was moved to, otherwise empty.
  static std::unique_ptr<SettingsStore> OpenOrSetAside(const std::string& path, const std::string& stamp,
                                                       std::string& setAside);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Whether the key holds a value, counting writes and deletes not yet saved.
  bool HasKey(const std::string& key) const;
  // The key's int; `defaultValue` when the key is absent or holds a string.
  int GetInt(const std::string& key, int defaultValue) const;
  // The key's string; `defaultValue` when the key is absent or holds an int.
  std::string GetString(const std::string& key, const std::string& defaultValue) const;

  // Kept in memory until Save(); readers of this store see them at once.
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  // Commits every pending write at once, or none. Throws StoreError on failure and keeps
  // the pending writes, so a later Save() can retry.
  void Save();
  // How many saves have reached the disk since the store was opened.
  int commits() const { return commits_; }

 private:
  using Value = std::variant<int, std::string>;

  SettingsStore(std::string path, sqlite3* db);
  void Prepare();
  void LoadAll();
  void WritePending();
  const Value* Find(const std::string& key) const;
  [[noreturn]] void Fail(const std::string& what) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, Value, std::less<>> saved_;                   // as on disk
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt = delete
  int commits_ = 0;
};

}  // namespace engine
