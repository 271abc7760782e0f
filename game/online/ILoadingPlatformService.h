#pragma once
// The platform's part of the start-up loading: when its data is there, whether the player may
// go on without the account's data, and whether the account's save replaces the device's.
#include <functional>
#include <string>

namespace quillow {

class ISyncPlatformService;
class Loading;

class ILoadingPlatformService {
 public:
  using Handler = std::function<void()>;

  virtual ~ILoadingPlatformService() = default;

  virtual bool IsDataLoaded() const = 0;
  virtual bool RequiresAuth() const = 0;
  // The account's part of the loading is still under way.
  virtual bool IsLoading() const = 0;
  // The player may go on with the device's save when the account's data is not there.
  virtual bool AvailableSkipSync() const = 0;
  virtual ISyncPlatformService& SyncService() = 0;
  virtual void SetLoadingController(Loading* loading) = 0;
  // Handlers of "the platform's data is there"; `AddOnDataReceived` answers an id to remove.
  virtual int AddOnDataReceived(Handler handler) = 0;
  virtual void RemoveOnDataReceived(int id) = 0;
  virtual void Initialize() = 0;
  virtual void HandleAuth() = 0;
  virtual void SaveProgress() = 0;
  virtual void Cleanup() = 0;
  // Called each time the loading scene draws its interface.
  virtual void DrawGUI() = 0;
  virtual void SetLoading(bool isLoading) = 0;
  // Whether the account's save (counter `newVersion`) replaces this device's (`oldVersion`).
  virtual bool NeedUpdate(const std::string& oldVersion, const std::string& newVersion) = 0;
};

}  // namespace quillow
