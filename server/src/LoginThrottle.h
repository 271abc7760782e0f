#pragma once
// Slows down failed log-ins so that passwords cannot be tried at speed, and only for the
// one who guesses: failures are counted per login from one client address, and per
// address. A correct password is answered at once and clears its count; a wrong one is
// answered only after a wait that doubles with every failure past a few free ones. Only
// a couple of checks per login from one address (and a few per address) run at a time,
// so parallel connections do not get around the wait. The owner of a login, logging in
// from another address, is never held back by someone else's guesses.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qserver {

struct ThrottleSettings {
  int loginFreeFailures = 3;  // per login from one address
  int addressFreeFailures = 10;
  std::chrono::milliseconds baseDelay{250};
  std::chrono::milliseconds maxDelay{8000};
  std::chrono::seconds forgetAfter{15 * 60};
  int loginChecksAtOnce = 2;  // per login from one address
  int addressChecksAtOnce = 8;
};

class SharedFailureCounts;

class LoginThrottle {
 public:
  explicit LoginThrottle(ThrottleSettings settings);

  // Failures are then counted there, together with the other servers' (the checks
  // running at once stay this server's own). Set before the first check.
  void ShareFailuresThrough(SharedFailureCounts* counts) { shared_ = counts; }

  // A check in progress for one login from one address.
  class Ticket {
   public:
    Ticket(Ticket&& other) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    Ticket& operator=(Ticket&&) = delete;
    ~Ticket();

   private:
    friend class LoginThrottle;
    Ticket(LoginThrottle& owner, std::string loginKey, std::string addressKey);
    LoginThrottle* owner_;
    std::string loginKey_;
    std::string addressKey_;
  };

  // None when too many checks for this login or address are already running.
  std::optional<Ticket> Enter(std::string_view login, std::string_view address);
  // Counts a failure and answers how long to hold the answer back (keep the ticket
  // until the answer is sent, so the wait also holds the check's place).
  std::chrono::milliseconds Failed(const Ticket& ticket);
  void Succeeded(const Ticket& ticket);

 private:
  struct Entry {
    int failures = 0;
    int running = 0;
    std::chrono::steady_clock::time_point lastFailure{};
  };
  Entry& EntryFor(const std::string& key, std::chrono::steady_clock::time_point now);
  std::chrono::milliseconds DelayFor(int failures, int freeFailures) const;
  void Leave(const Ticket& ticket);
  void Sweep(std::chrono::steady_clock::time_point now);

  ThrottleSettings settings_;
  SharedFailureCounts* shared_ = nullptr;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace qserver
