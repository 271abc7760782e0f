#pragma once
// Errors of the persistent stores (settings, credentials, data folder). The messages are
// written for the player's eyes and the log: they name the file or folder and the cause.
#include <stdexcept>

namespace engine {

// A store could not be opened, read or written.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The settings file is there but is no database (damaged, or some other file).
class NotADatabaseError : public StoreError {
 public:
  using StoreError::StoreError;
};

// The data folder is locked by another running copy of the game.
class FolderLockedError : public StoreError {
 public:
  using StoreError::StoreError;
};

}  // namespace engine
