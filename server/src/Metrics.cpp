/*
 * Counts requests, throttled answers and refused connections, and writes them out as Prometheus
 * text. The recording calls and Render take the same mutex, so a page shows one consistent state
 * of these counters; the gauges come from the caller and are not covered by it. Latencies are
 * stored one bucket per request and summed only while rendering, which keeps recording short.
 */
#include "server/src/Metrics.h"

#include <cstdio>

namespace qserver {

namespace {

std::string Number(double value) {
  char text[32];
  // Six significant digits without trailing zeros: 0.0025 stays 0.0025 and 10 prints as 10. The
  // longest such text fits well within the 32 bytes.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

void Metrics::Request(const std::string& endpoint, int status, std::chrono::microseconds took) {
  const double seconds = static_cast<double>(took.count()) / 1e6;
  std::lock_guard lock(mutex_);
  Endpoint& e = endpoints_[endpoint];
  ++e.byStatus[status];
  ++e.count;
  e.seconds += seconds;
  // Only the first bucket that fits is raised: 0.03 s counts under 0.05, and a request of exactly
  // 0.05 s does too. One of 12 s is past the last bound and shows up only in count and seconds.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) {
      ++e.buckets[i];
      break;
    }
  }
}

void Metrics::Throttled(std::string_view limit) {
  std::lock_guard lock(mutex_);
  // The map's std::less<> lets a string_view be looked up directly; a string is built only for a
  // limit not seen before.
  auto found = throttled_.find(limit);
  if (found == throttled_.end()) found = throttled_.emplace(std::string(limit), 0).first;
  ++found->second;
}

void Metrics::ConnectionRefused() {
  std::lock_guard lock(mutex_);
  ++connectionsRefused_;
}

std::string Metrics::Render(const MetricGauges& gauges) const {
  std::lock_guard lock(mutex_);
  std::string out;
  out += "# HELP quillow_requests_total Requests answered, by endpoint and status.\n";
  out += "# TYPE quillow_requests_total counter\n";
  for (const auto& [name, e] : endpoints_) {
    for (const auto& [status, count] : e.byStatus) {
      out += "quillow_requests_total{endpoint=\"" + name + "\",status=\"" + std::to_string(status) + "\"} " +
             std::to_string(count) + "\n";
    }
  }
  out += "# HELP quillow_request_duration_seconds Time from the first byte of a request to its answer.\n";
  out += "# TYPE quillow_request_duration_seconds histogram\n";
  for (const auto& [name, e] : endpoints_) {
    // Prometheus buckets are cumulative, so each line holds the sum up to its bound: stored counts
    // 2, 0, 3 come out as 2, 2, 5.
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      cumulative += e.buckets[i];
      out += "quillow_request_duration_seconds_bucket{endpoint=\"" + name + "\",le=\"" + Number(kBuckets[i]) + "\"} " +
             std::to_string(cumulative) + "\n";
    }
    // The +Inf bucket must equal the count line, and it takes in the requests slower than the last
    // bound.
    out += "quillow_request_duration_seconds_bucket{endpoint=\"" + name + "\",le=\"+Inf\"} " + std::to_string(e.count) +
           "\n";
    out += "quillow_request_duration_seconds_sum{endpoint=\"" + name + "\"} " + Number(e.seconds) + "\n";
    out += "quillow_request_duration_seconds_count{endpoint=\"" + name + "\"} " + std::to_string(e.count) + "\n";
  }
  out += "# HELP quillow_throttled_total Answers held back or turned away by a limit, by limit.\n";
  out += "# TYPE quillow_throttled_total counter\n";
  for (const auto& [limit, count] : throttled_) {
    out += "quillow_throttled_total{limit=\"" + limit + "\"} " + std::to_string(count) + "\n";
  }
  out += "# HELP quillow_connections_refused_total Connections closed at once because too many were open.\n";
  out += "# TYPE quillow_connections_refused_total counter\n";
  out += "quillow_connections_refused_total " + std::to_string(connectionsRefused_) + "\n";
  out += "# HELP quillow_open_connections Client connections open now.\n";
  out += "# TYPE quillow_open_connections gauge\n";
  out += "quillow_open_connections " + std::to_string(gauges.openConnections) + "\n";
  out += "# HELP quillow_hash_pool_queue Passwords waiting for a hashing thread.\n";
  out += "# TYPE quillow_hash_pool_queue gauge\n";
  out += "quillow_hash_pool_queue " + std::to_string(gauges.hashQueued) + "\n";
  out += "# HELP quillow_hash_pool_busy Hashing threads at work.\n";
  out += "# TYPE quillow_hash_pool_busy gauge\n";
  out += "quillow_hash_pool_busy " + std::to_string(gauges.hashBusy) + "\n";
  out += "# HELP quillow_hash_pool_threads Hashing threads.\n";
  out += "# TYPE quillow_hash_pool_threads gauge\n";
  out += "quillow_hash_pool_threads " + std::to_string(gauges.hashThreads) + "\n";
  out += "# HELP quillow_request_queue Requests waiting for a worker.\n";
  out += "# TYPE quillow_request_queue gauge\n";
  out += "quillow_request_queue " + std::to_string(gauges.requestQueued) + "\n";
  return out;
}

}  // namespace qserver
