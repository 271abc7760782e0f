#pragma once
// The city and weather endpoints under "weather/". The caller's own city is the one the
// operator configured: there is no offline way to place an address.

#include "server/src/Call.h"
#include "server/src/CityDirectory.h"

namespace qserver {

class WeatherModel;

class WeatherEndpoints {
 public:
  WeatherEndpoints(const CityDirectory& cities, const WeatherModel& model, City defaultCity);

  Reply CityName(const Call& call);        // "weather/city.php": the city name as text
  Reply CityWithCoords(const Call& call);  // "weather/cityWithCoords.php": the city record
  Reply CoordsFromCity(const Call& call);  // "weather/getCoordsFromCity.php?city=": the record of a named city
  Reply Weather(const Call& call);         // "weather/weather.php?city=": the weather name as text

  // {"country": ..., "city": ..., "lat": ..., "lon": ...}
  static std::string CityRecord(const City& city);

 private:
  const CityDirectory& cities_;
  const WeatherModel& model_;
  City defaultCity_;
};

}  // namespace qserver
