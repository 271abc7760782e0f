/*
 * Slows repeated log-in failures and caps the checks running at once, with one table of counts for
 * login-and-address keys and address keys alike. Enter takes a place under both keys and hands out
 * a Ticket; the caller reports Failed or Succeeded with it, and its destructor gives the places
 * back through Leave. The mutex guards the table, and a Ticket must not outlive its throttle,
 * since it points back to it.
 */
#include "server/src/LoginThrottle.h"

#include <algorithm>

#include "server/src/SharedFailureCounts.h"

namespace qserver {

namespace {

constexpr std::size_t kThrottleSweepAbove = 50000;
// Past this even recent failures are let go, so that a flood of made-up logins cannot
// fill the memory; the flood itself is held back by its address's own count.
constexpr std::size_t kHardLimit = 200000;

}  // namespace

LoginThrottle::LoginThrottle(ThrottleSettings settings) : settings_(settings) {}

LoginThrottle::Ticket::Ticket(LoginThrottle& owner, std::string loginKey, std::string addressKey)
    : owner_(&owner), loginKey_(std::move(loginKey)), addressKey_(std::move(addressKey)) {}

LoginThrottle::Ticket::Ticket(Ticket&& other) noexcept
    : owner_(other.owner_), loginKey_(std::move(other.loginKey_)), addressKey_(std::move(other.addressKey_)) {
  // A moved-from ticket has no owner, so its destructor does nothing and the places are given back
  // once.
  other.owner_ = nullptr;
}

LoginThrottle::Ticket::~Ticket() {
  if (owner_) owner_->Leave(*this);
}

LoginThrottle::Entry& LoginThrottle::EntryFor(const std::string& key, std::chrono::steady_clock::time_point now) {
  Entry& found = entries_[key];
  // An old count restarts at 0 when its key is looked up again; running is left alone, since those
  // checks still have to leave.
  if (found.failures > 0 && now - found.lastFailure > settings_.forgetAfter) found.failures = 0;
  return found;
}

std::chrono::milliseconds LoginThrottle::DelayFor(int failures, int freeFailures) const {
  int over = failures - freeFailures;
  if (over <= 0) return std::chrono::milliseconds{0};
  auto delay = settings_.baseDelay;
  // With the default settings the 4th failure of a login waits 250 ms, the 5th 500 ms and the 9th
  // 8000 ms; the loop stops there, so a huge count cannot overflow the delay.
  for (int i = 1; i < over && delay < settings_.maxDelay; ++i) delay *= 2;
  return std::min(delay, settings_.maxDelay);
}

std::optional<LoginThrottle::Ticket> LoginThrottle::Enter(std::string_view login, std::string_view address) {
  // The login's key names the address too: guesses from one place never count
  // against the same login asked for from another.
  std::string loginKey = "login:" + std::string(address) + "\n" + std::string(login);
  std::string addressKey = "address:" + std::string(address);
  auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // The sweep erases entries, so it runs before the references below are taken; a later insert
  // into the unordered_map leaves them valid.
  if (entries_.size() > kThrottleSweepAbove) Sweep(now);
  Entry& byLogin = EntryFor(loginKey, now);
  Entry& byAddress = EntryFor(addressKey, now);
  if (byLogin.running >= settings_.loginChecksAtOnce || byAddress.running >= settings_.addressChecksAtOnce) {
    return std::nullopt;
  }
  ++byLogin.running;
  ++byAddress.running;
  return Ticket(*this, std::move(loginKey), std::move(addressKey));
}

std::chrono::milliseconds LoginThrottle::Failed(const Ticket& ticket) {
  int sharedLogin = 0;
  int sharedAddress = 0;
  // Asked before the lock is taken, so other log-ins do not wait on the shared counts.
  if (shared_) {
    sharedLogin = shared_->AddFailure(ticket.loginKey_, settings_.forgetAfter);
    sharedAddress = shared_->AddFailure(ticket.addressKey_, settings_.forgetAfter);
  }
  auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  Entry& byLogin = EntryFor(ticket.loginKey_, now);
  Entry& byAddress = EntryFor(ticket.addressKey_, now);
  ++byLogin.failures;
  ++byAddress.failures;
  if (shared_) {
    byLogin.failures = sharedLogin;
    byAddress.failures = sharedAddress;
  }
  byLogin.lastFailure = now;
  byAddress.lastFailure = now;
  return std::max(DelayFor(byLogin.failures, settings_.loginFreeFailures),
                  DelayFor(byAddress.failures, settings_.addressFreeFailures));
}

void LoginThrottle::Succeeded(const Ticket& ticket) {
  // The address keeps its count: one good account must not wipe out a run of guesses
  // made from the same address.
  if (shared_) shared_->Clear(ticket.loginKey_);
  std::lock_guard lock(mutex_);
  entries_[ticket.loginKey_].failures = 0;
}

void LoginThrottle::Leave(const Ticket& ticket) {
  std::lock_guard lock(mutex_);
  for (const std::string* key : {&ticket.loginKey_, &ticket.addressKey_}) {
    auto found = entries_.find(*key);
    if (found == entries_.end()) continue;
    --found->second.running;
    // An entry with failures stays after its last check, so the next log-in still finds the count.
    if (found->second.running <= 0 && found->second.failures == 0) entries_.erase(found);
  }
}

void LoginThrottle::Sweep(std::chrono::steady_clock::time_point now) {
  std::erase_if(entries_, [&](const auto& item) {
    const Entry& e = item.second;
    return e.running <= 0 && (e.failures == 0 || now - e.lastFailure > settings_.forgetAfter);
  });
  // A running entry is kept even past the hard limit, as its ticket must still find it to count
  // itself out.
  if (entries_.size() > kHardLimit) std::erase_if(entries_, [](const auto& item) { return item.second.running <= 0; });
}

}  // namespace qserver
