#pragma once
// GLib time zones by name, each read from the system's zone files once and kept for the
// life of the program: making one is far slower than the weather that needs it.

#include <string>

typedef struct _GTimeZone GTimeZone;

namespace qserver {

// The zone named `identifier` ("Europe/Moscow"), or null when there is no such zone.
// The zone is owned by the cache; do not unref it.
GTimeZone* TimeZoneNamed(const std::string& identifier);
// A fixed offset from UTC, in whole hours.
GTimeZone* TimeZoneOffsetHours(int hours);

}  // namespace qserver
