#pragma once
// What the server accepts as a login, a password and stored text, and how it reads its files.
#include <stdexcept>
#include <string>
// What the server accepts as a login, a password and stored text.

#include <cstddef>
#include <string_view>

namespace qserver {

// The game's entry field holds 16 letters; 64 bytes leave room for any alphabet.
inline constexpr std::size_t kMaxLoginBytes = 64;
inline constexpr std::size_t kMaxPasswordBytes = 64;

// Well-formed UTF-8: no stray continuation bytes, overlong forms or surrogates.
// The whole text of a file; an error naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Reads a file through `parse`; a failure names the file.
template <class Parse>
auto LoadFile(const std::string& path, Parse parse) {
  const std::string text = ReadWholeFile(path);
  try {
    return parse(text);
  } catch (const std::exception& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

bool IsValidUtf8(std::string_view text);

// 1 to 64 bytes of UTF-8 without control characters or ";". The game keeps its
// credentials as "login;password;counter", so a ";" would break that record.
bool IsAcceptableLogin(std::string_view login);
bool IsAcceptablePassword(std::string_view password);

}  // namespace qserver
