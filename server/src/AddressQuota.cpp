/*
 * Tops up a bucket from the time elapsed when its address next asks, so no timer runs. Take does
 * this under the mutex, which Sweep relies on its caller to hold.
 */
#include "server/src/AddressQuota.h"

#include <algorithm>

namespace qserver {

namespace {

// Past this many addresses, the ones with full buckets are forgotten (they hold nothing).
constexpr std::size_t kSweepAbove = 50000;

}  // namespace

// At least one second, so the refill never divides by zero.
AddressQuota::AddressQuota(unsigned allowance, std::chrono::seconds period)
    : allowance_(allowance), period_(std::max(period, std::chrono::seconds(1))) {}

bool AddressQuota::Take(std::string_view address, Clock::time_point now) {
  if (allowance_ == 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kSweepAbove) Sweep(now);
  auto [found, added] = buckets_.try_emplace(std::string(address));
  Bucket& bucket = found->second;
  if (added) {
    bucket.turns = allowance_;
  } else {
    const double elapsed = std::chrono::duration<double>(now - bucket.filledAt).count();
    // With an allowance of 5 per 60 seconds, 12 seconds give back 12 * 5 / 60 = 1 turn. Fractions
    // are kept, so a refused call loses no refill.
    bucket.turns = std::min<double>(allowance_, bucket.turns + elapsed * allowance_ / period_.count());
  }
  bucket.filledAt = now;
  if (bucket.turns < 1) return false;
  bucket.turns -= 1;
  return true;
}

void AddressQuota::Sweep(Clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& item) {
    const double elapsed = std::chrono::duration<double>(now - item.second.filledAt).count();
    return item.second.turns + elapsed * allowance_ / period_.count() >= allowance_;
  });
}

}  // namespace qserver
