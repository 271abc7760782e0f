#pragma once
// The loading service of the desktop game: its data is there at once, the player may always go
// on without the account, and the account's save replaces the device's when the account holds
// a save this device has not seen yet.
#include <map>

#include "game/online/ILoadingPlatformService.h"

namespace quillow {

class DefaultLoadingPlatformService : public ILoadingPlatformService {
 public:
  bool IsDataLoaded() const override { return true; }
  bool RequiresAuth() const override { return false; }
  bool IsLoading() const override { return _isLoading; }
  bool AvailableSkipSync() const override { return true; }
  // The registry's sync service of the moment: one made anew after a log-out is the one used.
  ISyncPlatformService& SyncService() override;
  void SetLoadingController(Loading*) override {}
  int AddOnDataReceived(Handler handler) override;
  void RemoveOnDataReceived(int id) override;
  void Initialize() override;
  void HandleAuth() override {}
  void SaveProgress() override {}
  void Cleanup() override {}
  void DrawGUI() override {}
  void SetLoading(bool isLoading) override { _isLoading = isLoading; }
  // The counters are the server's upload numbers: a larger one is a later upload. The
  // device's own counter means it holds that save already, or a later one of its own that is
  // not uploaded yet, so it is never replaced by the same number. A counter that is no number
  // (an older server's) is newer whenever it differs.
  bool NeedUpdate(const std::string& oldVersion, const std::string& newVersion) override;

 private:
  bool _isLoading = true;
  std::map<int, Handler> onDataReceived_;
  int nextId_ = 1;
};

}  // namespace quillow
