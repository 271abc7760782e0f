/*
 * Copies the format once from left to right, so braces inside an inserted value are not expanded
 * again.
 */
#include "game/text/TextFormat.h"

namespace quillow {

std::string FormatText(const std::string& format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        std::string index = format.substr(i + 1, close - i - 1);
        if (index.find_first_not_of("0123456789") == std::string::npos) {
          size_t n = std::stoul(index);
          // A number past the end drops its placeholder: with one value "a{1}b" gives "ab", while
          // "{}" and "{x}" stay.
          if (n < values.size()) out += values[n];
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace quillow
