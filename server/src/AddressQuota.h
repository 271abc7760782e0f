#pragma once
// How often one client address may do something (register, send a report): a bucket of
// `allowance` turns per address that fills up again evenly over `period`. An address that
// has used its turns waits for the bucket to refill; others are not affected.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qserver {

class AddressQuota {
 public:
  using Clock = std::chrono::steady_clock;

  // An allowance of 0 means no limit.
  AddressQuota(unsigned allowance, std::chrono::seconds period);

  // Takes one turn for `address`; false when it has none left.
  bool Take(std::string_view address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double turns = 0;
    Clock::time_point filledAt{};
  };
  void Sweep(Clock::time_point now);

  const unsigned allowance_;
  const std::chrono::seconds period_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace qserver
