#pragma once
// A real HTTP(S) server on a free port of 127.0.0.1 for the web request tests, run on its
// own thread, and a loop that steps engine frames until a request has its answer.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/Engine.h"
#include "engine/WebRequest.h"

template <class ServerType = httplib::Server>
class LoopbackHttpServer {
 public:
  template <class... Args>
  explicit LoopbackHttpServer(Args&&... args) : server_(std::forward<Args>(args)...) {
    // One request a connection, so stopping never waits for an idle connection.
    server_.set_keep_alive_max_count(1);
  }
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Handlers go here before Start.
  ServerType& server() { return server_; }

  // Listens from here on (connections queue until the thread accepts them); false when no
  // port could be had.
  bool Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop asked before the thread is listening would be lost and leave it running for
    // ever: return only once it listens.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_.is_running();
  }
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/" (or https), ready for paths to be appended.
  std::string Url(const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/";
  }

 private:
  ServerType server_;
  std::thread thread_;
  int port_ = 0;
};

// Steps frames (a sixtieth of a second each) until `done()` holds or `limit` of wall time
// has passed; true when it holds. The limit only says when to give up: a loaded machine or a
// sanitized build can take seconds over a TLS handshake on loopback.
template <class Done>
bool FramesUntil(engine::Engine& engine, Done done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline bool FramesUntilDone(engine::Engine& engine, const engine::WebRequestPtr& request,
                            std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  return FramesUntil(
      engine, [&] { return request->isDone(); }, limit);
}
