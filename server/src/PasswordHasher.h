#pragma once
// Argon2id password hashes (libsodium's crypto_pwhash_str). Hashing is slow and takes
// memory on purpose, so only a few run at once.

#include <memory>
#include <string>
#include <string_view>

namespace qserver {

class PasswordHasher {
public:
    enum class Strength {
        Interactive,   // libsodium's interactive limits: about 0.1 s and 64 MiB a hash
        FastForTests,  // the smallest limits libsodium allows; never for real accounts
    };

    PasswordHasher(Strength strength, unsigned concurrent);
    ~PasswordHasher();

    std::string hash(std::string_view password) const;
    // Any stored Argon2id hash verifies, whatever limits it was made with.
    bool verify(std::string_view storedHash, std::string_view password) const;

    // A password for a player who left the field empty: 12 letters and digits, without
    // the ones that are easily mixed up (0/O, 1/l/I), short enough to type on a phone.
    static std::string generatePassword();

private:
    class Gate;
    unsigned long long opsLimit_;
    std::size_t memLimit_;
    std::unique_ptr<Gate> gate_;
};

}  // namespace qserver
