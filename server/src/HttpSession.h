#pragma once
// One client connection, plain or TLS, served without blocking: the request line is
// read first (it may carry a report's whole save), then the header fields (at most
// 16 KiB), then the body, each against its deadline. Anything the parser cannot take
// for certain (two lengths, a length beside chunks, a length that is no number) is
// answered 400 at once and the connection closed, so no request is ever read out of
// another's body. Only HttpPlainSession.cpp and HttpTlsSession.cpp use this.

#include <algorithm>
#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <optional>

#include "server/src/ConnectionRegistry.h"
#include "server/src/FormFields.h"
#include "server/src/HttpServer.h"
#include "server/src/HttpSessionStart.h"

namespace qserver {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// What the sessions share with their server.
template <class Stream>
class HttpSession : public Closable, public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  HttpSession(Stream stream, std::string address, SessionContext& context)
      : stream_(std::move(stream)),
        timer_(stream_.get_executor()),
        address_(std::move(address)),
        context_(context),
        limits_(context.limits) {}

  ~HttpSession() override {
    if (id_) context_.registry.Remove(id_);
  }

  void Start() {
    id_ = context_.registry.Add(this->weak_from_this());
    if constexpr (IsTls()) {
      Lowest().expires_after(limits_.headerTimeout);
      stream_.async_handshake(net::ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) return self->Close();
        self->WaitForRequest();
      });
    } else {
      WaitForRequest();
    }
  }

  void Abort() override {
    net::post(stream_.get_executor(), [self = this->shared_from_this()] {
      self->aborted_ = true;
      self->timer_.cancel();
      beast::error_code ignored;
      self->Lowest().socket().close(ignored);
    });
  }

 private:
  static constexpr bool IsTls() { return !std::is_same_v<Stream, beast::tcp_stream>; }
  static constexpr std::size_t kReadChunk = 16384;

  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

  void SetPhase(ConnectionRegistry::Phase phase) { context_.registry.SetPhase(id_, phase); }

  // Between requests: the next one may already be in the buffer.
  void WaitForRequest() {
    if (aborted_ || context_.stopping || served_ >= limits_.keepAliveRequests) return Close();
    parser_.reset();
    started_ = false;
    method_.clear();
    path_.clear();
    clientAddress_.clear();
    if (buffer_.capacity() > 4 * kReadChunk && buffer_.size() == 0) buffer_.shrink_to_fit();
    SetPhase(ConnectionRegistry::Phase::Idle);
    if (buffer_.size() > 0) {
      BeginRequest();
      return LookForRequestLine();
    }
    Lowest().expires_after(served_ == 0 ? limits_.headerTimeout : limits_.idleTimeout);
    ReadMore();
  }

  void BeginRequest() {
    started_ = true;
    startedAt_ = std::chrono::steady_clock::now();
    SetPhase(ConnectionRegistry::Phase::Headers);
    Lowest().expires_after(limits_.headerTimeout);
  }

  void ReadMore() {
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
                              self->buffer_.commit(n);
                              if (ec) {
                                if (ec == beast::error::timeout && self->started_) {
                                  self->Note(408, "headers not complete in time");
                                }
                                return self->Close();
                              }
                              if (!self->started_) self->BeginRequest();
                              self->LookForRequestLine();
                            });
  }

  // The whole head of the request is gathered before it is parsed: the parser's own
  // limit counts only what arrives at once, and a head is small.
  void LookForRequestLine() {
    const auto data = buffer_.cdata();
    const std::string_view bytes(static_cast<const char*>(data.data()), data.size());
    const auto newline = bytes.find('\n');
    if (newline == std::string_view::npos) {
      if (bytes.size() > limits_.maxRequestLine) return Refuse(414, "the request line is too long");
      return ReadMore();
    }
    const std::size_t lineLength = newline + 1;
    if (lineLength > limits_.maxRequestLine) return Refuse(414, "the request line is too long");
    const auto end = bytes.find("\r\n\r\n", lineLength >= 2 ? lineLength - 2 : 0);
    const std::size_t fields = (end == std::string_view::npos ? bytes.size() : end + 4) - lineLength;
    if (fields > limits_.maxHeaderBytes) return Refuse(431, "the request headers are too large");
    if (end == std::string_view::npos) return ReadMore();
    ReadHeaders(end + 4);
  }

  // The whole head is in the buffer: it is parsed right here, without another turn of
  // the event loop.
  void ReadHeaders(std::size_t headLength) {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(headLength + 1));
    parser_->body_limit(limits_.maxBodyBytes);
    beast::error_code ec;
    buffer_.consume(parser_->put(buffer_.data(), ec));
    if (ec == http::error::need_more) ec = {};
    if (ec || parser_->is_header_done()) return OnHeaders(ec);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = this->shared_from_this()](beast::error_code read, std::size_t) { self->OnHeaders(read); });
  }

  void OnHeaders(beast::error_code ec) {
    if (ec == http::error::header_limit) return Refuse(431, "the request headers are too large");
    if (ec == http::error::body_limit) return Refuse(413, "the request body is too large");
    if (ec == beast::error::timeout) {
      Note(408, "headers not complete in time");
      return Close();
    }
    if (ec == http::error::end_of_stream || ec == http::error::partial_message || ec == net::error::eof ||
        ec == net::error::operation_aborted || aborted_) {
      return Close();
    }
    if (ec) return Refuse(400, "bad request", "malformed request: " + ec.message());

    const auto& header = parser_->get();
    request_ = HttpRequest{};
    request_.method = std::string(header.method_string());
    request_.target = std::string(header.target());
    request_.path = PercentDecode(request_.target.substr(0, request_.target.find('?')));
    if (auto type = header.find(http::field::content_type); type != header.end()) {
      request_.contentType = std::string(type->value());
    }
    request_.hasBody = !parser_->is_done();
    auto client = ClientOf(header);
    request_.address = std::move(client.address);
    request_.unbelievedForward = client.unbelievedForward;
    clientAddress_ = request_.address;
    request_.startedAt = startedAt_;
    method_ = request_.method;
    path_ = request_.path;
    keepAlive_ = header.keep_alive();
    head_ = header.method() == http::verb::head;
    SetPhase(ConnectionRegistry::Phase::Busy);

    if (auto refusal = context_.handler.Screen(request_)) {
      refusal->close = true;
      return Send(std::move(*refusal));
    }
    if (parser_->is_done()) return Dispatch();
    if (beast::iequals(header[http::field::expect], "100-continue")) {
      auto going = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      Lowest().expires_after(limits_.writeTimeout);
      return http::async_write(stream_, *going,
                               [self = this->shared_from_this(), going](beast::error_code written, std::size_t) {
                                 if (written) return self->Close();
                                 self->ReadBody();
                               });
    }
    ReadBody();
  }

  // A body that came with its headers (most do) is taken from the buffer at once. For
  // the rest, the deadline is a timer of its own rather than the stream's, which would
  // close the connection: a body that stops early is still answered.
  void ReadBody() {
    bodyLate_ = false;
    beast::error_code ec;
    while (buffer_.size() > 0 && !parser_->is_done() && !ec) {
      const std::size_t used = parser_->put(buffer_.data(), ec);
      buffer_.consume(used);
      if (used == 0) break;
    }
    if (ec == http::error::need_more) ec = {};
    if (ec || parser_->is_done()) return OnBody(ec);

    Lowest().expires_never();
    timer_.expires_after(limits_.bodyTimeout);
    timer_.async_wait([self = this->shared_from_this()](beast::error_code waited) {
      if (waited) return;
      self->bodyLate_ = true;
      beast::error_code ignored;
      self->Lowest().socket().cancel(ignored);
    });
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](beast::error_code read, std::size_t) {
                       self->timer_.cancel();
                       self->OnBody(read);
                     });
  }

  void OnBody(beast::error_code ec) {
    if (aborted_) return Close();
    if (ec == http::error::body_limit) return Refuse(413, "the request body is too large");
    if (ec && bodyLate_) return Refuse(400, "the request body could not be read", "body not complete in time");
    if (ec == net::error::operation_aborted) return Close();
    if (ec) return Refuse(400, "the request body could not be read");
    request_.body = std::move(parser_->get().body());
    Dispatch();
  }

  // The socket's address, or the client a trusted proxy names for it.
  template <class Header>
  TrustedProxies::Client ClientOf(const Header& header) const {
    std::optional<std::string> forwardedFor;
    for (auto [at, end] = header.equal_range("X-Forwarded-For"); at != end; ++at) {
      if (forwardedFor) {
        *forwardedFor += ',';
      } else {
        forwardedFor.emplace();
      }
      forwardedFor->append(at->value().data(), at->value().size());
    }
    std::vector<std::string_view> realIps;
    for (auto [at, end] = header.equal_range("X-Real-IP"); at != end; ++at) {
      realIps.emplace_back(at->value().data(), at->value().size());
    }
    return context_.proxies.ClientOf(
        address_, forwardedFor ? std::optional<std::string_view>(*forwardedFor) : std::nullopt, realIps);
  }

  // An answer made right here (from memory, or a read that never waits) is sent at
  // once; one from a worker comes back to this connection's thread first.
  void Dispatch() {
    auto self = this->shared_from_this();
    context_.handler.Handle(std::move(request_), [self](HttpAnswer answer) {
      net::dispatch(self->stream_.get_executor(),
                    [self, answer = std::move(answer)]() mutable { self->Send(std::move(answer)); });
    });
  }

  // Answers what could not be taken, then hangs up.
  void Refuse(int status, const std::string& text, const std::string& what = {}) {
    if (!started_) startedAt_ = std::chrono::steady_clock::now();
    if (path_.empty()) path_ = "(" + (what.empty() ? text : what) + ")";
    HttpAnswer answer;
    answer.status = status;
    answer.body = text;
    answer.close = true;
    keepAlive_ = false;
    head_ = false;
    Send(std::move(answer));
  }

  void Send(HttpAnswer answer) {
    if (aborted_) return Close();
    if (answer.delay.count() > 0) {
      const auto delay = answer.delay;
      answer.delay = std::chrono::milliseconds{0};
      pending_ = std::move(answer);
      timer_.expires_after(delay);
      return timer_.async_wait([self = this->shared_from_this()](beast::error_code) {
        if (self->aborted_) return self->Close();
        self->Send(std::move(*self->pending_));
      });
    }
    closeAfter_ = answer.close || !keepAlive_ || context_.stopping || served_ + 1 >= limits_.keepAliveRequests;
    response_.emplace(static_cast<http::status>(answer.status), 11);
    response_->set(http::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers) response_->set(name, value);
    response_->keep_alive(!closeAfter_);
    response_->body() = std::move(answer.body);
    response_->prepare_payload();
    answeredBytes_ = response_->body().size();
    if (head_) response_->body().clear();  // the length stays, the body does not go
    status_ = answer.status;
    held_ = std::move(answer.hold);
    serializer_.emplace(*response_);
    if constexpr (!IsTls()) {
      // Most answers fit in the socket's buffer: written at once, with no timer and no
      // turn of the event loop. What does not fit goes on below, against the deadline.
      beast::error_code ec;
      Lowest().socket().non_blocking(true, ec);
      if (!ec) http::write(Lowest().socket(), *serializer_, ec);
      if (ec != net::error::would_block && ec != net::error::try_again) return OnSent(ec);
    }
    Lowest().expires_after(limits_.writeTimeout);
    http::async_write(stream_, *serializer_,
                      [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnSent(ec); });
  }

  void OnSent(beast::error_code ec) {
    Note(status_, {}, answeredBytes_);
    held_.reset();
    serializer_.reset();
    response_.reset();
    ++served_;
    if (ec || closeAfter_) return Close();
    WaitForRequest();
  }

  void Note(int status, const std::string& what, std::size_t bytes = 0) {
    const auto took =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startedAt_);
    context_.handler.Logged(clientAddress_.empty() ? address_ : clientAddress_, method_.empty() ? "-" : method_,
                            what.empty() ? path_ : "(" + what + ")", status, bytes, took);
  }

  // Ends the connection. After an answer the client may still be sending (a body that
  // was refused unread): what it sends is read and dropped for a moment, so that the
  // answer reaches it instead of a reset.
  void Close() {
    if (closed_) return;
    closed_ = true;
    timer_.cancel();
    SetPhase(ConnectionRegistry::Phase::Idle);  // nothing more to do here: first to go
    beast::error_code ignored;
    const bool linger = !aborted_ && served_ > 0;
    if constexpr (IsTls()) {
      if (linger) {
        Lowest().expires_after(std::chrono::seconds(1));
        return stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
          beast::error_code unused;
          self->Lowest().socket().close(unused);
        });
      }
    } else {
      Lowest().socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
      if (linger) {
        Lowest().expires_after(std::chrono::seconds(2));
        buffer_.clear();
        return Drain(0);
      }
    }
    Lowest().socket().close(ignored);
  }

  void Drain(std::size_t dropped) {
    constexpr std::size_t kMaxDropped = 8u << 20;
    Lowest().async_read_some(buffer_.prepare(kReadChunk),
                             [self = this->shared_from_this(), dropped](beast::error_code ec, std::size_t n) {
                               self->buffer_.clear();
                               if (ec || self->aborted_ || dropped + n > kMaxDropped) {
                                 beast::error_code ignored;
                                 self->Lowest().socket().close(ignored);
                                 return;
                               }
                               self->Drain(dropped + n);
                             });
  }

  Stream stream_;
  net::steady_timer timer_;
  std::string address_;        // the socket's
  std::string clientAddress_;  // the request's client, once its headers are read
  SessionContext& context_;
  const ConnectionLimits& limits_;
  std::uint64_t id_ = 0;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::response<http::string_body>> response_;
  std::optional<http::response_serializer<http::string_body>> serializer_;  // of response_
  std::optional<HttpAnswer> pending_;
  std::shared_ptr<void> held_;
  HttpRequest request_;
  std::string method_;
  std::string path_;
  std::chrono::steady_clock::time_point startedAt_{};
  std::size_t served_ = 0;
  std::size_t answeredBytes_ = 0;
  int status_ = 0;
  bool started_ = false;
  bool keepAlive_ = true;
  bool head_ = false;
  bool closeAfter_ = false;
  bool closed_ = false;
  bool aborted_ = false;
  bool bodyLate_ = false;
};

}  // namespace qserver
