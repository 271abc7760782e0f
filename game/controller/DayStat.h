#pragma once

namespace quillow {

// The day phase; `Auto` only before the first computation at start.
enum class DayStat { Auto = 0, Day = 1, Night = 2 };

}  // namespace quillow
