#include "engine/Clock.h"

#include <ctime>

namespace engine {
namespace {

DateTime SystemUtc() { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

}  // namespace

Clock::Clock() = default;

DateTime Clock::UtcNow() const {
  switch (mode_) {
    case Mode::System: return SystemUtc();
    case Mode::Shifted: return SystemUtc() + shift_;
    case Mode::Manual: return manualUtc_;
  }
  return SystemUtc();
}

DateTime Clock::LocalNow() const { return UtcNow() + std::chrono::seconds{UtcOffsetSeconds()}; }

int Clock::UtcOffsetSeconds() const { return fixedOffset_ ? *fixedOffset_ : SystemOffsetSeconds(); }

int Clock::SystemOffsetSeconds() const {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(UtcNow().time_since_epoch()));
  std::tm local{};
  localtime_r(&now, &local);
  return int(local.tm_gmtoff);
}

void Clock::StartAt(DateTime local) {
  mode_ = Mode::Shifted;
  shift_ = std::chrono::milliseconds{0};
  DateTime utc = local - std::chrono::seconds{UtcOffsetSeconds()};
  shift_ = utc - SystemUtc();
}

void Clock::SetManual(DateTime local) {
  manualUtc_ = local - std::chrono::seconds{UtcOffsetSeconds()};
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
