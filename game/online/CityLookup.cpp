/*
 * Brings the stored city record into line with the player's city with at most one server request
 * per call, storing the answer's text as received once CityRecordIn accepts it.
 */
#include "game/online/CityLookup.h"

#include "engine/Log.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/online/ServerRequest.h"

namespace quillow {

std::optional<CityWithCoords> CityRecordIn(const std::string& body) {
  std::optional<CityWithCoords> record = CityWithCoords::Parse(body);
  // Parse accepts any JSON object, so an answer such as {"error": 1} gets this far with an empty
  // city.
  if (record && record->city.empty()) return std::nullopt;
  return record;
}

engine::Routine CityStep() {
  if (!MainSave::HasKey(SettingsKey::kCityCoords)) {
    auto request = ServerRequest::Get(ServerRequest::ServerUrl() + "weather/cityWithCoords.php");
    co_await request;
    if (ServerRequest::Failed(*request)) co_return;
    const std::string body = request->text();
    engine::Log::Info(body);
    if (auto record = CityRecordIn(body)) {
      MainSave::SetString(SettingsKey::kCityCoords, body);
      MainSave::SetString(SettingsKey::kCity, record->city);
      MainSave::Save();
    }
    co_return;
  }
  const std::string city = MainSave::GetString(SettingsKey::kCity, "");
  std::optional<CityWithCoords> stored = CityWithCoords::Parse(MainSave::GetString(SettingsKey::kCityCoords, ""));
  // A stored record that does not parse counts as a mismatch, so the typed city is looked up
  // again.
  if (city.empty() || (stored && stored->city == city)) co_return;
  auto request = ServerRequest::Get(
      ServerRequest::WithQuery(ServerRequest::ServerUrl() + "weather/getCoordsFromCity.php", {{"city", city}}));
  co_await request;
  if (ServerRequest::Failed(*request)) co_return;
  const std::string body = request->text();
  engine::Log::Info(body);
  // Only the coordinates record is replaced: kCity keeps the name as the player typed it.
  if (CityRecordIn(body)) {
    MainSave::SetString(SettingsKey::kCityCoords, body);
    MainSave::Save();
  }
}

}  // namespace quillow
