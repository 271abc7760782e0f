#include "server/src/WeatherEndpoints.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "server/src/WeatherModel.h"

namespace qserver {

namespace {

// Anything but a city record, so the game keeps what it has.
Reply unknownCity() { return Reply::text("unknown city", 404); }

}  // namespace

WeatherEndpoints::WeatherEndpoints(const CityDirectory& cities, const WeatherModel& model, City defaultCity)
    : cities_(cities), model_(model), defaultCity_(std::move(defaultCity)) {}

std::string WeatherEndpoints::cityRecord(const City& city) {
  nlohmann::ordered_json record;
  record["country"] = city.country;
  record["city"] = city.name;
  record["lat"] = city.latitude;
  record["lon"] = city.longitude;
  return record.dump();
}

Reply WeatherEndpoints::city(const Call&) { return Reply::text(defaultCity_.name); }

Reply WeatherEndpoints::cityWithCoords(const Call&) { return Reply::json(cityRecord(defaultCity_)); }

Reply WeatherEndpoints::coordsFromCity(const Call& call) {
  if (auto missing = missingField(call, {"city"})) return *missing;
  auto found = cities_.find(*call.fields.get("city"));
  if (!found) return unknownCity();
  return Reply::json(cityRecord(*found));
}

Reply WeatherEndpoints::weather(const Call& call) {
  if (auto missing = missingField(call, {"city"})) return *missing;
  auto found = cities_.find(*call.fields.get("city"));
  if (!found) return unknownCity();
  return Reply::text(model_.weatherAt(*found, std::chrono::system_clock::now()));
}

}  // namespace qserver
