#include "server/src/Authenticator.h"

#include "server/src/AccountStore.h"
#include "server/src/CredentialCache.h"
#include "server/src/LoginThrottle.h"
#include "server/src/PasswordHasher.h"
#include "server/src/TextRules.h"

namespace qserver {

Authenticator::Authenticator(AccountStore& accounts, PasswordHasher& hasher, CredentialCache& cache,
                             LoginThrottle& throttle, bool sharedDatabase)
    : accounts_(accounts), hasher_(hasher), cache_(cache), throttle_(throttle), sharedDatabase_(sharedDatabase) {}

AuthResult Authenticator::Check(std::string_view login, std::string_view password, std::string_view address) {
  // Empty credentials are what the game sends after a log-out; nothing is being guessed.
  if (login.empty() || password.empty() || login.size() > kMaxLoginBytes || password.size() > kMaxPasswordBytes) {
    return {AuthStatus::Refused, 0};
  }
  if (auto account = Known(login, password)) return {AuthStatus::Accepted, *account};

  auto ticket = throttle_.Enter(login, address);
  if (!ticket) return {AuthStatus::Busy, 0};

  const auto generation = cache_.CurrentGeneration();
  auto stored = accounts_.FindCredentials(login);
  bool verified = false;
  try {
    verified = stored && hasher_.Verify(stored->passwordHash, password);
  } catch (const HashPoolBusy&) {
    return {AuthStatus::Overloaded, 0};
  }
  if (verified) {
    throttle_.Succeeded(*ticket);
    cache_.Remember(login, password, stored->id, generation, stored->passwordHash);
    return {AuthStatus::Accepted, stored->id};
  }
  // Hold the answer (and this check's place) back, so guesses come slowly; the wait
  // is a timer of the connection, not a sleeping thread.
  AuthResult refused{AuthStatus::Refused, 0, throttle_.Failed(*ticket), nullptr};
  if (refused.delay.count() > 0) refused.hold = std::make_shared<LoginThrottle::Ticket>(std::move(*ticket));
  return refused;
}

std::optional<std::int64_t> Authenticator::Known(std::string_view login, std::string_view password) {
  if (login.empty() || password.empty()) return std::nullopt;
  if (!sharedDatabase_) return cache_.Find(login, password);
  // Another server may have changed the password or the login: the pair verified here
  // before counts only while the stored hash is still the one it matched.
  auto stored = accounts_.FindCredentials(login);
  if (!stored) return std::nullopt;
  auto account = cache_.Find(login, password, stored->passwordHash);
  if (account && *account == stored->id) return account;
  return std::nullopt;
}

std::optional<AccountCredentials> Authenticator::Remembered(std::string_view login, std::string_view password) {
  if (!sharedDatabase_ || login.empty() || password.empty()) return std::nullopt;
  auto verified = cache_.FindVerified(login, password);
  if (!verified) return std::nullopt;
  return AccountCredentials{verified->accountId, std::move(verified->storedHash)};
}

void Authenticator::Remember(std::string_view login, std::string_view password, std::int64_t accountId,
                             std::string_view storedHash) {
  // On a shared database the pair counts only together with the hash made for it (a hash
  // read back now may already be another server's newer one). Without it, the next
  // check verifies the pair with Argon2id and remembers it with its hash.
  if (sharedDatabase_ && storedHash.empty()) return;
  cache_.Remember(login, password, accountId, cache_.CurrentGeneration(), storedHash);
}

void Authenticator::Forget(std::string_view login) { cache_.Forget(login); }

}  // namespace qserver
