#pragma once
// Small helpers for tests that start the game from a stored save.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"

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

}  // namespace fixtures
