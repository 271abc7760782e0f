#pragma once
// The rules every request to the game server follows. Each online feature runs its own
// routine that builds one request with these helpers, waits for it and reads the answer:
//
//   auto request = ServerRequest::Post(ServerRequest::SyncUrl() + "getInfo.php", {{"log", login}, {"pass", pass}});
//   co_await request;
//   if (ServerRequest::Failed(*request) || ServerRequest::Contains(request->text(), StatusWord::logerror)) ...
#include <string>
#include <string_view>

#include "engine/WebRequest.h"

namespace quillow {

// The plain-text words the server answers with instead of a result.
namespace StatusWord {
inline constexpr std::string_view logerror = "logerror";            // login and password match no account
inline constexpr std::string_view userexists = "userexists";        // the login is taken
inline constexpr std::string_view reporterror = "reporterror";      // a bug report was refused
inline constexpr std::string_view commentserror = "commentserror";  // a comment was refused
}  // namespace StatusWord

class ServerRequest {
 public:
  using Fields = engine::WebRequest::FormFields;

  // The bases that endpoint paths are appended to, each ending with "/".
  static std::string ServerUrl();  // the game server
  static std::string SyncUrl();    // accounts: ServerUrl + "sync/"
  static std::string ReportUrl();  // bug reports: ServerUrl + "report/"
  // The supporters list.
  static std::string SupportersUrl();  // ServerUrl + "boostySubscribers.php"

  // `url` with the values added to its query ("?" or "&" first), every value and name
  // percent-encoded, so a "&", "=" or "+" in a comment or a city arrives as it was typed.
  static std::string WithQuery(std::string_view url, const Fields& values);
  // Percent-encodes everything but letters, digits and "-._~" (UTF-8 bytes as %XX).
  static std::string Escape(std::string_view value);

  // Sent at once; a routine waits with `co_await`. Form fields travel form-encoded.
  static engine::WebRequestPtr Get(const std::string& url);
  static engine::WebRequestPtr Post(const std::string& url, const Fields& fields);

  // The failure test: no answer, or an answer with an HTTP status of 400 or more (also true
  // for a request not yet done).
  static bool Failed(const engine::WebRequest& request);

  // Status words: the whole body is the word, exactly (the usual test)...
  static bool Is(std::string_view body, std::string_view word) { return body == word; }
  // ...or the body contains it, where a flow asks for that.
  static bool Contains(std::string_view body, std::string_view word) {
    return body.find(word) != std::string_view::npos;
  }
};

}  // namespace quillow
