#pragma once
// One HTTP request to a web server: a GET, or a POST of form fields. It is sent through the
// engine's web client, moves on once a frame, and a routine waits for it with
// `co_await request`. When it is done it holds the HTTP status, the body and, when it failed,
// an error text.
//
// What the game relies on:
// - HTTPS certificates are verified; plain http is refused (no request is sent) unless the
//   host is this machine (127.0.0.0/8, ::1, localhost).
// - Dropping the last reference to a request in flight cancels its transfer.
// - The log names a request by method and path only: never its query or its form values.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class WebClient;

enum class WebResult {
  InProgress,
  Success,          // an answer with an HTTP status below 400
  ConnectionError,  // no answer: refused address, no connection, time-out, certificate
  ProtocolError,    // the server answered with a status of 400 or more
};

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  using FormFields = std::vector<std::pair<std::string, std::string>>;

  // Sent at once through the running engine's web client. `url` is used as it stands except
  // that characters that cannot appear in an address at all (a space, a non-ASCII letter)
  // are percent-encoded; values with reserved characters must be encoded by the caller.
  static std::shared_ptr<WebRequest> Get(std::string url);
  // The fields go in the body, form-encoded (application/x-www-form-urlencoded, UTF-8),
  // in the order given.
  static std::shared_ptr<WebRequest> Post(std::string url, FormFields fields);
  // The same, through a given client.
  static std::shared_ptr<WebRequest> Get(WebClient& client, std::string url);
  static std::shared_ptr<WebRequest> Post(WebClient& client, std::string url, FormFields fields);

  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }

  WebResult result() const { return result_; }
  bool succeeded() const { return result_ == WebResult::Success; }
  // The HTTP status of the answer, 0 when there was none.
  long responseCode() const { return responseCode_; }
  // Empty exactly when the request succeeded (once it is done).
  const std::string& error() const { return error_; }
  // The answer body as received (UTF-8 text for the game server).
  const std::string& text() const { return body_; }

 private:
  friend class WebClient;
  struct Transfer;  // the transfer's handle and buffers, while one exists
  struct Token {};  // only the factories make requests

 public:
  WebRequest(Token, std::string method, std::string url);

 private:
  static std::shared_ptr<WebRequest> Send(WebClient& client, std::string method, std::string url, std::string body);
  // For the client: the transfer's handle, and the end of the transfer with libcurl's code.
  void* handle() const;
  void Finish(int curlCode);
  void Fail(std::string error);  // a failure without an answer, completed at once
  void Settle(WebResult result, std::string error);

  std::string method_;
  std::string url_;
  std::string logName_;  // "GET /weather/weather.php"
  WebClient* client_ = nullptr;
  std::unique_ptr<Transfer> transfer_;

  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string body_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace engine
