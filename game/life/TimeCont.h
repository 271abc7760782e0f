#pragma once
// The game clock: the local date and time, advanced one second per second of frame time,
// stored with every save under "date", and the measure of how long the game was away.
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"

namespace quillow {

class TimeCont : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The whole part, towards zero, of (UTC now - local now) in hours.
  static int GetOffsetTimeZone();
  // Local time as the clock counts it: UTC now plus the zone's whole hours.
  static engine::DateTime Now();
  // "year;day of the year;hour;minute;second;offset", as stored under "date".
  std::string DateText() const;
  void SaveDate();
  void LoadSaveDate();

  engine::DateTime oldTime{};
  std::string oldTimeText;
  engine::DateTime time{};
  std::string timeText;
  int diffInSeconds = 0;
  bool twoWeeksReset = false;
  float timer = 0;
  static inline TimeCont* use = nullptr;

  static constexpr int kTwoWeeks = 1209600;
  static constexpr int kRewindLimit = -3601;

 private:
  engine::Routine PunishRewind();
};

}  // namespace quillow
