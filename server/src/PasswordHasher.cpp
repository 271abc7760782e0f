/*
 * Hashes and checks passwords with libsodium on a bounded worker pool, while the calling thread
 * waits for the outcome. Hash and Verify both go through OnPool, which carries the result or the
 * exception back; a refused submission throws before any hashing starts.
 */
#include "server/src/PasswordHasher.h"

#include <sodium.h>

#include <cstdint>
#include <future>

#include "server/src/WorkerPool.h"

namespace qserver {

namespace {

// Runs `work` on the pool and waits for its result.
template <class Work>
auto OnPool(WorkerPool& pool, Work work) {
  using Result = decltype(work());
  // A packaged_task can only be moved; behind a shared_ptr, the lambda that runs it can be copied.
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
  auto result = task->get_future();
  if (!pool.Submit([task] { (*task)(); })) throw HashPoolBusy();
  // An exception thrown by the work is rethrown here, on the caller's thread.
  return result.get();
}

}  // namespace

PasswordHasher::PasswordHasher(Strength strength, unsigned threads, std::size_t maxQueued)
    : opsLimit_(strength == Strength::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN),
      memLimit_(strength == Strength::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN) {
  // libsodium must be ready before a pool thread uses it.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  pool_ = std::make_unique<WorkerPool>(threads == 0 ? 1 : threads, maxQueued);
}

PasswordHasher::~PasswordHasher() = default;

std::string PasswordHasher::Hash(std::string_view password) const {
  std::string plain(password);
  return OnPool(*pool_, [this, plain] {
    char out[crypto_pwhash_STRBYTES];
    // The string written holds the salt and the limits too, which is why Verify needs neither.
    if (crypto_pwhash_str_alg(out, plain.data(), plain.size(), opsLimit_, memLimit_, crypto_pwhash_ALG_ARGON2ID13) !=
        0) {
      throw std::runtime_error("out of memory while hashing a password");
    }
    return std::string(out);
  });
}

bool PasswordHasher::Verify(std::string_view storedHash, std::string_view password) const {
  std::string terminated(storedHash);  // crypto_pwhash_str_verify reads a C string
  std::string plain(password);
  return OnPool(*pool_, [terminated, plain] {
    return crypto_pwhash_str_verify(terminated.c_str(), plain.data(), plain.size()) == 0;
  });
}

std::size_t PasswordHasher::Queued() const { return pool_->Queued(); }

std::size_t PasswordHasher::Busy() const { return pool_->Busy(); }

std::string PasswordHasher::GeneratePassword() {
  static constexpr char kAlphabet[] = "23456789abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ";
  constexpr std::uint32_t kSize = sizeof(kAlphabet) - 1;
  // Being static, this may run before any hasher exists; calling sodium_init again is harmless.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  std::string password(12, ' ');
  // randombytes_uniform draws without the bias a plain modulo would bring.
  for (char& c : password) c = kAlphabet[randombytes_uniform(kSize)];
  return password;
}

}  // namespace qserver
