/*
 * Serves accepted sockets for the plain and the TLS server, one blocking call per connection. Both
 * overrides set the socket timeouts, wrap the socket in a ConnectionStream on the stack and run
 * serveConnection, whose callback leads back into the library's process_request. The socket is
 * closed here, after the stream is done with it.
 */
#include "HttpListener.h"

#include <sys/socket.h>
#include <unistd.h>

namespace qserver {

namespace {

// Whole seconds only: 5 s becomes {5, 0}, and a limit of 0 would mean no timeout at all.
void setTimeouts(socket_t socket, const ConnectionLimits& limits) {
    timeval read{static_cast<time_t>(limits.readTimeout.count()), 0};
    timeval write{static_cast<time_t>(limits.writeTimeout.count()), 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &read, sizeof read);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &write, sizeof write);
}

void closeSocket(socket_t socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}  // namespace

PlainListener::PlainListener(const ConnectionLimits& limits, RequestLog& log) : limits_(limits), log_(log) {}

// Needs a bound svr_sock_; before that listen fails and this returns false.
bool PlainListener::widenBacklog(int connections) { return ::listen(svr_sock_, connections) == 0; }

bool PlainListener::process_and_close_socket(socket_t socket) {
    setTimeouts(socket, limits_);
    ConnectionStream stream(socket, nullptr, limits_);
    serveConnection(stream, svr_sock_, limits_, log_,
                    [this](httplib::Stream& s, bool closeConnection, bool& closed,
                           const std::function<void(httplib::Request&)>& setup) {
                        return process_request(s, closeConnection, closed, setup);
                    });
    closeSocket(socket);
    return true;
}

TlsListener::TlsListener(const std::string& certFile, const std::string& keyFile, const ConnectionLimits& limits,
                         RequestLog& log)
    : httplib::SSLServer(certFile.c_str(), keyFile.c_str()), limits_(limits), log_(log) {
    // The context is null when the certificate or key did not load.
    if (SSL_CTX* context = ssl_context()) SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
}

bool TlsListener::widenBacklog(int connections) { return ::listen(svr_sock_, connections) == 0; }

bool TlsListener::process_and_close_socket(socket_t socket) {
    // The socket timeouts bound the handshake too, so a silent client cannot hold a thread.
    setTimeouts(socket, limits_);
    SSL* tls = SSL_new(ssl_context());
    // Any failed step skips serving but still reaches the cleanup below.
    if (tls && SSL_set_fd(tls, socket) == 1 && SSL_accept(tls) == 1) {
        ConnectionStream stream(socket, tls, limits_);
        serveConnection(stream, svr_sock_, limits_, log_,
                        [this](httplib::Stream& s, bool closeConnection, bool& closed,
                               const std::function<void(httplib::Request&)>& setup) {
                            return process_request(s, closeConnection, closed, setup);
                        });
        SSL_shutdown(tls);
    }
    // SSL_set_fd leaves the descriptor with the caller, so freeing the session does not close the
    // socket.
    if (tls) SSL_free(tls);
    closeSocket(socket);
    return true;
}

}  // namespace qserver
