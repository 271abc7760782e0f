/*
 * Keeps one sync, one loading and one push service, each in its own function-local static that
 * starts out empty. The sync and loading getters fill an empty slot with the default class, so
 * they can return references, while the push getter returns a pointer that may be null. Setting or
 * resetting a service destroys the one held before, so a reference or pointer taken earlier must
 * be fetched again.
 */
#include "game/online/PlatformServices.h"

#include "game/online/DefaultLoadingPlatformService.h"
#include "game/online/DefaultSyncPlatformService.h"

namespace quillow {
namespace {

std::unique_ptr<ISyncPlatformService>& Sync() {
  static std::unique_ptr<ISyncPlatformService> service;
  return service;
}

std::unique_ptr<ILoadingPlatformService>& LoadingService() {
  static std::unique_ptr<ILoadingPlatformService> service;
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

ILoadingPlatformService& PlatformServices::LoadingPlatformService() {
  if (!LoadingService()) LoadingService() = std::make_unique<DefaultLoadingPlatformService>();
  return *LoadingService();
}

void PlatformServices::SetSyncService(std::unique_ptr<ISyncPlatformService> service) { Sync() = std::move(service); }

void PlatformServices::SetLoadingService(std::unique_ptr<ILoadingPlatformService> service) {
  LoadingService() = std::move(service);
}

void PlatformServices::ResetSyncPlatformService() { Sync().reset(); }

// Null while nothing is set and there is no maker; since an empty slot is tried again at each
// call, a maker assigned later still takes effect.
IPushService* PlatformServices::PushService() {
  if (!Pushes() && MakePushService) Pushes() = MakePushService();
  return Pushes().get();
}

void PlatformServices::SetPushService(std::unique_ptr<IPushService> service) { Pushes() = std::move(service); }

void PlatformServices::Reset() {
  LoadingService().reset();
  Sync().reset();
  Pushes().reset();
}

}  // namespace quillow
