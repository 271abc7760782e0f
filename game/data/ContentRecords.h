#pragma once
// Reading content records from the scene files. Every content record has a name and may
// have a text number for its display name.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/GameData.h"

namespace quillow {

// A room variant the save counts by position: a poster or figure place, a wallpaper, a
// carpet, a clock, a set of clothes. Their pictures and placement come with the room.
struct ContentEntry : ClassWithNameNum {};

// A pet of the content with its looks.
struct PetContent : ClassWithNameNum {
  std::vector<ContentEntry> looks;
};

// A mini-game of the content.
struct GameContent : ClassWithNameNum {};

void ReadNamed(const nlohmann::json& j, ClassWithNameNum& into);
void from_json(const nlohmann::json& j, ContentEntry& e);
void from_json(const nlohmann::json& j, PetContent& p);
void from_json(const nlohmann::json& j, GameContent& g);

// Reads `key` of `fields` into `into` when present; leaves it otherwise.
template <class T>
void ReadField(const nlohmann::json& fields, const char* key, T& into) {
  auto it = fields.find(key);
  if (it != fields.end() && !it->is_null()) it->get_to(into);
}

}  // namespace quillow
