/*
 * Runs one client connection from its first request to its hang-up on the calling thread.
 * serveConnection loops over nextRequest, which waits for bytes, takes the request line out of the
 * shared input buffer and keeps it aside; the process callback then reads that line back through
 * read(), followed by the headers and body still in the buffer. A very long target is parked in
 * fullTarget_ and put back on the request by the setup callback. nextRequest must run before each
 * process call, since it resets this per-request state.
 */
#include "HttpConnection.h"

#include "RequestLog.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qserver {

namespace {

// Set only while serveConnection runs on this thread, so current() gives null elsewhere.
thread_local ConnectionStream* currentStream = nullptr;

// What the library itself accepts as a request line, with a margin.
constexpr std::size_t kLibraryLineLimit = 8000;
constexpr std::size_t kReadChunk = 16384;
constexpr std::chrono::milliseconds kStopCheck{100};

void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    // Starts empty so that an address family other than the two below yields an empty ip; port is
    // then left as the caller set it.
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
    // An IPv4 client on a dual-stack socket: show its plain address.
    if (ip.rfind("::ffff:", 0) == 0 && ip.find('.') != std::string::npos) ip = ip.substr(7);
}

}  // namespace

// limits is kept by reference and must outlive the stream.
ConnectionStream::ConnectionStream(socket_t socket, SSL* tls, const ConnectionLimits& limits)
    : socket_(socket), tls_(tls), limits_(limits) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        describe(address, remoteAddress_, remotePort_);
    }
}

ConnectionStream* ConnectionStream::current() { return currentStream; }

// Decrypted bytes held inside OpenSSL are invisible to poll on the socket, so without the
// SSL_pending check a wait could time out with data already here.
bool ConnectionStream::buffered() const {
    return position_ < buffer_.size() || (tls_ && SSL_pending(tls_) > 0);
}

bool ConnectionStream::waitReadable(std::chrono::milliseconds timeout) const {
    if (buffered()) return true;
    pollfd fd{socket_, POLLIN, 0};
    int rc;
    do {
        rc = ::poll(&fd, 1, static_cast<int>(timeout.count()));
    } while (rc < 0 && errno == EINTR);
    // A hang-up or socket error also counts as readable; the read that follows reports it.
    return rc > 0;
}

bool ConnectionStream::is_readable() const {
    return linePosition_ < line_.size() ||
           waitReadable(std::chrono::duration_cast<std::chrono::milliseconds>(limits_.readTimeout));
}

