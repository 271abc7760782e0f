/*
 * Checks an address's scheme, finds `xdg-open` by walking PATH, and spawns it with the address as
 * its single argument. The scheme test comes first, so a refused address leads to no PATH search
 * and no process. A failure at any step fills `error`; success leaves it untouched.
 */
#include "app/BrowserLink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace app {

namespace {

// The opener's path in PATH, or empty.
std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH entry means the current directory, so "/usr/bin::/bin" also looks in ".".
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

bool AllowedScheme(const std::string& url) {
  // rfind from position 0 can match only at the very start, so a scheme later in the text does not
  // count; case matters.
  for (const char* scheme : {"https://", "http://", "mailto:"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}

}  // namespace

bool OpenInBrowser(const std::string& url, std::string& error) {
  if (!AllowedScheme(url)) {
    error = "not a web or mail address";
    return false;
  }
  const std::string opener = FindInPath("xdg-open");
  if (opener.empty()) {
    error = "xdg-open is not installed; it comes with the xdg-utils package";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = opener, argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, opener.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so that value and not errno goes to strerror.
  if (failed != 0) {
    error = "xdg-open could not be started: " + std::string(std::strerror(failed));
    return false;
  }
  // The opener may wait for the browser; it is reaped beside the game.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  // True means the opener started; its exit status is dropped.
  return true;
}

}  // namespace app
