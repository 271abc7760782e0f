#include "server/src/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <stdexcept>
#include <thread>

#include <openssl/ssl.h>

#include "server/src/HttpSessionStart.h"

namespace qserver {

namespace net = boost::asio;
using error_code = boost::system::error_code;

namespace {

using tcp = net::ip::tcp;

std::string ClientAddress(const tcp::socket& socket) {
  error_code ec;
  const auto endpoint = socket.remote_endpoint(ec);
  if (ec) return "-";
  auto address = endpoint.address();
  // An IPv4 client on a dual-stack socket: show its plain address.
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
  }
  return address.to_string();
}

unsigned IoThreadsFor(unsigned wanted) {
  if (wanted > 0) return wanted;
  return std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
}

}  // namespace

struct HttpServer::State {
  State(HttpHandler& h, const ConnectionLimits& l, TrustedProxies p)
      : handler(h),
        limits(l),
        proxies(std::move(p)),
        threads(IoThreadsFor(l.ioThreads)),
        registry(l.maxConnections),
        context{handler, limits, proxies, registry, stopping},
        loops(MakeLoops(threads)),
        acceptor(*loops.front()),
        retry(acceptor.get_executor()) {}

  // One event loop per thread, each with connections of its own: a connection is only
  // ever served by its loop's thread, so nothing is shared between the threads but the
  // handing over of answers that workers made.
  static std::vector<std::unique_ptr<net::io_context>> MakeLoops(unsigned count) {
    std::vector<std::unique_ptr<net::io_context>> made;
    for (unsigned i = 0; i < count; ++i) made.push_back(std::make_unique<net::io_context>(1));
    return made;
  }

  net::io_context& NextLoop() {
    next = (next + 1) % loops.size();
    return *loops[next];
  }

  void Accept() {
    acceptor.async_accept(NextLoop(), [this](error_code ec, tcp::socket socket) {
      if (ec == net::error::operation_aborted || !acceptor.is_open()) return;
      if (ec) {
        // Out of descriptors or the like: try again shortly instead of spinning.
        retry.expires_after(std::chrono::milliseconds(50));
        retry.async_wait([this](error_code wait) {
          if (!wait) Accept();
        });
        return;
      }
      Admit(std::move(socket));
      Accept();
    });
  }

  void Admit(tcp::socket socket) {
    error_code ignored;
    if (stopping || !registry.MakeRoom()) {
      handler.RefusedConnection();
      socket.close(ignored);
      return;
    }
    socket.set_option(tcp::no_delay(true), ignored);
    std::string address = ClientAddress(socket);
    if (tls) {
      StartTlsSession(std::move(socket), *tls, std::move(address), context);
    } else {
      StartPlainSession(std::move(socket), std::move(address), context);
    }
  }

  // Sessions left in the event loops when they go still name the registry and the
  // TLS settings, so those are made first and go last.
  HttpHandler& handler;
  const ConnectionLimits limits;
  const TrustedProxies proxies;
  const unsigned threads;
  ConnectionRegistry registry;
  std::atomic<bool> stopping{false};
  SessionContext context;
  std::optional<net::ssl::context> tls;
  std::vector<std::unique_ptr<net::io_context>> loops;
  std::size_t next = 0;  // the loop of the next connection; the acceptor's thread only
  tcp::acceptor acceptor;
  net::steady_timer retry;
  std::vector<std::thread> running;
};

HttpServer::HttpServer(HttpHandler& handler, const ConnectionLimits& limits, TrustedProxies proxies,
                       const std::string& certFile, const std::string& keyFile)
    : state_(std::make_unique<State>(handler, limits, std::move(proxies))) {
  if (certFile.empty()) return;
  auto& tls = state_->tls.emplace(net::ssl::context::tls_server);
  tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                  net::ssl::context::single_dh_use);
  SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
  error_code ec;
  tls.use_certificate_chain_file(certFile, ec);
  if (!ec) tls.use_private_key_file(keyFile, net::ssl::context::pem, ec);
  if (ec) throw std::runtime_error("cannot load the certificate " + certFile + " with the key " + keyFile);
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind(const std::string& host, int port) {
  auto& s = *state_;
  error_code ec;
  tcp::resolver resolver(*s.loops.front());
  const auto found =
      resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec || found.empty()) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  const tcp::endpoint endpoint = found.begin()->endpoint();
  s.acceptor.open(endpoint.protocol(), ec);
  if (!ec) s.acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) s.acceptor.bind(endpoint, ec);
  if (!ec) s.acceptor.listen(1024, ec);
  if (ec) {
    error_code ignored;
    s.acceptor.close(ignored);
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message());
  }
  return s.acceptor.local_endpoint().port();
}

void HttpServer::Start() {
  auto& s = *state_;
  if (!s.running.empty()) return;
  net::post(s.acceptor.get_executor(), [&s] { s.Accept(); });
  for (auto& loop : s.loops) {
    s.running.emplace_back([&loop] {
      // Kept running while it has no connection.
      auto busy = net::make_work_guard(*loop);
      loop->run();
    });
  }
}

void HttpServer::Stop() {
  auto& s = *state_;
  if (s.running.empty()) return;
  s.stopping = true;
  net::post(s.acceptor.get_executor(), [&s] {
    error_code ignored;
    s.acceptor.close(ignored);
    s.retry.cancel();
  });
  // Connections waiting for a request go now; the others finish the one they are on.
  // A connection may only just be turning idle, so this is repeated until all are gone.
  const auto until = std::chrono::steady_clock::now() + s.limits.stopGrace;
  while (s.registry.Size() > 0 && std::chrono::steady_clock::now() < until) {
    for (auto phase : {ConnectionRegistry::Phase::Idle, ConnectionRegistry::Phase::Headers}) {
      s.registry.AbortAll(&phase);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  s.registry.AbortAll();
  const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (s.registry.Size() > 0 && std::chrono::steady_clock::now() < settle) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (auto& loop : s.loops) loop->stop();
  for (auto& thread : s.running) thread.join();
  s.running.clear();
}

std::size_t HttpServer::OpenConnections() const { return state_->registry.Size(); }

}  // namespace qserver
