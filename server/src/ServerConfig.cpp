/*
 * Works out default file locations from the build and the environment, and tells whether a host is
 * this machine without resolving names.
 */
#include "server/src/ServerConfig.h"

#include <arpa/inet.h>

#include <cstdlib>

#ifndef QUILLOW_ASSETS_DIR
#define QUILLOW_ASSETS_DIR "data"
#endif

namespace qserver {

std::string DefaultWeathersFile() { return std::string(QUILLOW_ASSETS_DIR) + "/content/weathers.json"; }

std::string DefaultDatabasePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return std::string(data) + "/quillow-server/server.db";
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset; with neither set, the path is relative to the working
  // directory.
  return std::string(home && *home ? home : ".") + "/.local/share/quillow-server/server.db";
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  std::string bare = host;
  if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  in_addr v4{};
  if (inet_pton(AF_INET, bare.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, bare.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

}  // namespace qserver
