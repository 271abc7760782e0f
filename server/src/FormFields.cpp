#include "server/src/FormFields.h"

#include <array>

namespace qserver {

namespace {

// The value of each hex digit, -1 for every other byte.
constexpr std::array<signed char, 256> kHexValues = [] {
  std::array<signed char, 256> values{};
  values.fill(-1);
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<signed char>(c - 'A' + 10);
  return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

}  // namespace

std::string PercentDecode(std::string_view encoded) {
  // A save is tens of kilobytes in which the game's encoding marks every quote, colon
  // and comma: one pass byte by byte, each written straight into the answer's room,
  // does better than copying the short runs between the marks.
  std::string out(encoded.size(), '\0');
  char* to = out.data();
  const char* from = encoded.data();
  const char* const end = from + encoded.size();
  while (from < end) {
    const char c = *from;
    if (c == '%' && end - from > 2) {
      const int high = HexValue(from[1]);
      const int low = HexValue(from[2]);
      if ((high | low) >= 0) {
        *to++ = static_cast<char>(high * 16 + low);
        from += 3;
        continue;
      }
    }
    *to++ = c == '+' ? ' ' : c;
    ++from;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string_view QueryOf(std::string_view target) {
  auto mark = target.find('?');
  if (mark == std::string_view::npos) return {};
  auto query = target.substr(mark + 1);
  auto fragment = query.find('#');
  return fragment == std::string_view::npos ? query : query.substr(0, fragment);
}

FormFields FormFields::Parse(std::string_view encoded) {
  FormFields fields;
  while (!encoded.empty()) {
    auto amp = encoded.find('&');
    std::string_view pair = encoded.substr(0, amp);
    encoded = amp == std::string_view::npos ? std::string_view{} : encoded.substr(amp + 1);
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    std::string_view name = pair.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    fields.fields_.emplace_back(PercentDecode(name), PercentDecode(value));
  }
  return fields;
}

std::optional<std::string_view> FormFields::Get(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field.first == name) return std::string_view(field.second);
  }
  return std::nullopt;
}

}  // namespace qserver
