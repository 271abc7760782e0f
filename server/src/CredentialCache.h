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
    std::optional<std::int64_t> find(std::string_view login, std::string_view password) const;

    // Read before looking the hash up; remember() refuses to store a verification that
    // raced with a change of credentials (forget() moves the generation on).
    Generation generation() const;
    void remember(std::string_view login, std::string_view password, std::int64_t accountId, Generation seen);
    void forget(std::string_view login);

private:
    using Mac = std::array<unsigned char, 32>;
    struct Entry {
        std::int64_t accountId;
        Mac mac;
    };
    Mac mac(std::string_view login, std::string_view password) const;

    std::array<unsigned char, 32> key_{};
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    Generation generation_ = 0;
};

}  // namespace qserver
