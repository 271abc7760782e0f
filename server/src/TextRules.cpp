/*
 * Reads files whole and decides which byte strings pass as UTF-8 and as credentials. Logins and
 * passwords share one check, which builds on IsValidUtf8.
 */
#include "server/src/TextRules.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qserver {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path);
  // Only a failed open throws; an empty file gives an empty string.
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    // Saves are mostly ASCII: step over it eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t eight;
      // Copying the bytes avoids an unaligned read through a cast pointer.
      std::memcpy(&eight, p, sizeof eight);
      // The mask tests the top bit of all eight bytes at once; if one is set, the code below takes
      // over byte by byte, as it does for the last seven bytes or fewer.
      if (eight & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p == end) break;
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra = 0;
    std::uint32_t code = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
      code = (code << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF))) return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    p += extra + 1;
  }
  return true;
}

namespace {

bool IsAcceptableCredential(std::string_view text, std::size_t maxBytes) {
  if (text.empty() || text.size() > maxBytes || !IsValidUtf8(text)) return false;
  for (unsigned char c : text) {
    // Testing single bytes is enough, since the bytes of a multi-byte character are all 0x80 or
    // higher.
    if (c < 0x20 || c == 0x7F || c == ';') return false;
  }
  return true;
}

}  // namespace

bool IsAcceptableLogin(std::string_view login) { return IsAcceptableCredential(login, kMaxLoginBytes); }

bool IsAcceptablePassword(std::string_view password) { return IsAcceptableCredential(password, kMaxPasswordBytes); }

}  // namespace qserver
