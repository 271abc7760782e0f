/*
 * Builds one UTC-stamped line per request or note and passes it to the sink, or to standard output
 * without one. Request escapes address, method and path, while Note keeps its text as given. Both
 * end in Write, whose mutex keeps lines whole; the time is taken before that lock, so lines may
 * land slightly out of order.
 */
#include "server/src/RequestLog.h"

#include <cstdio>
#include <ctime>

namespace qserver {

namespace {

std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buffer;
}

}  // namespace

RequestLog::RequestLog(Sink sink) : sink_(std::move(sink)) {}

std::string RequestLog::Printable(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Tested before each byte, so an escape can overshoot: with limit 16 and 15 characters
    // written, %0A makes 18.
    if (out.size() >= limit) {
      out += "...";
      break;
    }
    if (c > 0x20 && c < 0x7F && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void RequestLog::Request(std::string_view address, std::string_view method, std::string_view path, int status,
                         std::size_t bytes, std::chrono::microseconds took) {
  char tail[64];
  std::snprintf(tail, sizeof tail, " %d %zuB %.1fms", status, bytes, static_cast<double>(took.count()) / 1000.0);
  Write(Timestamp() + " " + Printable(address, 64) + " " + Printable(method, 16) + " " + Printable(path) + tail);
}

void RequestLog::Note(std::string_view text) { Write(Timestamp() + " " + std::string(text)); }

void RequestLog::Write(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (sink_) {
    // Called with the mutex held: a sink that logs through this object would deadlock.
    sink_(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace qserver
