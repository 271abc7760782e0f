#include "server/src/FormFields.h"

#include <cstring>

namespace qserver {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecode(std::string_view encoded) {
  // A save is tens of kilobytes of mostly plain text: copy the runs between the marks
  // whole, and write the decoded bytes straight into the answer's room.
  std::string out(encoded.size(), '\0');
  char* to = out.data();
  const char* from = encoded.data();
  const char* const end = from + encoded.size();
  while (from < end) {
    const char* mark = from;
    while (mark < end && *mark != '%' && *mark != '+') ++mark;
    std::memcpy(to, from, static_cast<std::size_t>(mark - from));
    to += mark - from;
    from = mark;
    if (from == end) break;
    if (*from == '+') {
      *to++ = ' ';
      ++from;
    } else if (end - from > 2 && hexValue(from[1]) >= 0 && hexValue(from[2]) >= 0) {
      *to++ = static_cast<char>(hexValue(from[1]) * 16 + hexValue(from[2]));
      from += 3;
    } else {
      *to++ = *from++;
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string percentEncode(std::string_view text) {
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

std::string_view queryOf(std::string_view target) {
  auto mark = target.find('?');
  if (mark == std::string_view::npos) return {};
  auto query = target.substr(mark + 1);
  auto fragment = query.find('#');
  return fragment == std::string_view::npos ? query : query.substr(0, fragment);
}

FormFields FormFields::parse(std::string_view encoded) {
  FormFields fields;
  while (!encoded.empty()) {
    auto amp = encoded.find('&');
    std::string_view pair = encoded.substr(0, amp);
    encoded = amp == std::string_view::npos ? std::string_view{} : encoded.substr(amp + 1);
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    std::string_view name = pair.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    fields.fields_.emplace_back(percentDecode(name), percentDecode(value));
  }
  return fields;
}

std::optional<std::string_view> FormFields::get(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field.first == name) return std::string_view(field.second);
  }
  return std::nullopt;
}

}  // namespace qserver
