#pragma once
// Accounts and their saves in the database. Passwords are only ever stored as hashes.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qserver {

class Database;

struct AccountCredentials {
  std::int64_t id = 0;
  std::string passwordHash;
};

// What the game receives as its account information.
struct AccountInfo {
  std::string login;
  std::string telegramId;
  std::string yandexId;
  std::optional<std::int64_t> syncCount;  // none before the first upload
  std::string address;
  std::int64_t skipPoints = 0;
  std::int64_t rebirths = 0;
  std::optional<bool> pushEnabled;  // none for accounts from before reminders existed
  std::string s1, s2, s3;
  std::int64_t uploadedAt = 0;
};

// One reminder of the game: seconds from now and its text.
struct Reminder {
  std::int64_t inSeconds = 0;
  std::string text;
};

class AccountStore {
 public:
  explicit AccountStore(Database& database);

  std::optional<AccountCredentials> FindCredentials(std::string_view login);
  // The new account's id, or none when the login is taken.
  std::optional<std::int64_t> Create(std::string_view login, std::string_view passwordHash, std::int64_t now);
  std::optional<AccountInfo> Info(std::int64_t id);
  // The same, only while the account still has this login and password hash, checked by
  // the read itself (one round trip on PostgreSQL); none when either changed.
  std::optional<AccountInfo> InfoIfCredentials(std::int64_t id, std::string_view login, std::string_view passwordHash);
  std::string Login(std::int64_t id);

  // Stores the saves (s3 only when given) and moves the save counter on in the same
  // transaction; answers the new counter.
  std::int64_t StoreSaves(std::int64_t id, std::string_view s1, std::string_view s2, std::optional<std::string_view> s3,
                          std::int64_t now);
  // The same, only while the account still has this login and password hash, checked by
  // the write itself (on PostgreSQL one statement, one round trip); none, and nothing
  // stored, when either changed.
  std::optional<std::int64_t> StoreSavesIfCredentials(std::int64_t id, std::string_view login,
                                                      std::string_view passwordHash, std::string_view s1,
                                                      std::string_view s2, std::optional<std::string_view> s3,
                                                      std::int64_t now);
  // The same without a thread waiting, where the database queues its writes: `stored`
  // gets the new counter once the saves are on disk, or the error that kept them out.
  // The saves must stay where they are until then.
  void StoreSavesThen(std::int64_t id, std::string_view s1, std::string_view s2, std::optional<std::string_view> s3,
                      std::int64_t now, std::function<void(std::int64_t counter, std::exception_ptr error)> stored);
  // Empties the saves; the counter moves on so other devices see the change.
  std::int64_t ResetSaves(std::int64_t id, std::int64_t now);
  // Copies the newer of the two accounts' saves into `target`; answers its new counter.
  std::int64_t MergeFrom(std::int64_t target, std::int64_t source, std::int64_t now);

  void SetPasswordHash(std::int64_t id, std::string_view passwordHash);
  // False when the new login is taken.
  bool Rename(std::int64_t id, std::string_view newLogin);

  // Telegram: the chat linked to the account ("" when none) and its reminders.
  bool LinkTelegram(std::string_view login, std::string_view chatId);
  bool UnlinkTelegram(std::string_view login);
  void SetPushEnabled(std::int64_t id, bool enabled);
  void ReplaceReminders(std::int64_t id, const std::vector<Reminder>& reminders, std::int64_t now);
  std::vector<Reminder> Reminders(std::int64_t id, std::int64_t now);

 private:
  Database& database_;
};

}  // namespace qserver
