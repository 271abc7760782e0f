#pragma once
// Recognises a login and password that Argon2id has already verified, without hashing
// again: the cache keeps an HMAC of them under a random key that exists only in this
// process's memory, never the password itself.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qserver {

class CredentialCache {
 public:
  using Generation = std::uint64_t;

  explicit CredentialCache(std::size_t capacity = 100000);

  // The account id when this exact login and password were verified before.
  std::optional<std::int64_t> Find(std::string_view login, std::string_view password) const;
  // The same, but only while the account's stored hash is still the one they were
  // verified against: when several servers share the database, another one may have
  // changed the password or the login since.
  std::optional<std::int64_t> Find(std::string_view login, std::string_view password,
                                   std::string_view storedHash) const;

  // The account and the stored hash this exact pair was verified against, from memory
  // alone: a write whose own condition is that hash (and the login) checks the pair
  // without a read before it.
  struct Verified {
    std::int64_t accountId = 0;
    std::string storedHash;
  };
  std::optional<Verified> FindVerified(std::string_view login, std::string_view password) const;

  // Read before looking the hash up; Remember() refuses to store a verification that
  // raced with a change of credentials (Forget() moves the generation on).
  Generation CurrentGeneration() const;
  void Remember(std::string_view login, std::string_view password, std::int64_t accountId, Generation seen,
                std::string_view verifiedHash = {});
  void Forget(std::string_view login);

 private:
  using Mac = std::array<unsigned char, 32>;
  struct Entry {
    std::int64_t accountId;
    Mac mac;
    Mac hashMac;             // of the stored hash the password was verified against
    std::string storedHash;  // the same hash, when it was given
  };
  Mac MacOf(std::string_view login, std::string_view password) const;
  Mac HashMac(std::string_view storedHash) const;
  const Entry* Matching(std::string_view login, const Mac& wanted) const;

  std::array<unsigned char, 32> key_{};
  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  Generation generation_ = 0;
};

}  // namespace qserver
