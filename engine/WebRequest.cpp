/*
 * Builds one HTTP transfer per request and turns its end into a result, an error text and a log
 * line. Send checks the address before a libcurl handle exists, so a refused request comes back
 * already completed and never joins a client. An accepted one is moved on by the client's Poll,
 * which removes it, calls Finish to settle the result and free the transfer, and calls Complete
 * last. The libcurl handle holds raw pointers into the request and its Transfer, so it must leave
 * the client before either is freed.
 */
#include "engine/WebRequest.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string_view>

#include <curl/curl.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WebClient.h"

namespace engine {

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  CURLU* address = nullptr;  // the parsed URL; the transfer reads it, so it lives as long
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes before the parsed address it still refers to.
    if (easy) curl_easy_cleanup(easy);
    if (address) curl_url_cleanup(address);
  }
};

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  // High four bits first: '/' is 0x2F, so 2 and 15 give "%2F".
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Percent-encodes what may not stand in an address at all, the way browsers do; a '%', the
// reserved characters and everything else the caller put there are left alone.
std::string EncodeUnsafeCharacters(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  // Unsigned, so that bytes from 0x80 up compare as large values and index kHex correctly. UTF-8
  // text is escaped byte by byte: 0xC3 0xA9 becomes "%C3%A9".
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7F || std::string_view("\"<>\\^`{|}").find(char(c)) != std::string_view::npos)
      AppendEscaped(out, c);
    else
      out += char(c);
  }
  return out;
}

std::string Lowercase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Loopback: localhost, 127.0.0.0/8 and ::1 (the host as libcurl parsed it, so
// "http://127.0.0.1@elsewhere/" is elsewhere).
bool IsLoopbackHost(std::string host) {
  host = Lowercase(std::move(host));
  if (host == "localhost") return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    // libcurl leaves the brackets on an IPv6 host, but inet_pton takes only the bare address.
    // Comparing the parsed bytes accepts longer spellings of ::1 as well.
    in6_addr a6{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &a6) == 1 &&
           std::equal(std::begin(a6.s6_addr), std::end(a6.s6_addr), std::begin(in6addr_loopback.s6_addr));
  }
  in_addr a4{};
  return inet_pton(AF_INET, host.c_str(), &a4) == 1 && (ntohl(a4.s_addr) >> 24) == 127;
}

std::string UrlPart(CURLU* address, CURLUPart part) {
  char* value = nullptr;
  // The string belongs to libcurl's allocator, hence curl_free after copying. A part that is
  // absent reads as empty.
  if (curl_url_get(address, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string s(value);
  curl_free(value);
  return s;
}

// libcurl may call this many times for one answer, so it appends. Returning any count but the one
// received would abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

std::string EncodeForm(const WebRequest::FormFields& fields) {
  // application/x-www-form-urlencoded as browsers write it: a blank becomes '+', and only
  // letters, digits and "*-._" stand as themselves.
  auto encode = [](std::string& out, std::string_view text) {
    for (unsigned char c : text) {
      bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
                   c == '.' || c == '_';
      if (plain)
        out += char(c);
      else if (c == ' ')
        out += '+';
      else
        AppendEscaped(out, c);
    }
  };
  std::string body;
  // The fields a = "x y" and b = "1&2" give "a=x+y&b=1%262". Even an empty first field leaves a
  // '=' in the body, so the next one still gets its '&'.
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    encode(body, name);
    body += '=';
    encode(body, value);
  }
  return body;
}

}  // namespace

WebRequest::WebRequest(Token, std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)), logName_(method_) {}

