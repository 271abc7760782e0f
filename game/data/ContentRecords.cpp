/*
 * Fills content records from JSON: each from_json lets ReadNamed take the name and text number
 * first, then reads the fields of its own type.
 */
#include "game/data/ContentRecords.h"

#include "game/data/DiffLevel.h"

namespace quillow {

void ReadNamed(const nlohmann::json& j, ClassWithNameNum& into) {
  // A bare string is a record with just a name; nameNum keeps the value it had.
  if (j.is_string()) {
    into.name = j.get<std::string>();
    return;
  }
  into.name = j.value("name", std::string{});
  into.nameNum = j.value("nameNum", 0);
}

void from_json(const nlohmann::json& j, ContentEntry& e) { ReadNamed(j, e); }

void from_json(const nlohmann::json& j, PetContent& p) {
  ReadNamed(j, p);
  ReadField(j, "looks", p.looks);
}

void from_json(const nlohmann::json& j, GameContent& g) { ReadNamed(j, g); }

void from_json(const nlohmann::json& j, DiffLevel& d) {
  ReadNamed(j, d);
  d.limit = j.value("limit", 0.0);
  d.earning = j.value("earning", 0.0f);
  d.learMin = j.value("learMin", 0.0f);
}

}  // namespace quillow
