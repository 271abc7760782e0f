#pragma once
// How the server hands an accepted connection to its session, plain or TLS. Each kind of
// session is compiled in a unit of its own (HttpPlainSession.cpp, HttpTlsSession.cpp), so
// Boost.Beast stays out of the acceptor's unit and the heavy halves build side by side.

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <string>

#include "server/src/ConnectionRegistry.h"
#include "server/src/HttpServer.h"
#include "server/src/TrustedProxies.h"

namespace qserver {

// What the sessions share with their server.
struct SessionContext {
  HttpHandler& handler;
  const ConnectionLimits& limits;
  const TrustedProxies& proxies;
  ConnectionRegistry& registry;
  const std::atomic<bool>& stopping;
};

// Both start serving the connection at once; the session keeps itself alive.
void StartPlainSession(boost::asio::ip::tcp::socket socket, std::string address, SessionContext& context);
void StartTlsSession(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls, std::string address,
                     SessionContext& context);

}  // namespace qserver
