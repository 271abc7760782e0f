#include "PasswordHasher.h"

#include <sodium.h>

#include <cstdint>
#include <semaphore>
#include <stdexcept>

namespace qserver {

class PasswordHasher::Gate {
public:
    explicit Gate(unsigned concurrent) : slots_(static_cast<std::ptrdiff_t>(concurrent)) {}

    // Holds one of the slots while it lives.
    class Ticket {
    public:
        explicit Ticket(Gate& gate) : gate_(gate) { gate_.slots_.acquire(); }
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() { gate_.slots_.release(); }

    private:
        Gate& gate_;
    };

private:
    std::counting_semaphore<4096> slots_;
};

PasswordHasher::PasswordHasher(Strength strength, unsigned concurrent)
    : opsLimit_(strength == Strength::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN),
      memLimit_(strength == Strength::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN),
      gate_(std::make_unique<Gate>(concurrent == 0 ? 1 : (concurrent > 4096 ? 4096 : concurrent))) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

PasswordHasher::~PasswordHasher() = default;

std::string PasswordHasher::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    Gate::Ticket ticket(*gate_);
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return out;
}

bool PasswordHasher::verify(std::string_view storedHash, std::string_view password) const {
    std::string terminated(storedHash);  // crypto_pwhash_str_verify reads a C string
    Gate::Ticket ticket(*gate_);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

std::string PasswordHasher::generatePassword() {
    static constexpr char kAlphabet[] = "23456789abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ";
    constexpr std::uint32_t kSize = sizeof(kAlphabet) - 1;
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    std::string password(12, ' ');
    for (char& c : password) c = kAlphabet[randombytes_uniform(kSize)];
    return password;
}

}  // namespace qserver