WebRequest::~WebRequest() {
  // client_ is set only while the client lists this request. Removal has to happen here, before
  // the transfer_ member is destroyed and cleans up a handle the client still runs.
  if (client_) {
    // Still in flight: its routine was stopped or its owner let it go.
    client_->Remove(*this);
    Log::Info("Web request " + logName_ + " cancelled");
  }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Get(Engine::Get().web(), std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, FormFields fields) {
  return Post(Engine::Get().web(), std::move(url), std::move(fields));
}

std::shared_ptr<WebRequest> WebRequest::Get(WebClient& client, std::string url) {
  return Send(client, "GET", std::move(url), {});
}

std::shared_ptr<WebRequest> WebRequest::Post(WebClient& client, std::string url, FormFields fields) {
  return Send(client, "POST", std::move(url), EncodeForm(fields));
}

std::shared_ptr<WebRequest> WebRequest::Send(WebClient& client, std::string method, std::string url, std::string body) {
  auto request = std::make_shared<WebRequest>(Token{}, std::move(method), EncodeUnsafeCharacters(url));
  auto transfer = std::make_unique<Transfer>();

  transfer->address = curl_url();
  if (!transfer->address || curl_url_set(transfer->address, CURLUPART_URL, request->url_.c_str(), 0) != CURLUE_OK) {
    request->logName_ += " (unreadable address)";
    request->Fail("Unreadable address");
    return request;
  }
  std::string path = UrlPart(transfer->address, CURLUPART_PATH);
  request->logName_ += " " + (path.empty() ? std::string("/") : path);

  std::string scheme = Lowercase(UrlPart(transfer->address, CURLUPART_SCHEME));
  bool plain = scheme == "http";
  if (!plain && scheme != "https") {
    request->Fail("Only http and https addresses are supported");
    return request;
  }
  // The host comes from the same parsed address the transfer will use, so the check and the
  // connection cannot disagree about it.
  if (plain && !IsLoopbackHost(UrlPart(transfer->address, CURLUPART_HOST))) {
    // Without TLS anyone on the way could read the password: refused before any traffic.
    request->Fail("Plain http is refused except to this machine; use https");
    return request;
  }

  transfer->easy = curl_easy_init();
  if (!transfer->easy) {
    request->Fail("The web client could not start a transfer");
    return request;
  }
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_CURLU, transfer->address);
  // Poll finds the request again through this raw pointer. It holds no reference, so the caller's
  // shared pointers alone keep the request alive.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->body_);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // No redirects are followed, and nothing but http(s) is ever spoken.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(client.connectTimeout().count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(client.totalTimeout().count()));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!client.caFile().empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, client.caFile().c_str());
  // This machine is never reached through a proxy.
  if (plain) curl_easy_setopt(easy, CURLOPT_PROXY, "");
  if (request->method_ == "POST") {
    // The size comes first because the next call copies that many bytes at once. A copy is needed
    // as body ends with this function.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }

  request->transfer_ = std::move(transfer);
  // Add reads the handle through transfer_, so the transfer must be in place by now.
  if (!client.Add(*request)) {
    request->transfer_.reset();
    request->Fail("The web client could not start a transfer");
  }
  return request;
}

void* WebRequest::handle() const { return transfer_ ? transfer_->easy : nullptr; }

// The request must already be out of the client, since the handle is freed at the end.
void WebRequest::Finish(int curlCode) {
  // Completing is left to the client, once every finished transfer of the frame is read.
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  if (curlCode != CURLE_OK) {
    Settle(WebResult::ConnectionError,
           transfer_->errorText[0] ? transfer_->errorText : curl_easy_strerror(CURLcode(curlCode)));
  } else if (responseCode_ >= 400) {
    // A 404 ends here as "HTTP 404"; a 302 counts as a success, its redirect not being followed.
    Settle(WebResult::ProtocolError, "HTTP " + std::to_string(responseCode_));
  } else {
    Settle(WebResult::Success, {});
  }
  // Freed only now, because errorText lives in the transfer until Settle has its own copy.
  transfer_.reset();
}

void WebRequest::Fail(std::string error) {
  // Settled before completing, so whoever is waiting finds the result and error already filled in.
  Settle(WebResult::ConnectionError, std::move(error));
  Complete();
}

void WebRequest::Settle(WebResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  if (result_ == WebResult::Success)
    Log::Info("Web request " + logName_ + ": " + std::to_string(responseCode_));
  else
    Log::Warning("Web request " + logName_ + " failed: " + error_);
}

}  // namespace engine
