#pragma once
// One line per request: time, client address, method, path, status, answer size and
// time taken. Never the query, the form fields or the body, so no password or save
// reaches the log.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace qserver {

class RequestLog {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // Without a sink the lines go to standard output.
  explicit RequestLog(Sink sink = {});

  void Request(std::string_view address, std::string_view method, std::string_view path, int status, std::size_t bytes,
               std::chrono::microseconds took);
  // Start-up and shut-down notes, in the same stream.
  void Note(std::string_view text);

  // Printable ASCII stays; anything else becomes %XX, so a path cannot forge lines.
  static std::string Printable(std::string_view text, std::size_t limit = 200);

 private:
  void Write(const std::string& line);

  Sink sink_;
  std::mutex mutex_;
};

}  // namespace qserver
