#pragma once
// The bug report the game sends when its code fails: the captured errors with their stack
// traces, and the server's answer to it (the report number, whether to ignore the error, and
// a developer's answer to an earlier report of the same error).
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

// One captured error.
struct Error {
  std::string name;   // the exception's message
  std::string stack;  // where it was thrown and caught
};

// The report as it travels, in JSON: {"version", "platform", "errors": [{"name", "stack"}]}.
struct MainError {
  std::string version;
  std::string platform;
  std::vector<Error> errors;

  std::string ToJson() const;
};

// The text without apostrophes and double quotes.
std::string DeleteCh(std::string_view text);

// The server's answer "number;flag;answer" (missing parts read as empty).
struct ReportAnswer {
  int reportID = 0;
  bool ignorebug = false;  // the second part is "ignorebug"
  std::string devanswer;   // the third part, empty when the developers have not answered

  // A first part that is no decimal number leaves the number at 0. Never throws.
  static ReportAnswer Parse(std::string_view body);
};

}  // namespace quillow
