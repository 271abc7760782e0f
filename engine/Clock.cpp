#include "engine/Clock.h"

#include <ctime>

namespace engine {
namespace {

DateTime SystemUtc() { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

}  // namespace

Clock::Clock() = default;

DateTime Clock::UtcNow() const {
  switch (mode_) {
    case Mode::System:
      return SystemUtc();
    case Mode::Shifted:
      return SystemUtc() + shift_;
    case Mode::Manual:
      return manualUtc_;
  }
  return SystemUtc();
}

DateTime Clock::LocalNow() const { return UtcNow() + std::chrono::seconds{UtcOffsetSeconds()}; }

int Clock::UtcOffsetSeconds() const { return fixedOffset_ ? *fixedOffset_ : SystemOffsetSeconds(); }

int Clock::SystemOffsetSeconds() const { return SystemOffsetSecondsAt(UtcNow()); }

int Clock::SystemOffsetSecondsAt(DateTime utc) {
  std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(utc.time_since_epoch()));
  std::tm local{};
  localtime_r(&at, &local);
  return int(local.tm_gmtoff);
}

DateTime Clock::UtcOf(DateTime local) const {
  if (fixedOffset_) return local - std::chrono::seconds{*fixedOffset_};
  // The zone's offset on that day, not today's: a June time chosen in December is read in
  // summer time. Asked twice, so that a time near a change of offset settles on its side.
  DateTime utc = local - std::chrono::seconds{SystemOffsetSecondsAt(local)};
  utc = local - std::chrono::seconds{SystemOffsetSecondsAt(utc)};
  return utc;
}

void Clock::StartAt(DateTime local) {
  mode_ = Mode::Shifted;
  shift_ = UtcOf(local) - SystemUtc();
}

void Clock::SetManual(DateTime local) {
  manualUtc_ = UtcOf(local);
  mode_ = Mode::Manual;
}

void Clock::Advance(double seconds) {
  if (mode_ == Mode::Manual) manualUtc_ = AddSeconds(manualUtc_, seconds);
}

void Clock::SetUtcOffset(int seconds) {
  // Keep the local time a manual clock shows; only the zone changes.
  DateTime local = LocalNow();
  fixedOffset_ = seconds;
  if (mode_ == Mode::Manual) manualUtc_ = local - std::chrono::seconds{seconds};
}

}  // namespace engine
