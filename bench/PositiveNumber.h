#pragma once
// The server benchmarks' options: a whole or decimal number above zero, written whole.

#include <charconv>
#include <string>
#include <type_traits>

template <class T>
bool PositiveNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = std::stod(text, &used);
      return used == text.size() && out > 0;
    } catch (...) {
      return false;
    }
  } else {
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), out);
    return parsed.ec == std::errc{} && parsed.ptr == text.data() + text.size() && out > 0;
  }
}
