#pragma once
// The one wall clock of the game. Normally it follows the system clock; the `--now` option
// starts it at a chosen local time (then it runs on in real time), and tests drive it by
// hand so that a test says exactly how much time passes.
#include <optional>

#include "engine/DateTime.h"

namespace engine {

class Clock {
 public:
  enum class Mode { System, Shifted, Manual };

  Clock();

  DateTime UtcNow() const;
  DateTime LocalNow() const;
  // Local time minus UTC, in seconds (a zone three hours east of UTC gives 10800).
  int UtcOffsetSeconds() const;

  // The clock runs in real time from this local time on (`--now`).
  void StartAt(DateTime local);
  // The clock stands at this local time and moves only through Advance (tests).
  void SetManual(DateTime local);
  // Moves a manual clock on; a real clock ignores it.
  void Advance(double seconds);
  // Fixes the local zone's offset instead of asking the system (tests).
  void SetUtcOffset(int seconds);

  Mode mode() const { return mode_; }

 private:
  int SystemOffsetSeconds() const;
  static int SystemOffsetSecondsAt(DateTime utc);
  // The UTC moment that shows as this local time.
  DateTime UtcOf(DateTime local) const;

  Mode mode_ = Mode::System;
  std::chrono::milliseconds shift_{0};  // Shifted: added to the system clock
  DateTime manualUtc_{};                // Manual: the time itself
  std::optional<int> fixedOffset_;
};

}  // namespace engine
