#pragma once
// Finding the player's city on the game server: the caller's city with its coordinates, and
// the coordinates of a city the player typed. The day clock reads the record kept under
// "cityCoords"; the weather asks for the city kept under "city".
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "game/online/CityWithCoords.h"

namespace quillow {

// The city record in a server's answer: a JSON object that names a city. Anything else (an
// error page, a message, an object without a city) is no record.
std::optional<CityWithCoords> CityRecordIn(const std::string& body);

// The loading scene's city step. Without a stored "cityCoords" it asks the server for the
// caller's city and keeps the record and its city; when the stored record names another city
// than "city" (the player typed one), it looks the typed city up and keeps its record. A
// request that fails or an answer that is no record keeps nothing; the next start tries again.
engine::Routine CityStep();

}  // namespace quillow
