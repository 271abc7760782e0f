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
class AddressQuota;
class Authenticator;
class PasswordHasher;

class AccountEndpoints {
 public:
  // `registrations` limits how often one address may register.
  AccountEndpoints(AccountStore& accounts, Authenticator& auth, PasswordHasher& hasher, AddressQuota& registrations);

  Reply getInfo(const Call& call);         // "getInfo.php": the account information as JSON
  Reply upload(const Call& call);          // "set.php": stores s1, s2 (and s3); the new counter
  Reply registration(const Call& call);    // "reg.php": the password (chosen when empty)
  Reply changePassword(const Call& call);  // "chpass.php": the new password
  Reply changeLogin(const Call& call);     // "chlog.php": the new login
  Reply counter(const Call& call);         // "getNum.php": the save counter
  Reply merge(const Call& call);           // "merge.php": takes in another account's save
  Reply reset(const Call& call);           // "reset.php": {"success": ...}

  // The same answers given at once, when "log" and "pass" are a pair verified before:
  // only reads, nothing to hash or wait for. None: the request goes the long way above.
  std::optional<Reply> getInfoAtOnce(const Call& call);
  std::optional<Reply> counterAtOnce(const Call& call);
  // An upload of such a pair, where the database queues its writes without a thread
  // waiting: false leaves the request to upload(). True: `answer` is called once, maybe
  // later on another thread, with what makes the reply (it throws what upload() would);
  // `call` must live until then.
  using Answer = std::function<void(const std::function<Reply()>& reply)>;
  bool uploadAtOnce(const std::shared_ptr<const Call>& call, Answer answer);

 private:
  // The account named by "log" and "pass", or the answer that refuses the request.
  struct Checked {
    std::optional<std::int64_t> account;
    Reply refusal;
  };
  Checked authenticate(const Call& call, std::string_view loginField = "log", std::string_view passwordField = "pass");
  std::optional<std::int64_t> knownAccount(const Call& call);
  std::optional<Reply> uploadAsKnown(const Call& call);
  Reply infoOf(std::int64_t account);
  Reply counterOf(std::int64_t account);
  // The answer to saves that cannot be stored, if any.
  std::optional<Reply> refusedSaves(const Call& call);

  AccountStore& accounts_;
  Authenticator& auth_;
  PasswordHasher& hasher_;
  AddressQuota& registrations_;
};

}  // namespace qserver
