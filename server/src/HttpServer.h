#pragma once
// The server's HTTP/1.1 side, on Boost.Beast and Boost.Asio: a few threads serve every
// connection without blocking, each connection with deadlines for its headers and its
// body, strict limits on their sizes, and a cap on how many are open. Requests are
// handed to an HttpHandler, which answers them from any thread.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/src/TrustedProxies.h"

namespace qserver {

struct ConnectionLimits {
  std::size_t maxRequestLine = (1u << 20) + 8192;  // 1 MiB of query and room for the rest
  std::size_t maxHeaderBytes = 16u << 10;          // the header fields after the request line
  std::size_t maxBodyBytes = 4u << 20;
  std::chrono::milliseconds headerTimeout{10000};  // from the first byte to the end of the headers
  std::chrono::milliseconds bodyTimeout{30000};    // the whole body
  std::chrono::milliseconds idleTimeout{5000};     // waiting for the next request
  std::chrono::milliseconds writeTimeout{10000};   // the whole answer
  std::chrono::milliseconds stopGrace{10000};      // for requests in progress at a stop
  std::size_t keepAliveRequests = 100;
  std::size_t maxConnections = 4096;
  unsigned ioThreads = 0;  // 0: as many as cores, at most 16
};

struct HttpRequest {
  std::string method;
  std::string target;  // as sent
  std::string path;    // the target up to "?", percent-decoded
  std::optional<std::string> contentType;
  bool hasBody = false;  // a length or a chunked body was announced
  std::string body;
  std::string address;  // the client's: the socket's, or the one a trusted proxy names
  // A client was named in X-Forwarded-For or X-Real-IP by someone who is not a trusted
  // proxy: `address` is then the socket's, which may be a proxy's.
  bool unbelievedForward = false;
  std::chrono::steady_clock::time_point startedAt{};
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  bool close = false;  // hang up after this answer
  // Sent only after this wait; `hold` is kept until the answer is out.
  std::chrono::milliseconds delay{0};
  std::shared_ptr<void> hold;
};

class HttpHandler {
 public:
  using Respond = std::function<void(HttpAnswer)>;
  virtual ~HttpHandler() = default;

  // Called once the headers are read: an answer turns the request away before its
  // body is read (the connection is then closed); none reads on.
  virtual std::optional<HttpAnswer> Screen(const HttpRequest& request) = 0;
  // The whole request; `respond` may be called from any thread, once.
  virtual void Handle(HttpRequest request, Respond respond) = 0;
  // Every answer that went out, and requests that could not be read (`path` then says
  // what was wrong; the status is what was, or would have been, answered).
  virtual void Logged(const std::string& address, const std::string& method, const std::string& path, int status,
                      std::size_t bytes, std::chrono::microseconds took) = 0;
  // A connection was closed at once because too many were open.
  virtual void RefusedConnection() {}
};

class HttpServer {
 public:
  // Plain http when `certFile` is empty. Throws std::runtime_error when the
  // certificate or key cannot be loaded. Requests from `proxies` are taken to come from
  // the client they name.
  HttpServer(HttpHandler& handler, const ConnectionLimits& limits, TrustedProxies proxies = {},
             const std::string& certFile = {}, const std::string& keyFile = {});
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  ~HttpServer();

  // Binds (port 0: any free port) and answers the port; throws std::runtime_error.
  int Bind(const std::string& host, int port);
  // Serves on threads of its own.
  void Start();
  // Stops accepting, closes idle connections, lets requests in progress finish (up
  // to the stop grace), then ends the threads.
  void Stop();

  std::size_t OpenConnections() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qserver
