#pragma once
// How the game reaches the player's account: the service keeps the credentials and the
// account information the server sent. Optional abilities are separate small interfaces; a
// caller asks the service for one where it needs it (`As<ISyncPlatformWithPassword>()`) and
// skips the step when it is not offered.
#include <functional>
#include <optional>
#include <string>

#include "engine/WebRequest.h"
#include "game/online/SyncInfo.h"

namespace quillow {

class ISyncPlatformService {
 public:
  using Form = engine::WebRequest::FormFields;

  virtual ~ISyncPlatformService() = default;

  // The account base every account request is appended to.
  virtual std::string SyncUrl() const = 0;
  // No account information yet and no failed attempt: the loading must ask first.
  virtual bool IsNeedReload() const = 0;
  // Login and password are known.
  virtual bool HasSyncData() = 0;
  // Reads the stored record and asks the server for the account information; `onLoaded`
  // hears whether that worked.
  virtual void LoadSyncLog(std::function<void(bool)> onLoaded = nullptr) = 0;
  virtual void ClearSyncInfo() = 0;
  // A new form with "log" and "pass".
  virtual Form PrepareSyncData() = 0;
  virtual std::string GetSyncName() const = 0;
  // The save counter this device last saw from the server.
  virtual std::string GetSaveCounter() const = 0;
  // Hands stored save text `index` (1 to 3) of the account information to `onGet`.
  virtual void GetSaves(int index, const std::function<void(const std::string&)>& onGet) = 0;
  virtual void UpdateSaveCounter(const std::string& saveCounter) = 0;
  // The server's save counter.
  virtual std::string GetLoadedSaveCounter() const = 0;
  // Wipes the account's save on the server, then calls `onReset`.
  virtual void ResetSave(std::function<void()> onReset) = 0;
  // Uploads are suspended while the last information request failed or was skipped.
  virtual bool IsErrorLoadedSyncInfo() const = 0;
  virtual void SetErrorLoadedSyncInfo(bool isErrorLoadedSyncInfo) = 0;
  virtual const SyncInfo* GetSyncInfo() const = 0;

  // The ability T, or null when the service does not offer it.
  template <class T>
  T* As() {
    return dynamic_cast<T*>(this);
  }
};

class ISyncPlatformWithPassword {
 public:
  virtual ~ISyncPlatformWithPassword() = default;
  virtual std::string GetSyncPassword() const = 0;
  virtual void ApplyPassword() = 0;
  virtual void SaveSync() = 0;
  virtual std::optional<std::string>& TempPassword() = 0;
};

class ISyncPlatformCanChangedUsername {
 public:
  virtual ~ISyncPlatformCanChangedUsername() = default;
  virtual void ApplyUsername() = 0;
  virtual void SaveSync() = 0;
  virtual std::optional<std::string>& TempLogin() = 0;
};

class ISyncPlatformCanExit {
 public:
  virtual ~ISyncPlatformCanExit() = default;
  virtual void Exit() = 0;
};

// Merging a second account into this one (no service of this game offers it yet).
class ISyncPlatformWithMerging {
 public:
  virtual ~ISyncPlatformWithMerging() = default;
  virtual std::optional<std::string>& TempLogin() = 0;
  virtual std::optional<std::string>& TempPassword() = 0;
  virtual bool IsMerged() const = 0;
  virtual ISyncPlatformService::Form PrepareMergeData(ISyncPlatformService::Form syncData) = 0;
};

// Services that register the player without a dialog.
class ISyncPlatformAutoRegistration {
 public:
  virtual ~ISyncPlatformAutoRegistration() = default;
  virtual void CompleteRegistration() = 0;
};

// Services that show the upload in progress.
class ISyncPlatformChangedStatus {
 public:
  virtual ~ISyncPlatformChangedStatus() = default;
  virtual void SetSyncing(bool status) = 0;
};

}  // namespace quillow
