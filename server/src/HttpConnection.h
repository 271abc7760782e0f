#pragma once
// One client connection, read and written for cpp-httplib's request handling. The
// packaged library refuses request lines over 8 KiB, but a bug report carries the whole
// save in its query; so this stream reads each request line itself (up to a little over
// 1 MiB), hands the library a short line with the same path, and the full target is put
// back on the request before it is routed.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace qserver {

class RequestLog;

struct ConnectionLimits {
    std::size_t maxRequestLine = (1u << 20) + 8192;  // 1 MiB of query and room for the rest
    std::chrono::seconds readTimeout{5};
    std::chrono::seconds writeTimeout{5};
    std::chrono::seconds keepAliveTimeout{5};
    std::size_t keepAliveRequests = 100;
};

class ConnectionStream : public httplib::Stream {
public:
    // `tls` is the connection's OpenSSL session, or null for plain http.
    ConnectionStream(socket_t socket, SSL* tls, const ConnectionLimits& limits);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

    enum class Next { Request, Closed, LineTooLong };
    // Waits for the next request and reads its request line.
    Next nextRequest(const std::atomic<socket_t>& listening);

    // The target as sent, when it was too long to hand to the library; else empty.
    const std::string& fullTarget() const { return fullTarget_; }
    const std::string& method() const { return method_; }
    std::chrono::steady_clock::time_point startedAt() const { return startedAt_; }
    const std::string& remoteAddress() const { return remoteAddress_; }

    // The rest of the request could not be read: answer, then hang up.
    void closeAfterResponse() { closing_ = true; }
    bool closing() const { return closing_; }

    // The stream the calling thread is serving, for request handlers.
    static ConnectionStream* current();

private:
    bool fill(std::chrono::milliseconds timeout);
    bool waitReadable(std::chrono::milliseconds timeout) const;
    bool buffered() const;

    socket_t socket_;
    SSL* tls_;
    const ConnectionLimits& limits_;
    std::string buffer_;
    std::size_t position_ = 0;
    std::string line_;  // the request line as handed to the library
    std::size_t linePosition_ = 0;
    std::string fullTarget_;
    std::string method_;
    std::string remoteAddress_;
    int remotePort_ = 0;
    std::chrono::steady_clock::time_point startedAt_{};
    bool closing_ = false;
};

using ProcessRequest = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed,
                                          const std::function<void(httplib::Request&)>& setup)>;

// Serves requests on the connection until it closes, the server stops or the
// keep-alive allowance is used up.
void serveConnection(ConnectionStream& stream, const std::atomic<socket_t>& listening, const ConnectionLimits& limits,
                     RequestLog& log, const ProcessRequest& process);

}  // namespace qserver
