#pragma once
// Money never wraps round: an amount that would take it past what an int holds stops it at
// that limit, so a rich player who goes on working stays rich.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillow {

inline int AddMoney(int money, std::int64_t amount) {
  return int(std::clamp<std::int64_t>(std::int64_t(money) + amount, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

}  // namespace quillow
