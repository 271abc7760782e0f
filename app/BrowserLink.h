#pragma once
// Web addresses opened in the user's browser, through the desktop's opener.
#include <string>

namespace app {

// Hands `url` (http, https or mailto only) to `xdg-open` as its one argument, with no shell
// between, and returns at once. False, with the reason, when the opener is not installed or
// the address is of another kind.
bool OpenInBrowser(const std::string& url, std::string& error);

}  // namespace app
