#pragma once
// What the server accepts as a login, a password and stored text.

#include <cstddef>
#include <string_view>

namespace qserver {

// The game's entry field holds 16 letters; 64 bytes leave room for any alphabet.
inline constexpr std::size_t kMaxLoginBytes = 64;
inline constexpr std::size_t kMaxPasswordBytes = 64;

// Well-formed UTF-8: no stray continuation bytes, overlong forms or surrogates.
bool isValidUtf8(std::string_view text);

// 1 to 64 bytes of UTF-8 without control characters or ";". The game keeps its
// credentials as "login;password;counter", so a ";" would break that record.
bool isAcceptableLogin(std::string_view login);
bool isAcceptablePassword(std::string_view password);

}  // namespace qserver
