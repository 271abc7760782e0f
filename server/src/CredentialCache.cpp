/*
 * Remembers verified logins as keyed MACs so that a repeated check costs an HMAC instead of a
 * password hash. Lookups compute the MAC of the given pair and compare it with the one entry its
 * login may have; the stricter ones also involve the stored hash. Remember() and Forget() are tied
 * by a generation counter: the caller reads it before verifying and hands it back with the result.
 * One mutex guards the map and the counter, while the key is set once in the constructor and then
 * only read.
 */
#include "server/src/CredentialCache.h"

#include <sodium.h>

#include <stdexcept>

namespace qserver {

CredentialCache::CredentialCache(std::size_t capacity) : capacity_(capacity) {
  // Must come before the key is generated. A repeated call returns 1, not an error, so several
  // caches may be created.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  static_assert(sizeof(key_) == crypto_auth_hmacsha256_KEYBYTES);
  crypto_auth_hmacsha256_keygen(key_.data());
}

CredentialCache::Mac CredentialCache::MacOf(std::string_view login, std::string_view password) const {
  // The login's length goes first so that no other split of the same bytes matches.
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, key_.data(), key_.size());
  // Without it "ab" with "c" and "a" with "bc" would give the same MAC; the lengths 2 and 1 tell
  // them apart.
  const std::uint64_t length = login.size();
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(&length), sizeof(length));
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(login.data()), login.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(password.data()), password.size());
  Mac out;
  crypto_auth_hmacsha256_final(&state, out.data());
  return out;
}

CredentialCache::Mac CredentialCache::HashMac(std::string_view storedHash) const {
  Mac out;
  crypto_auth_hmacsha256(out.data(), reinterpret_cast<const unsigned char*>(storedHash.data()), storedHash.size(),
                         key_.data());
  return out;
}

// Call with mutex_ held, and use the pointer only while it is held, because it points into the
// map. sodium_memcmp takes the same time wherever the bytes differ.
const CredentialCache::Entry* CredentialCache::Matching(std::string_view login, const Mac& wanted) const {
  auto found = entries_.find(std::string(login));
  if (found == entries_.end()) return nullptr;
  if (sodium_memcmp(found->second.mac.data(), wanted.data(), wanted.size()) != 0) return nullptr;
  return &found->second;
}

std::optional<std::int64_t> CredentialCache::Find(std::string_view login, std::string_view password) const {
  // The MAC needs only the key, so it is computed before the lock to keep the locked part short.
  const Mac wanted = MacOf(login, password);
  std::lock_guard lock(mutex_);
  const Entry* entry = Matching(login, wanted);
  if (!entry) return std::nullopt;
  return entry->accountId;
}

std::optional<std::int64_t> CredentialCache::Find(std::string_view login, std::string_view password,
                                                  std::string_view storedHash) const {
  const Mac wanted = MacOf(login, password);
  const Mac wantedHash = HashMac(storedHash);
  std::lock_guard lock(mutex_);
  const Entry* entry = Matching(login, wanted);
  if (!entry || sodium_memcmp(entry->hashMac.data(), wantedHash.data(), wantedHash.size()) != 0) return std::nullopt;
  return entry->accountId;
}

std::optional<CredentialCache::Verified> CredentialCache::FindVerified(std::string_view login,
                                                                       std::string_view password) const {
  const Mac wanted = MacOf(login, password);
  std::lock_guard lock(mutex_);
  const Entry* entry = Matching(login, wanted);
  // A pair remembered without its hash gives nothing here, as there would be no hash for the
  // caller's write to test.
  if (!entry || entry->storedHash.empty()) return std::nullopt;
  return Verified{entry->accountId, entry->storedHash};
}

CredentialCache::Generation CredentialCache::CurrentGeneration() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

void CredentialCache::Remember(std::string_view login, std::string_view password, std::int64_t accountId,
                               Generation seen, std::string_view verifiedHash) {
  const Mac value = MacOf(login, password);
  const Mac hashValue = HashMac(verifiedHash);
  std::lock_guard lock(mutex_);
  // If generation 5 was read and a Forget() made it 6 meanwhile, the result is dropped, since it
  // may rest on old credentials.
  if (seen != generation_) return;
  // Full: start afresh; each player pays one more Argon2id check, nothing worse.
  if (entries_.size() >= capacity_) entries_.clear();
  entries_.insert_or_assign(std::string(login), Entry{accountId, value, hashValue, std::string(verifiedHash)});
}

void CredentialCache::Forget(std::string_view login) {
  std::lock_guard lock(mutex_);
  entries_.erase(std::string(login));
  // Moves on even when the login had no entry, because a verification of it may still be under
  // way. The counter is shared, so other logins' pending results are dropped too and have to be
  // verified again.
  ++generation_;
}

}  // namespace qserver
