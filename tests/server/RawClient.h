#pragma once
// A bare TCP client for the tests that must send what no HTTP library would: slow
// bytes, oversized headers, conflicting lengths. It can speak from any loopback
// address (127.0.0.2, ...), so tests can tell apart clients at different places.

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace qserver::test {

struct RawAnswer {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class RawClient {
 public:
  // Connects to 127.0.0.1:port from `from`; Connected() is false when that failed.
  explicit RawClient(int port, const std::string& from = "127.0.0.1");
  RawClient(RawClient&& other) noexcept;
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient();

  bool Connected() const { return fd_ >= 0; }
  // False when the server no longer takes bytes.
  bool Send(const std::string& bytes);
  // One whole answer (by its Content-Length), or none within `timeout`.
  std::optional<RawAnswer> Answer(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // True when the server closed the connection within `timeout` (nothing more to read).
  bool ClosedWithin(std::chrono::milliseconds timeout);

 private:
  bool Fill(std::chrono::steady_clock::time_point until);

  int fd_ = -1;
  std::string pending_;
};

// "POST path HTTP/1.1" with a form body, or a GET when `body` is empty and `method` is GET.
std::string RawRequest(const std::string& method, const std::string& target, const std::string& body = {},
                       const std::string& extraHeaders = {});

}  // namespace qserver::test
