#include "game/life/TimeCont.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"

namespace quillow {

using engine::Log;

int TimeCont::GetOffsetTimeZone() {
  // UTC minus local: a zone east of UTC gives a negative number of hours.
  int secondsBehind = -engine::Engine::Get().clock().UtcOffsetSeconds();
  return secondsBehind / 3600;  // integer division cuts towards zero
}

engine::DateTime TimeCont::Now() {
  return engine::Engine::Get().clock().UtcNow() + std::chrono::hours{-GetOffsetTimeZone()};
}

void TimeCont::Awake() {
  use = this;
  time = Now();
  timeText = engine::FormatDateTime(time);
  Log::Info(engine::FormatLongDateTime(time));
  LoadSaveDate();
}

void TimeCont::OnDestroy() {
  if (use == this) use = nullptr;
}

void TimeCont::Update() {
  timer += engine::Time::deltaTime();
  if (timer >= 1) {
    timer = 0;  // the excess is dropped: the game clock runs a little slow
    time += std::chrono::seconds{1};
    timeText = engine::FormatDateTime(time);
  }
}

std::string TimeCont::DateText() const {
  std::ostringstream out;
  out << engine::Year(time) << ';' << engine::DayOfYear(time) << ';' << engine::Hour(time) << ';'
      << engine::Minute(time) << ';' << engine::Second(time) << ';' << GetOffsetTimeZone();
  return out.str();
}

void TimeCont::SaveDate() { MainSave::SetString(SettingsKey::kDate, DateText()); }

void TimeCont::LoadSaveDate() {
  std::string stored = MainSave::GetString(SettingsKey::kDate, "");
  if (stored.empty()) return;

  int fields[6] = {0, 0, 0, 0, 0, 0};
  std::stringstream in(stored);
  std::string part;
  for (int i = 0; i < 6 && std::getline(in, part, ';'); ++i) {
    try {
      size_t used = 0;
      fields[i] = std::stoi(part, &used);
      if (used != part.size()) throw std::invalid_argument(part);
    } catch (const std::exception&) {
      Log::Warning("The saved date field " + std::to_string(i) + " is not a number: \"" + part + "\"");
      fields[i] = 0;
    }
  }
  // A field far outside any calendar is held to what the date arithmetic can take.
  fields[0] = std::clamp(fields[0], -32767, 32767);
  for (int i = 1; i < 6; ++i) fields[i] = std::clamp(fields[i], -1000000, 1000000);
  oldTime = engine::MakeDateTime(fields[0], 1, 1, fields[2], fields[3], fields[4]) + std::chrono::days{fields[1] - 1};
  if (fields[5] != 0) oldTime += std::chrono::hours{fields[5] - GetOffsetTimeZone()};
  oldTimeText = engine::FormatDateTime(oldTime);

  // Held in 64 bits: an absence of many decades (or from a saved year that did not read)
  // is a long absence, not a clock set back.
  const std::int64_t away = std::chrono::duration_cast<std::chrono::seconds>(time - oldTime).count();
  if (away > kTwoWeeks) {
    diffInSeconds = 0;
    twoWeeksReset = true;
  } else if (away <= kRewindLimit) {
    Log::Info("Time Error: " + std::to_string(away));
    diffInSeconds = 0;
    StartCoroutine(PunishRewind());
  } else {
    diffInSeconds = int(away);
  }
}

engine::Routine TimeCont::PunishRewind() {
  co_await engine::EndOfFrame();
  if (Cont* c = Cont::use()) c->TimeMachine();
  diffInSeconds = 0;
}

}  // namespace quillow
