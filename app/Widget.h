#pragma once
// `quillow --widget`: the character's state for desktop panels (waybar, polybar, i3blocks),
// read from the small file the game writes after every save, carried on to now at the rates
// the needs were falling at that save. The save store itself is never opened, so a panel can
// ask while the game runs.
#include <array>
#include <optional>
#include <string>

namespace app {

struct WidgetState {
  std::array<int, 3> percent{};  // fullness, cheerfulness, mood now, in whole percent
  double secondsSinceSave = 0;
  bool linked = false;  // an account keeps the save
};

// The state in the file at `path` at the moment `nowUtc` (seconds since 1970, UTC), with the
// needs' maximum of each difficulty level from `difficultyFile`. Nothing, with `error`, when
// the file is missing or unreadable.
std::optional<WidgetState> ReadWidgetState(const std::string& path, const std::string& difficultyFile, double nowUtc,
                                           std::string& error);

// One line: "fullness 85% · cheerfulness 60% · mood 72%".
std::string WidgetLine(const WidgetState& state);
// The object a waybar custom module reads (return-type json): text, tooltip, class
// ("ok", "low" at 30% or less, "critical" at 10% or less) and the lowest need as percentage.
std::string WidgetJson(const WidgetState& state);

}  // namespace app
