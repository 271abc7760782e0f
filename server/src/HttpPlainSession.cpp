/*
 * Starts a session on a plain TCP socket; its pending handlers hold the shared_ptr, so it outlives
 * this call.
 */
#include "server/src/HttpSession.h"
#include "server/src/HttpSessionStart.h"

namespace qserver {

void StartPlainSession(net::ip::tcp::socket socket, std::string address, SessionContext& context) {
  auto session = std::make_shared<HttpSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)),
                                                                  std::move(address), context);
  session->Start();
}

}  // namespace qserver
