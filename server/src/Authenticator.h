#pragma once
// Checks a login and password: first against the in-memory record of verified ones,
// then (throttled) against the Argon2id hash in the database.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "server/src/AccountStore.h"

namespace qserver {

class CredentialCache;
class LoginThrottle;
class PasswordHasher;

enum class AuthStatus {
  Accepted,
  Refused,     // no such account or a wrong password: the game's "logerror"
  Busy,        // too many checks for this login or address right now: try later
  Overloaded,  // the password hashing queue is full: try later
};

struct AuthResult {
  AuthStatus status = AuthStatus::Refused;
  std::int64_t accountId = 0;
  // A refusal is to be answered only after `delay`, keeping `hold` until then.
  std::chrono::milliseconds delay{0};
  std::shared_ptr<void> hold;
};

class Authenticator {
 public:
  // `sharedDatabase`: other servers may change passwords and logins at any moment.
  Authenticator(AccountStore& accounts, PasswordHasher& hasher, CredentialCache& cache, LoginThrottle& throttle,
                bool sharedDatabase = false);

  AuthResult Check(std::string_view login, std::string_view password, std::string_view address);
  // The account when this login and password were verified before and still hold: no
  // hashing, no throttle, nothing to wait for but the stored hash's read on a shared
  // database. None says nothing: Check() decides.
  std::optional<std::int64_t> Known(std::string_view login, std::string_view password);
  // On a shared database: the account and the stored hash a pair verified before was
  // checked against, without reading anything. The caller's write or read must itself
  // require that the account still has this login and hash. None says nothing: Check()
  // decides.
  std::optional<AccountCredentials> Remembered(std::string_view login, std::string_view password);

  // After a registration or a change of credentials, which know the password already.
  // `storedHash` is the hash just stored for this password, when the caller made it.
  void Remember(std::string_view login, std::string_view password, std::int64_t accountId,
                std::string_view storedHash = {});
  void Forget(std::string_view login);

 private:
  AccountStore& accounts_;
  PasswordHasher& hasher_;
  CredentialCache& cache_;
  LoginThrottle& throttle_;
  bool sharedDatabase_;
};

}  // namespace qserver
