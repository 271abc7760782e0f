#pragma once
// The weather of a city without asking anyone: a deterministic model of the season,
// the latitude, the local hour and the city itself. It names only the weathers of the
// game's weather table (data/content/weathers.json): the first entry whose conditions
// all hold wins, and the last entry holds always.

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qserver {

struct City;

struct WeatherKind {
  std::string name;
  std::string altName;
  // variable -> [lowest, highest], both included
  std::map<std::string, std::pair<double, double>> when;
};

// The model's reading for one city and hour; the variables the table's conditions use.
struct WeatherConditions {
  double hour = 0;           // local hour, 0 to 24
  double temperature = 0;    // degrees Celsius
  double cloudiness = 0;     // 0 to 1
  double precipitation = 0;  // 0 to 1
  double fog = 0;            // 0 to 1
  double absLatitude = 0;    // degrees from the equator
};

class WeatherModel {
 public:
  // Reads and checks the table; throws std::runtime_error saying what is wrong.
  static WeatherModel Load(const std::string& path);
  static WeatherModel FromJson(const std::string& text);

  // The same city and clock hour always give the same name.
  std::string WeatherAt(const City& city, std::chrono::system_clock::time_point when) const;
  WeatherConditions ConditionsAt(const City& city, std::chrono::system_clock::time_point when) const;

  const std::vector<WeatherKind>& Kinds() const { return kinds_; }

 private:
  std::vector<WeatherKind> kinds_;
};

}  // namespace qserver
