#include "game/online/PlatformServices.h"

#include "game/online/DefaultSyncPlatformService.h"

namespace quillow {
namespace {

std::unique_ptr<ISyncPlatformService>& Sync() {
  static std::unique_ptr<ISyncPlatformService> service;
  return service;
}

std::unique_ptr<IPushService>& Pushes() {
  static std::unique_ptr<IPushService> service;
  return service;
}

}  // namespace

ISyncPlatformService& PlatformServices::SyncService() {
  if (!Sync()) Sync() = std::make_unique<DefaultSyncPlatformService>();
  return *Sync();
}

void PlatformServices::SetSyncService(std::unique_ptr<ISyncPlatformService> service) { Sync() = std::move(service); }

IPushService* PlatformServices::PushService() {
  if (!Pushes() && MakePushService) Pushes() = MakePushService();
  return Pushes().get();
}

void PlatformServices::SetPushService(std::unique_ptr<IPushService> service) { Pushes() = std::move(service); }

void PlatformServices::Reset() {
  Sync().reset();
  Pushes().reset();
}

}  // namespace quillow
