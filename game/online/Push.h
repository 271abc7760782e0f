#pragma once
// One reminder of the game while it is closed, and the ways a notification service takes
// the reminder lists.
#include <string>

namespace quillow {

// One reminder: after `Time` seconds from now, `Text`.
struct Push {
  int Time = 0;
  std::string Text;
  bool operator==(const Push&) const = default;
};

// When the reminders are handed over, and whether a later list replaces an earlier one.
enum class PushType { None = 0, AfterExit = 1, AfterSave = 2 };
enum class PushSendType { Replaceble = 0, NonReplaceble = 1 };

}  // namespace quillow
