#include "game/online/PlatformServices.h"

#include "game/online/DefaultSyncPlatformService.h"

namespace quillow {
namespace {

std::unique_ptr<ISyncPlatformService>& Sync() {
  static std::unique_ptr<ISyncPlatformService> service;
  return service;
}

}  // namespace

ISyncPlatformService& PlatformServices::SyncService() {
  if (!Sync()) Sync() = std::make_unique<DefaultSyncPlatformService>();
  return *Sync();
}

void PlatformServices::SetSyncService(std::unique_ptr<ISyncPlatformService> service) { Sync() = std::move(service); }

void PlatformServices::Reset() { Sync().reset(); }

}  // namespace quillow
