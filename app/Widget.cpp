/*
 * Works out the three needs at a given moment from two JSON files and formats them as a plain line
 * or a JSON object. ReadWidgetState checks the files before computing and, when a check fails,
 * returns nothing with the reason in `error`; WidgetLine and WidgetJson only format the finished
 * state. The saved arrays, `percent` and kNeedNames share one order of needs, so it must change in
 * all of them together.
 */
#include "app/Widget.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {

const char* const kNeedNames[3] = {"fullness", "cheerfulness", "mood"};

std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "no state to show yet: " + path + " is written at the game's first save";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) {
    error = path + " is not JSON";
    return std::nullopt;
  }
  return json;
}

// A need's whole percent, rounded as the game rounds it (halves to the even neighbour).
int WholePercent(double value, double limit) { return int(std::nearbyint(float(value / (limit / 100.0)))); }

// Fractions are cut off, not rounded: 5400 s gives "1 h 30 min ago", and 200000 s is 55 h, which
// gives "2 days ago".
std::string SinceText(double seconds) {
  const long minutes = long(seconds / 60);
  if (minutes < 1) return "just now";
  if (minutes < 60) return std::to_string(minutes) + " min ago";
  const long hours = minutes / 60;
  if (hours < 48) return std::to_string(hours) + " h " + std::to_string(minutes % 60) + " min ago";
  return std::to_string(hours / 24) + " days ago";
}

}  // namespace

std::optional<WidgetState> ReadWidgetState(const std::string& path, const std::string& difficultyFile, double nowUtc,
                                           std::string& error) {
  auto file = ReadJson(path, error);
  if (!file) return std::nullopt;
  auto levels = ReadJson(difficultyFile, error);
  if (!levels) return std::nullopt;
  const nlohmann::json& j = *file;
  const auto numbers = [&](const char* key) {
    return j.contains(key) && j[key].is_array() && j[key].size() >= 3 &&
           std::all_of(j[key].begin(), j[key].begin() + 3, [](const nlohmann::json& v) { return v.is_number(); });
  };
  // The order of the tests matters: indexing a const JSON object by a missing key is undefined, so
  // `contains` comes before each lookup.
  if (!j.is_object() || !j.contains("timestamp") || !j["timestamp"].is_number() || !numbers("states") ||
      !numbers("coof") || !j.contains("l") || !j["l"].is_number_integer()) {
    error = path + " is not the game's panel file";
    return std::nullopt;
  }
  if (!levels->is_array() || levels->empty()) {
    error = difficultyFile + " holds no difficulty levels";
    return std::nullopt;
  }
  // A level outside the list takes the nearest one: with three levels, 7 reads index 2 and -1
  // reads index 0.
  const int level = std::clamp(j["l"].get<int>(), 0, int(levels->size()) - 1);
  const double limit = (*levels)[size_t(level)].value("limit", 0.0);
  // The limit is a divisor in WholePercent, so a zero or absent one has to stop here.
  if (!(limit > 0)) {
    error = difficultyFile + " gives level " + std::to_string(level) + " no maximum";
    return std::nullopt;
  }
  WidgetState state;
  // A clock set earlier than the save counts as no time passed.
  state.secondsSinceSave = std::max(0.0, nowUtc - j["timestamp"].get<double>());
  for (size_t i = 0; i < 3; ++i) {
    // A need falls (or, at a negative rate, rises) at its saved rate, between 0 and the maximum.
    const double now = j["states"][i].get<double>() - j["coof"][i].get<double>() * state.secondsSinceSave;
    // With a limit of 200, a need saved at 150 with rate 0.01 is 120 after 3000 s, which gives 60.
    state.percent[i] = WholePercent(std::clamp(now, 0.0, limit), limit);
  }
  state.linked = j.value("sync", std::string()).size() > 0;
  return state;
}

std::string WidgetLine(const WidgetState& state) {
  std::string line;
  for (size_t i = 0; i < 3; ++i) {
    if (i) line += " · ";
    line += std::string(kNeedNames[i]) + " " + std::to_string(state.percent[i]) + "%";
  }
  return line;
}

std::string WidgetJson(const WidgetState& state) {
  const int lowest = *std::min_element(state.percent.begin(), state.percent.end());
  std::string tooltip = "Quillow";
  for (size_t i = 0; i < 3; ++i) {
    std::string name = kNeedNames[i];
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    tooltip += "\n" + name + ": " + std::to_string(state.percent[i]) + "%";
  }
  tooltip += "\nSaved " + SinceText(state.secondsSinceSave);
  if (state.linked) tooltip += ", kept by the account";
  nlohmann::ordered_json j;
  j["text"] = std::to_string(state.percent[0]) + "% " + std::to_string(state.percent[1]) + "% " +
              std::to_string(state.percent[2]) + "%";
  j["tooltip"] = tooltip;
  // The worst need decides, with the stricter bound tested first: 85, 30 and 72 give "low", and 10
  // in place of 30 gives "critical".
  j["class"] = lowest <= 10 ? "critical" : lowest <= 30 ? "low" : "ok";
  j["percentage"] = lowest;
  return j.dump();
}

}  // namespace app
