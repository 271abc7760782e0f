#pragma once
// The server's counters for an operator's Prometheus: requests by endpoint and status,
// their latencies, answers held back or turned away by a limit, and gauges read when
// the page is asked for (open connections, the password hashing queue).

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace qserver {

struct MetricGauges {
  std::size_t openConnections = 0;
  std::size_t hashQueued = 0;  // passwords waiting for a hashing thread
  std::size_t hashBusy = 0;    // hashing threads at work
  unsigned hashThreads = 0;
  std::size_t requestQueued = 0;  // requests waiting for a worker
};

class Metrics {
 public:
  // `endpoint` is a known path, or "other": an attacker's paths must not make new series.
  void Request(const std::string& endpoint, int status, std::chrono::microseconds took);
  void Throttled(std::string_view limit);
  void ConnectionRefused();

  // The Prometheus text format (version 0.0.4).
  std::string Render(const MetricGauges& gauges) const;

  static constexpr std::array<double, 13> kBuckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1,
                                                   0.25,  0.5,    1,     2.5,  5,     10};

 private:
  struct Endpoint {
    std::map<int, std::uint64_t> byStatus;
    std::array<std::uint64_t, kBuckets.size()> buckets{};  // counts per bucket, not yet summed up
    std::uint64_t count = 0;
    double seconds = 0;
  };

  mutable std::mutex mutex_;
  std::map<std::string, Endpoint> endpoints_;
  std::map<std::string, std::uint64_t, std::less<>> throttled_;
  std::uint64_t connectionsRefused_ = 0;
};

}  // namespace qserver
