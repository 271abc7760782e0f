#pragma once
// cpp-httplib's servers with our own connection handling (see HttpConnection.h):
// plain http for loopback, and HTTPS with a certificate and key.

#include "HttpConnection.h"

#include <httplib.h>

#include <string>

namespace qserver {

class RequestLog;

// The packaged library listens with a backlog of 5 connections, which a few dozen
// clients that reconnect at once overflow; Linux lets a listening socket widen it.
class Backlog {
public:
    virtual ~Backlog() = default;
    virtual bool widenBacklog(int connections) = 0;
};

class PlainListener : public httplib::Server, public Backlog {
public:
    PlainListener(const ConnectionLimits& limits, RequestLog& log);
    bool widenBacklog(int connections) override;

private:
    bool process_and_close_socket(socket_t socket) override;

    const ConnectionLimits& limits_;
    RequestLog& log_;
};

class TlsListener : public httplib::SSLServer, public Backlog {
public:
    // is_valid() is false when the certificate or key cannot be loaded.
    TlsListener(const std::string& certFile, const std::string& keyFile, const ConnectionLimits& limits,
                RequestLog& log);
    bool widenBacklog(int connections) override;

private:
    bool process_and_close_socket(socket_t socket) override;

    const ConnectionLimits& limits_;
    RequestLog& log_;
};

}  // namespace qserver
