/*
 * Builds server addresses and query strings, and passes requests on to the engine's web layer. The
 * addresses are put together from the base at each call, and none is stored here.
 */
#include "game/online/ServerRequest.h"

#include "game/online/EnvironmentVariables.h"

namespace quillow {

std::string ServerRequest::ServerUrl() { return EnvironmentVariables::ServerUrl(); }
std::string ServerRequest::SyncUrl() { return ServerUrl() + "sync/"; }
std::string ServerRequest::ReportUrl() { return ServerUrl() + "report/"; }
std::string ServerRequest::SupportersUrl() { return ServerUrl() + "boostySubscribers.php"; }

std::string ServerRequest::Escape(std::string_view value) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // The bytes are read as unsigned: a UTF-8 byte of 0x80 or more could otherwise be negative and
  // index outside the hex table. "é" is the bytes C3 A9 and becomes "%C3%A9".
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// For example, "a.php?p=1" with the field x = "a b" gives "a.php?p=1&x=a%20b", and "a.php" with
// the same field gives "a.php?x=a%20b".
std::string ServerRequest::WithQuery(std::string_view url, const Fields& values) {
  std::string out(url);
  // The first value after "?", the others after "&"; a URL that ends with either takes none.
  char separator = out.find('?') == std::string::npos ? '?' : '&';
  for (const auto& [name, value] : values) {
    if (out.empty() || (out.back() != '?' && out.back() != '&')) out += separator;
    separator = '&';
    out += Escape(name);
    out += '=';
    out += Escape(value);
  }
  return out;
}

engine::WebRequestPtr ServerRequest::Get(const std::string& url) { return engine::WebRequest::Get(url); }

engine::WebRequestPtr ServerRequest::Post(const std::string& url, const Fields& fields) {
  return engine::WebRequest::Post(url, fields);
}

bool ServerRequest::Failed(const engine::WebRequest& request) {
  return !request.isDone() || request.result() != engine::WebResult::Success;
}

}  // namespace quillow
