#pragma once
// Settings fixed when the game is built, some of which the program's options may replace
// at start.
#include <string>
#include <string_view>

namespace quillow {

class EnvironmentVariables {
 public:
  // The game server's base address, always ending with "/" so that paths are appended to
  // it as they stand. The build setting QUILLOW_SERVER_URL unless SetServerUrl replaced it.
  static const std::string& ServerUrl();
  // Replaces the base address (the `--server-url` option); a missing final "/" is added.
  // An empty address is refused (false) and the current one kept.
  static bool SetServerUrl(std::string_view url);
};

}  // namespace quillow
