/*
 * Picks a pillow's picture by side and reads a pillow from JSON, leaving the object untouched when
 * the JSON is not an object.
 */
#include "game/room/PillowSettings.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentReaders.h"

namespace quillow {

engine::TexturePtr PillowSettings::Texture(int side) const {
  if (downloadableContent.empty()) return nullptr;
  // A null back picture counts as missing: with one texture, side 1 gives item 0.
  if (side > 0 && size_t(side) < downloadableContent.size() && downloadableContent[size_t(side)])
    return downloadableContent[size_t(side)];
  return downloadableContent[0];
}

void from_json(const nlohmann::json& j, PillowSettings& p) {
  if (!j.is_object()) return;
  p.name = j.value("name", p.name);
  // Entries that are not strings are skipped, so later pictures move down an index.
  if (auto it = j.find("textures"); it != j.end() && it->is_array())
    for (const auto& t : *it)
      if (t.is_string()) p.downloadableContent.push_back(TextureNamed(t.get<std::string>()));
  if (auto it = j.find("hologramPreference"); it != j.end() && it->is_object())
    p.hologramPreference = it->get<HologramPreference>();
  if (auto it = j.find("hologramPreferenceBack"); it != j.end() && it->is_object())
    p.hologramPreferenceBack = it->get<HologramPreference>();
  const int type = j.value("type", 0);
  // An unknown number, such as 7, becomes All.
  p.type = type == 1 ? PillowType::Good : type == 2 ? PillowType::Bad : PillowType::All;
}

}  // namespace quillow
