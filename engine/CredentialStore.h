#pragma once
// The protected credential storage: named secrets (the linked account's record) in one file
// that only its owner may read or write (mode 0600), kept as a JSON object name -> text.
// Every write replaces the whole file atomically, so a crash leaves the old file or the new.
#include <string>

#include "engine/StoreError.h"

namespace engine {

class CredentialStore {
 public:
  // `path` is the file, normally DataFolder::CredentialsPath(). An existing file that others
  // may read is tightened to 0600 at once.
  explicit CredentialStore(std::string path);

  // The stored text, empty when the name (or the whole file) is absent. A damaged file reads
  // as empty and is logged; throws StoreError when the file exists but cannot be read.
  std::string Get(const std::string& name) const;
  // Stores the text under the name, on disk before it returns. Throws StoreError on failure,
  // leaving the previous file as it was.
  void Set(const std::string& name, const std::string& text);
  // Removes the name; nothing is written when it was absent. Throws StoreError on failure.
  void Delete(const std::string& name);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
