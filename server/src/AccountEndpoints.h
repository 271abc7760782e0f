#pragma once
// The account endpoints under "sync/": account information, uploads, registration,
// changes of password and login, the counter, merging and reset.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "server/src/Call.h"

namespace qserver {

class AccountStore;
struct AccountCredentials;
struct AccountInfo;
class AddressQuota;
class Authenticator;
class PasswordHasher;

class AccountEndpoints {
 public:
  // `registrations` limits how often one address may register.
  AccountEndpoints(AccountStore& accounts, Authenticator& auth, PasswordHasher& hasher, AddressQuota& registrations);

  Reply GetInfo(const Call& call);         // "getInfo.php": the account information as JSON
  Reply Upload(const Call& call);          // "set.php": stores s1, s2 (and s3); the new counter
  Reply Registration(const Call& call);    // "reg.php": the password (chosen when empty)
  Reply ChangePassword(const Call& call);  // "chpass.php": the new password
  Reply ChangeLogin(const Call& call);     // "chlog.php": the new login
  Reply Counter(const Call& call);         // "getNum.php": the save counter
  Reply Merge(const Call& call);           // "merge.php": takes in another account's save
  Reply Reset(const Call& call);           // "reset.php": {"success": ...}

  // The same answers given at once, when "log" and "pass" are a pair verified before:
  // only reads, nothing to hash or wait for. None: the request goes the long way above.
  std::optional<Reply> GetInfoAtOnce(const Call& call);
  std::optional<Reply> CounterAtOnce(const Call& call);
  // An upload of such a pair, where the database queues its writes without a thread
  // waiting: false leaves the request to Upload(). True: `answer` is called once, maybe
  // later on another thread, with what makes the reply (it throws what Upload() would);
  // `call` must live until then.
  using Answer = std::function<void(const std::function<Reply()>& reply)>;
  bool UploadAtOnce(const std::shared_ptr<const Call>& call, Answer answer);

 private:
  // The account named by "log" and "pass", or the answer that refuses the request.
  struct Checked {
    std::optional<std::int64_t> account;
    Reply refusal;
  };
  Checked Authenticate(const Call& call, std::string_view loginField = "log", std::string_view passwordField = "pass");
  std::optional<std::int64_t> KnownAccount(const Call& call);
  std::optional<AccountCredentials> RememberedPair(const Call& call);
  std::optional<Reply> UploadAsKnown(const Call& call);
  std::optional<AccountInfo> InfoAsKnown(const Call& call);
  Reply InfoOf(std::int64_t account);
  Reply InfoAnswer(const AccountInfo& info);
  Reply CounterOf(std::int64_t account);
  Reply CounterAnswer(const AccountInfo& info);
  // The answer to saves that cannot be stored, if any.
  std::optional<Reply> RefusedSaves(const Call& call);

  AccountStore& accounts_;
  Authenticator& auth_;
  PasswordHasher& hasher_;
  AddressQuota& registrations_;
};

}  // namespace qserver
