#pragma once
// The registry of the platform's services: one sync service for the whole run of the game,
// outliving scene changes.
#include <functional>
#include <memory>

#include "game/online/IPushService.h"
#include "game/online/ISyncPlatformService.h"

namespace quillow {

class PlatformServices {
 public:
  // The current sync service, made on first use (the default, server-backed one unless one
  // was set).
  static ISyncPlatformService& SyncService();
  // Puts another service in place (a platform's own, or a test's).
  static void SetSyncService(std::unique_ptr<ISyncPlatformService> service);
  // The notification service, made on first use by `MakePushService` (the platform's own,
  // which the game sets); none while nothing makes one.
  static IPushService* PushService();
  static void SetPushService(std::unique_ptr<IPushService> service);
  static inline std::function<std::unique_ptr<IPushService>()> MakePushService;
  // Forgets the services: the next use makes new ones (a new run of the game).
  static void Reset();
};

}  // namespace quillow
