/*
 * Answers four requests about cities and their weather with plain text or a JSON record. The two
 * that take no city field use only the configured default city. The other two check that the field
 * was sent, look the name up in the directory and stop with an error reply at the first step that
 * fails. The handlers write to no member, so one request leaves nothing behind for the next.
 */
#include "server/src/WeatherEndpoints.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "server/src/WeatherModel.h"

namespace qserver {

namespace {

// Anything but a city record, so the game keeps what it has.
Reply UnknownCity() { return Reply::Text("unknown city", 404); }

}  // namespace

// The directory and the model are kept by reference and must outlive this object; the default city
// is its own copy.
WeatherEndpoints::WeatherEndpoints(const CityDirectory& cities, const WeatherModel& model, City defaultCity)
    : cities_(cities), model_(model), defaultCity_(std::move(defaultCity)) {}

// The ordered JSON type writes the keys in the order they are set here; the plain type would sort
// them by name.
std::string WeatherEndpoints::CityRecord(const City& city) {
  nlohmann::ordered_json record;
  record["country"] = city.country;
  record["city"] = city.name;
  record["lat"] = city.latitude;
  record["lon"] = city.longitude;
  return record.dump();
}

Reply WeatherEndpoints::CityName(const Call&) { return Reply::Text(defaultCity_.name); }

Reply WeatherEndpoints::CityWithCoords(const Call&) { return Reply::Json(CityRecord(defaultCity_)); }

Reply WeatherEndpoints::CoordsFromCity(const Call& call) {
  // This return must stay ahead of the lookup, which dereferences the field without testing it.
  if (auto missing = MissingField(call, {"city"})) return *missing;
  auto found = cities_.Find(*call.fields.Get("city"));
  if (!found) return UnknownCity();
  return Reply::Json(CityRecord(*found));
}

Reply WeatherEndpoints::Weather(const Call& call) {
  if (auto missing = MissingField(call, {"city"})) return *missing;
  auto found = cities_.Find(*call.fields.Get("city"));
  if (!found) return UnknownCity();
  return Reply::Text(model_.WeatherAt(*found, std::chrono::system_clock::now()));
}

}  // namespace qserver
