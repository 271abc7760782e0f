/*
 * Keeps each GLib time zone under a text key, so that repeated lookups share one object. Find
 * tries a shared lock first and takes the exclusive one only when the key is absent.
 */
#include "server/src/TimeZoneCache.h"

#include <glib.h>

#include <map>
#include <mutex>
#include <shared_mutex>

namespace qserver {

namespace {

class Cache {
 public:
  template <class Make>
  GTimeZone* Find(const std::string& key, Make make) {
    {
      std::shared_lock lock(mutex_);
      if (auto found = zones_.find(key); found != zones_.end()) return found->second;
    }
    std::unique_lock lock(mutex_);
    // Another thread may have added the key between the two locks; try_emplace then finds it and
    // `make` is not run again.
    auto [found, added] = zones_.try_emplace(key, nullptr);
    if (added) found->second = make();  // a name without a zone is remembered as null
    return found->second;
  }

 private:
  std::shared_mutex mutex_;
  std::map<std::string, GTimeZone*> zones_;  // never unref'd: kept until the program ends
};

Cache& SharedCache() {
  static Cache instance;
  return instance;
}

}  // namespace

GTimeZone* TimeZoneNamed(const std::string& identifier) {
  if (identifier.empty()) return nullptr;
  // The prefixes keep names and offsets apart in the one map, so a zone named "3" does not meet
  // the offset 3.
  return SharedCache().Find("name:" + identifier, [&] { return g_time_zone_new_identifier(identifier.c_str()); });
}

GTimeZone* TimeZoneOffsetHours(int hours) {
  return SharedCache().Find("offset:" + std::to_string(hours),
                            [&] { return g_time_zone_new_offset(static_cast<gint32>(hours) * 3600); });
}

}  // namespace qserver
