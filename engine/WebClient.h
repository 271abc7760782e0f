#pragma once
// Carries the web requests in flight. The engine owns one and polls it at the start of every
// frame; nothing waits or blocks, so answers are handled on the main thread with no locks.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class WebRequest;

class WebClient {
 public:
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Certificates for HTTPS are checked against this file of CA certificates (PEM) instead of
  // the system's store; empty means the system's store. Applies to requests sent afterwards.
  void SetCaFile(std::string path) { caFile_ = std::move(path); }
  const std::string& caFile() const { return caFile_; }

  // A request that has not connected after `connect`, or not finished after `total`, fails.
  void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    connectTimeout_ = connect;
    totalTimeout_ = total;
  }
  std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
  std::chrono::milliseconds totalTimeout() const { return totalTimeout_; }

  // Moves every transfer on as far as it can go without waiting, then completes the
  // requests that finished.
  void Poll();

  // Requests still in flight.
  size_t activeCount() const { return active_.size(); }

 private:
  friend class WebRequest;
  // The request's transfer joins or leaves the running ones.
  bool Add(WebRequest& request);
  void Remove(WebRequest& request);

  void* multi_ = nullptr;  // the libcurl multi handle (kept out of this header)
  std::vector<WebRequest*> active_;
  std::string caFile_;
  std::chrono::milliseconds connectTimeout_{10000};
  std::chrono::milliseconds totalTimeout_{30000};
};

}  // namespace engine
