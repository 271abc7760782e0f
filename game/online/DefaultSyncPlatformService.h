#pragma once
// The account on the game server: the credential record (login, password and the save
// counter last seen) in the protected credential store under "sync", and the account
// information of the last successful request. The information request runs beside the
// scenes, so a scene change does not cut it off.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/online/ISyncPlatformService.h"

namespace quillow {

class DefaultSyncPlatformService : public ISyncPlatformService,
                                   public ISyncPlatformWithPassword,
                                   public ISyncPlatformCanChangedUsername,
                                   public ISyncPlatformCanExit {
 public:
  // Moves a record an earlier version kept in the plain settings store to the protected one.
  DefaultSyncPlatformService();

  std::string SyncUrl() const override;
  bool IsNeedReload() const override;
  bool HasSyncData() override;
  void LoadSyncLog(std::function<void(bool)> onLoaded = nullptr) override;
  void ClearSyncInfo() override;
  Form PrepareSyncData() override;
  std::string GetSyncName() const override;
  std::string GetSaveCounter() const override;
  void GetSaves(int index, const std::function<void(const std::string&)>& onGet) override;
  void UpdateSaveCounter(const std::string& saveCounter) override;
  std::string GetLoadedSaveCounter() const override;
  void ResetSave(std::function<void()> onReset) override;
  bool IsErrorLoadedSyncInfo() const override { return _isErrorLoadedSyncInfo; }
  void SetErrorLoadedSyncInfo(bool isErrorLoadedSyncInfo) override { _isErrorLoadedSyncInfo = isErrorLoadedSyncInfo; }
  const SyncInfo* GetSyncInfo() const override { return _syncInfo ? &*_syncInfo : nullptr; }

  std::string GetSyncPassword() const override;
  void ApplyPassword() override;
  void ApplyUsername() override;
  void SaveSync() override;
  void Exit() override;
  std::optional<std::string>& TempPassword() override { return tempPassword_; }
  std::optional<std::string>& TempLogin() override { return tempLogin_; }

  // The record split into its parts; none until read or created.
  const std::optional<std::vector<std::string>>& syncLog() const { return _syncLog; }
  // An information request is in flight.
  bool loading() const { return loading_; }

 private:
  engine::Routine LoadInfo();
  engine::Routine ResetSaveRoutine(std::function<void()> onReset);
  void Fail();
  void ExtendRecord();

  std::optional<std::string> tempLogin_;     // `TempLogin`: typed in an open dialog, not yet applied
  std::optional<std::string> tempPassword_;  // `TempPassword`: typed or received, not yet applied
  bool _isErrorLoadedSyncInfo = false;
  std::optional<std::vector<std::string>> _syncLog;
  std::optional<SyncInfo> _syncInfo;
  std::function<void(bool)> _onLoaded;
  bool loading_ = false;
};

}  // namespace quillow