bool ConnectionStream::is_writable() const {
    pollfd fd{socket_, POLLOUT, 0};
    int rc;
    do {
        // poll counts in milliseconds, the limit in seconds: 5 becomes 5000.
        rc = ::poll(&fd, 1, static_cast<int>(limits_.writeTimeout.count() * 1000));
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

// Drops whatever buffer_ holds, so call it only once position_ has reached the end. False covers a
// timeout, an error and the peer closing alike.
bool ConnectionStream::fill(std::chrono::milliseconds timeout) {
    buffer_.clear();
    position_ = 0;
    if (!waitReadable(timeout)) return false;
    buffer_.resize(kReadChunk);
    ssize_t got;
    if (tls_) {
        got = SSL_read(tls_, buffer_.data(), static_cast<int>(buffer_.size()));
    } else {
        do {
            got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
        } while (got < 0 && errno == EINTR);
    }
    if (got <= 0) {
        buffer_.clear();
        return false;
    }
    buffer_.resize(static_cast<std::size_t>(got));
    return true;
}

ssize_t ConnectionStream::read(char* ptr, std::size_t size) {
    // The stored request line goes out before any buffered bytes. One call never mixes the two, so
    // it may return less than asked even when more is waiting.
    if (linePosition_ < line_.size()) {
        const std::size_t n = std::min(size, line_.size() - linePosition_);
        std::memcpy(ptr, line_.data() + linePosition_, n);
        linePosition_ += n;
        return static_cast<ssize_t>(n);
    }
    if (position_ >= buffer_.size() &&
        !fill(std::chrono::duration_cast<std::chrono::milliseconds>(limits_.readTimeout))) {
        return -1;
    }
    const std::size_t n = std::min(size, buffer_.size() - position_);
    std::memcpy(ptr, buffer_.data() + position_, n);
    position_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, std::size_t size) {
    if (tls_) {
        // SSL_write takes an int length, so one call is capped at 1 GiB and the caller sees a
        // short count.
        const int n = SSL_write(tls_, ptr, static_cast<int>(std::min<std::size_t>(size, 1u << 30)));
        return n > 0 ? n : -1;
    }
    ssize_t sent;
    do {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = remoteAddress_;
    port = remotePort_;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
}

ConnectionStream::Next ConnectionStream::nextRequest(const std::atomic<socket_t>& listening) {
    // buffer_ and position_ are left alone here: they may already hold the start of the next
    // request, sent right behind the last one.
    line_.clear();
    linePosition_ = 0;
    fullTarget_.clear();
    method_.clear();

    // Idle between requests: wake up now and then to notice that the server stops.
    const auto idleUntil = std::chrono::steady_clock::now() + limits_.keepAliveTimeout;
    while (!buffered()) {
        // The wait is cut into 100 ms slices, so a stop is noticed within about that time rather
        // than after the whole keep-alive timeout.
        if (listening == INVALID_SOCKET || std::chrono::steady_clock::now() >= idleUntil) return Next::Closed;
        if (waitReadable(kStopCheck)) break;
    }

    // Taken after the idle wait, so logged durations leave out the time between requests.
    startedAt_ = std::chrono::steady_clock::now();
    std::string line;
    const auto readTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(limits_.readTimeout);
    for (;;) {
        if (position_ >= buffer_.size() && !fill(readTimeout)) return Next::Closed;
        const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
        const auto newline = std::find(begin, buffer_.end(), '\n');
        const bool complete = newline != buffer_.end();
        line.append(begin, complete ? newline + 1 : buffer_.end());
        // Stops just past the newline, leaving the headers for read().
        position_ = static_cast<std::size_t>((complete ? newline + 1 : buffer_.end()) - buffer_.begin());
        // Checked after each append, complete or not, so an endless line cannot grow memory beyond
        // the limit plus one 16384-byte chunk.
        if (line.size() > limits_.maxRequestLine) {
            // With no space in the line, find gives npos and min cuts the method to 16 characters.
            method_ = line.substr(0, std::min<std::size_t>(line.find(' '), 16));
            return Next::LineTooLong;
        }
        if (complete) break;
    }
    method_ = line.substr(0, std::min<std::size_t>(line.find(' '), 16));

    if (line.size() > kLibraryLineLimit) {
        // "METHOD target VERSION\r\n" -> "METHOD path VERSION\r\n"
        const auto first = line.find(' ');
        const auto last = line.rfind(' ');
        if (first != std::string::npos && last != std::string::npos && last > first) {
            // "GET /a?b=1 HTTP/1.1" has first = 3 and last = 10, so fullTarget_ is "/a?b=1" and
            // the line becomes "GET /a HTTP/1.1" with its line ending kept.
            fullTarget_ = line.substr(first + 1, last - first - 1);
            const std::string path = fullTarget_.substr(0, fullTarget_.find('?'));
            line = line.substr(0, first + 1) + path + line.substr(last);
        }
    }
    line_ = std::move(line);
    return Next::Request;
}

void serveConnection(ConnectionStream& stream, const std::atomic<socket_t>& listening, const ConnectionLimits& limits,
                     RequestLog& log, const ProcessRequest& process) {
    currentStream = &stream;
    for (std::size_t served = 0; served < limits.keepAliveRequests; ++served) {
        const auto next = stream.nextRequest(listening);
        if (next == ConnectionStream::Next::Closed) break;
        if (next == ConnectionStream::Next::LineTooLong) {
            static constexpr char kAnswer[] =
                "HTTP/1.1 414 URI Too Long\r\nContent-Type: text/plain\r\nContent-Length: 30\r\n"
                "Connection: close\r\n\r\nthe request line is too long\r\n";
            // sizeof counts the closing null, which must not be sent. The body is 28 characters
            // plus CRLF, matching the Content-Length of 30.
            stream.write(kAnswer, sizeof kAnswer - 1);
            log.request(stream.remoteAddress(), stream.method(), "(request line over the limit)", 414, 30,
                        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                             stream.startedAt()));
            // The rest of the oversized line is still unread, so the connection cannot carry
            // another request.
            break;
        }
        // With an allowance of 100, this is true at served = 99, and process is told to close the
        // connection.
        const bool last = served + 1 == limits.keepAliveRequests;
        bool closed = false;
        const bool ok = process(stream, last, closed, [&stream](httplib::Request& request) {
            if (!stream.fullTarget().empty()) request.target = stream.fullTarget();
        });
        if (!ok || closed || stream.closing()) break;
    }
    // The thread may go on to other work after the stream is gone, so the pointer must not linger.
    currentStream = nullptr;
}

}  // namespace qserver
