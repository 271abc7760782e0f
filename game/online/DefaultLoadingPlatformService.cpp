#include "game/online/DefaultLoadingPlatformService.h"

#include <charconv>
#include <optional>
#include <vector>

#include "game/online/PlatformServices.h"

namespace quillow {
namespace {

std::optional<unsigned long long> Number(const std::string& text) {
  unsigned long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

ISyncPlatformService& DefaultLoadingPlatformService::SyncService() { return PlatformServices::SyncService(); }

int DefaultLoadingPlatformService::AddOnDataReceived(Handler handler) {
  const int id = nextId_++;
  onDataReceived_.emplace(id, std::move(handler));
  return id;
}

void DefaultLoadingPlatformService::RemoveOnDataReceived(int id) { onDataReceived_.erase(id); }

void DefaultLoadingPlatformService::Initialize() {
  // A handler may remove itself (or others) while it runs: the list is copied first.
  std::vector<Handler> handlers;
  for (auto& [id, handler] : onDataReceived_) handlers.push_back(handler);
  for (auto& handler : handlers)
    if (handler) handler();
}

bool DefaultLoadingPlatformService::NeedUpdate(const std::string& oldVersion, const std::string& newVersion) {
  auto oldNumber = Number(oldVersion);
  auto newNumber = Number(newVersion);
  if (oldNumber && newNumber) {
    // The server's counter wraps from 999,999,999 to 1: a small number after a very large
    // one is the later upload.
    constexpr unsigned long long kWrap = 999'999'999ULL;
    if (*oldNumber > kWrap / 2 && *newNumber < kWrap / 2 && *oldNumber - *newNumber > kWrap / 2) return true;
    return *newNumber > *oldNumber;
  }
  return oldVersion != newVersion;
}

}  // namespace quillow
