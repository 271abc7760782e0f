/*
 * Checks a saved index against the current item count and logs any replacement.
 */
#include "game/room/SavedChoice.h"

#include "engine/Log.h"

namespace quillow {

int UsableChoice(int saved, int count, const std::string& what, int fallback) {
  if (saved >= 0 && saved < count) return saved;
  // The fallback is checked too: saved 9 with count 5 and fallback 7 gives 0.
  const int usable = count <= 0 ? -1 : (fallback >= 0 && fallback < count ? fallback : 0);
  engine::Log::Warning("The saved " + what + " " + std::to_string(saved) + " is not among the " +
                       std::to_string(count) + " there are; " +
                       (usable < 0 ? std::string("nothing is shown") : "item " + std::to_string(usable) + " is shown"));
  return usable;
}

}  // namespace quillow
