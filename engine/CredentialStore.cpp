#include "engine/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

using Entries = std::map<std::string, std::string>;

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;  // 0600

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw StoreError("Cannot " + what + " the credential file " + path + ": " + std::strerror(err));
}

// A file that others may read (written by an older version, copied by hand) is made
// private to its owner before anything is read from it.
void MakePrivate(int fd, const struct stat& st, const std::string& path) {
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
  if (::fchmod(fd, kOwnerOnly) == 0) {
    Log::Warning("The credential file " + path + " could be read by others; it is now private to its owner");
  } else {
    Log::Error("The credential file " + path +
               " can be read by others and cannot be made private: " + std::strerror(errno));
  }
}

// Reads every entry; an absent file has none. The contents are secrets: no log line quotes
// them.
Entries ReadEntries(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    Fail("read", path, errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    Fail("read", path, err);
  }
  MakePrivate(fd, st, path);
  std::string content;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Fail("read", path, err);
    }
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);

  nlohmann::json tree = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
  if (!tree.is_object()) {
    Log::Warning("The credential file " + path + " is damaged; its entries are ignored");
    return {};
  }
  Entries entries;
  for (const auto& [name, value] : tree.items()) {
    if (value.is_string()) entries[name] = value.get<std::string>();
  }
  return entries;
}

// The file is replaced whole, so the name always points to a complete, private file.
void WriteEntries(const std::string& path, const Entries& entries) {
  std::string text;
  try {
    text = nlohmann::json(entries).dump();
  } catch (const nlohmann::json::exception&) {
    throw StoreError("Cannot write the credential file " + path + ": a text is not valid UTF-8");
  }
  if (const int err = WriteFileAtomically(path, text)) Fail("write", path, err);
}

}  // namespace

CredentialStore::CredentialStore(std::string path) : path_(std::move(path)) {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // absent (or unreadable: Get reports that)
  struct stat st {};
  if (::fstat(fd, &st) == 0) MakePrivate(fd, st, path_);
  ::close(fd);
}

std::string CredentialStore::Get(const std::string& name) const {
  Entries entries = ReadEntries(path_);
  auto it = entries.find(name);
  return it != entries.end() ? it->second : std::string();
}

void CredentialStore::Set(const std::string& name, const std::string& text) {
  Entries entries = ReadEntries(path_);
  entries[name] = text;
  WriteEntries(path_, entries);
}

void CredentialStore::Delete(const std::string& name) {
  Entries entries = ReadEntries(path_);
  if (entries.erase(name) == 0) return;
  WriteEntries(path_, entries);
}

}  // namespace engine
