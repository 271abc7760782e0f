#pragma once
// Small helpers for tests that start the game from a stored save.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "harness/GameHarness.h"

namespace fixtures {

// The "date" value the game clock writes for a local time in a zone `offsetHours` east of UTC.
inline std::string DateValue(const std::string& local, int offsetHours) {
  engine::DateTime t = *engine::ParseDateTime(local);
  return std::to_string(engine::Year(t)) + ";" + std::to_string(engine::DayOfYear(t)) + ";" +
         std::to_string(engine::Hour(t)) + ";" + std::to_string(engine::Minute(t)) + ";" +
         std::to_string(engine::Second(t)) + ";" + std::to_string(-offsetHours);
}

// A save text as an older game would leave it: only the keys given.
inline std::string SaveText(const nlohmann::json& fields) { return fields.dump(); }

// Starts a game whose stored save text `text` was written `secondsAgo` before the local
// time `now`.
inline std::unique_ptr<harness::GameHarness> StartFromText(const std::string& text, double secondsAgo,
                                                           const std::string& now, uint32_t seed = 1) {
  auto h = std::make_unique<harness::GameHarness>(harness::GameOptions{.now = now, .seed = seed});
  engine::DateTime savedAt = engine::AddSeconds(*engine::ParseDateTime(now), -secondsAgo);
  h->Store("pl", text);
  h->Store("date", DateValue(engine::FormatDateTime(savedAt), 3));
  h->StartGame();
  return h;
}

// Starts a game whose save `save` was written `secondsAgo` before the local time `now`.
inline std::unique_ptr<harness::GameHarness> StartFromSave(const nlohmann::json& save, double secondsAgo,
                                                           const std::string& now, uint32_t seed = 1) {
  return StartFromText(save.dump(), secondsAgo, now, seed);
}

// The same, run on past the moment at start when poses are taken at once (40 frames).
inline std::unique_ptr<harness::GameHarness> StartSettled(const nlohmann::json& save, double secondsAgo,
                                                          const std::string& now, uint32_t seed = 1) {
  auto h = StartFromSave(save, secondsAgo, now, seed);
  h->Frames(40, 1.0f / 60);
  return h;
}

}  // namespace fixtures
