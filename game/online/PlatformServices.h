#pragma once
// The registry of the platform's services: each is made on first use and then kept for the
// whole run of the game, outliving scene changes.
#include <functional>
#include <memory>

#include "game/online/ILoadingPlatformService.h"
#include "game/online/IPushService.h"
#include "game/online/ISyncPlatformService.h"

namespace quillow {

// The hook for a host platform that wraps the game; this game has none, and every call
// through it is skipped.
class IGamePlatformServices {
 public:
  virtual ~IGamePlatformServices() = default;
};

class PlatformServices {
 public:
  // The current sync service, made on first use (the default, server-backed one unless one
  // was set).
  static ISyncPlatformService& SyncService();
  // The loading service, made on first use (the default one unless one was set).
  static ILoadingPlatformService& LoadingPlatformService();
  // None in this game.
  static IGamePlatformServices* GamePlatformServices() { return nullptr; }
  // Puts another service in place (a platform's own, or a test's).
  static void SetSyncService(std::unique_ptr<ISyncPlatformService> service);
  static void SetLoadingService(std::unique_ptr<ILoadingPlatformService> service);
  // Forgets the sync service: the next use makes a new one.
  static void ResetSyncPlatformService();
  // The notification service, made on first use by `MakePushService` (the platform's own,
  // which the game sets); none while nothing makes one.
  static IPushService* PushService();
  static void SetPushService(std::unique_ptr<IPushService> service);
  static inline std::function<std::unique_ptr<IPushService>()> MakePushService;
  // Forgets the services: the next use makes new ones (a new run of the game).
  static void Reset();
};

}  // namespace quillow
