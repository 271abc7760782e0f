#pragma once
// Argon2id password hashes (libsodium's crypto_pwhash_str). Hashing is slow and takes
// memory on purpose, so it runs on a few threads of its own with a short queue: a burst
// of log-ins or registrations waits there, and past the queue it is turned away.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qserver {

class WorkerPool;

// Every hashing thread is busy and the queue is full: try again later.
class HashPoolBusy : public std::runtime_error {
 public:
  HashPoolBusy() : std::runtime_error("the password hashing queue is full") {}
};

class PasswordHasher {
 public:
  enum class Strength {
    Interactive,   // libsodium's interactive limits: about 0.1 s and 64 MiB a hash
    FastForTests,  // the smallest limits libsodium allows; never for real accounts
  };

  // `threads` hash at once; up to `maxQueued` more wait.
  PasswordHasher(Strength strength, unsigned threads, std::size_t maxQueued = 64);
  ~PasswordHasher();

  // Both wait for the hashing threads; they throw HashPoolBusy when the queue is full.
  std::string Hash(std::string_view password) const;
  // Any stored Argon2id hash verifies, whatever limits it was made with.
  bool Verify(std::string_view storedHash, std::string_view password) const;

  std::size_t Queued() const;
  std::size_t Busy() const;

  // A password for a player who left the field empty: 12 letters and digits, without
  // the ones that are easily mixed up (0/O, 1/l/I), short enough to type on a phone.
  static std::string GeneratePassword();

 private:
  unsigned long long opsLimit_;
  std::size_t memLimit_;
  std::unique_ptr<WorkerPool> pool_;
};

}  // namespace qserver
