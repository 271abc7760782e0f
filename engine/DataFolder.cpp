#include "engine/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr mode_t kPrivateFolder = S_IRWXU;  // 0700

[[noreturn]] void NotWritable(const std::string& dir, int err) {
  throw StoreError("The data folder " + dir + " is not writable: " + std::strerror(err));
}

// mkdir -p with every new folder private to the player, whatever the umask.
void MakeFolders(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) NotWritable(dir, ENOTDIR);
    return;
  }
  if (errno != ENOENT) NotWritable(dir, errno);
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    std::string part = dir.substr(0, end);
    if (!part.empty() && part.back() != '/') {
      if (::mkdir(part.c_str(), kPrivateFolder) == 0) {
        ::chmod(part.c_str(), kPrivateFolder);
      } else if (errno != EEXIST) {
        NotWritable(dir, errno);
      }
    }
    if (end == std::string::npos) break;
  }
  if (::stat(dir.c_str(), &st) != 0) NotWritable(dir, errno);
  if (!S_ISDIR(st.st_mode)) NotWritable(dir, ENOTDIR);
}

}  // namespace

DataFolder DataFolder::Open(const std::string& folder, const ProgramName& program) {
  if (folder.empty()) throw StoreError("The data folder is not set");
  std::string dir = folder;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  MakeFolders(dir);
  if (::access(dir.c_str(), W_OK | X_OK) != 0) NotWritable(dir, errno);

  // The lock file stays in place after the game ends: removing it would let a third copy
  // lock a fresh file while a second still holds the old one.
  std::string lockPath = dir + "/" + program.id + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) NotWritable(dir, errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      throw FolderLockedError("Another " + program.title + " is already running with the data folder " + dir);
    }
    throw StoreError("Cannot lock the data folder " + dir + ": " + std::strerror(err));
  }
  return DataFolder(dir, fd);
}

std::string DataFolder::DefaultPath(const ProgramName& program) {
  // Relative values of XDG_DATA_HOME are to be ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::string(xdg) + "/" + program.id;
  }
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return home + "/.local/share/" + program.id;
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(std::exchange(other.lockFd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  if (this != &other) {
    if (lockFd_ >= 0) ::close(lockFd_);
    path_ = std::move(other.path_);
    lockFd_ = std::exchange(other.lockFd_, -1);
  }
  return *this;
}

DataFolder::~DataFolder() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace engine
