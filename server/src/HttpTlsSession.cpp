/*
 * Moves the accepted socket into a TLS stream owned by a shared session; the local pointer goes on
 * return, so Start must leave something holding the session.
 */
#include "server/src/HttpSession.h"
#include "server/src/HttpSessionStart.h"

namespace qserver {

void StartTlsSession(net::ip::tcp::socket socket, net::ssl::context& tls, std::string address,
                     SessionContext& context) {
  using Stream = beast::ssl_stream<beast::tcp_stream>;
  auto session = std::make_shared<HttpSession<Stream>>(Stream(beast::tcp_stream(std::move(socket)), tls),
                                                       std::move(address), context);
  session->Start();
}

}  // namespace qserver
