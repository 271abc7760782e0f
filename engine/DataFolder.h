#pragma once
// The player's data folder: where the settings store and the credential file live. Opening
// it makes sure it exists and takes writes, and locks it for as long as the object lives, so
// two copies of the game never write the same save.
#include <string>
#include <utility>

#include "engine/ProgramName.h"
#include "engine/StoreError.h"

namespace engine {

class DataFolder {
 public:
  // Creates the folder and its parents (mode 0700) when missing and locks it. Throws
  // StoreError ("The data folder DIR is not writable: ...") when it cannot be created or
  // written, and FolderLockedError when another running copy of the program holds the lock.
  static DataFolder Open(const std::string& dir, const ProgramName& program);
  // $XDG_DATA_HOME/<id>, or ~/.local/share/<id> when that is not set.
  static std::string DefaultPath(const ProgramName& program);

  DataFolder(DataFolder&& other) noexcept;
  DataFolder& operator=(DataFolder&& other) noexcept;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  // Releases the lock.
  ~DataFolder();

  const std::string& path() const { return path_; }
  std::string SettingsPath() const { return path_ + "/settings.db"; }
  std::string CredentialsPath() const { return path_ + "/credentials"; }

 private:
  DataFolder(std::string path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}

  std::string path_;
  int lockFd_ = -1;  // the open lock file; closing it releases the lock
};

}  // namespace engine
