#include "Authenticator.h"

#include "AccountStore.h"
#include "CredentialCache.h"
#include "LoginThrottle.h"
#include "PasswordHasher.h"
#include "TextRules.h"


namespace qserver {

Authenticator::Authenticator(AccountStore& accounts, PasswordHasher& hasher, CredentialCache& cache,
                             LoginThrottle& throttle)
    : accounts_(accounts), hasher_(hasher), cache_(cache), throttle_(throttle) {}

AuthResult Authenticator::check(std::string_view login, std::string_view password, std::string_view address) {
    // Empty credentials are what the game sends after a log-out; nothing is being guessed.
    if (login.empty() || password.empty() || login.size() > kMaxLoginBytes || password.size() > kMaxPasswordBytes) {
        return {AuthStatus::Refused, 0};
    }
    if (auto known = cache_.find(login, password)) return {AuthStatus::Accepted, *known};

    auto ticket = throttle_.enter(login, address);
    if (!ticket) return {AuthStatus::Busy, 0};

    const auto generation = cache_.generation();
    auto stored = accounts_.findCredentials(login);
    bool verified = false;
    try {
        verified = stored && hasher_.verify(stored->passwordHash, password);
    } catch (const HashPoolBusy&) {
        return {AuthStatus::Overloaded, 0};
    }
    if (verified) {
        throttle_.succeeded(*ticket);
        cache_.remember(login, password, stored->id, generation);
        return {AuthStatus::Accepted, stored->id};
    }
    // Hold the answer (and this check's place) back, so guesses come slowly; the wait
    // is a timer of the connection, not a sleeping thread.
    AuthResult refused{AuthStatus::Refused, 0, throttle_.failed(*ticket), nullptr};
    if (refused.delay.count() > 0) refused.hold = std::make_shared<LoginThrottle::Ticket>(std::move(*ticket));
    return refused;
}

void Authenticator::remember(std::string_view login, std::string_view password, std::int64_t accountId) {
    cache_.remember(login, password, accountId, cache_.generation());
}

void Authenticator::forget(std::string_view login) { cache_.forget(login); }

}  // namespace qserver
