/*
 * Keeps the server's base address in one function-local static, filled from the build setting on
 * first use; a replacement shows through references already handed out.
 */
#include "game/online/EnvironmentVariables.h"

#include "engine/Log.h"

namespace quillow {
namespace {

std::string WithFinalSlash(std::string_view url) {
  std::string s(url);
  // Emptiness is tested first because back() needs a character.
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string& Current() {
  static std::string url = WithFinalSlash(QUILLOW_SERVER_URL);
  return url;
}

}  // namespace

const std::string& EnvironmentVariables::ServerUrl() { return Current(); }

bool EnvironmentVariables::SetServerUrl(std::string_view url) {
  if (url.empty()) {
    engine::Log::Warning("An empty server address was given; keeping " + Current());
    return false;
  }
  Current() = WithFinalSlash(url);
  return true;
}

}  // namespace quillow
