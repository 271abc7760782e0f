#pragma once
// One pillow of the shop as the room knows it: its two sides' pictures and, for a pillow that
// carries a companion, the hologram looks of its front and its turned side and the kind of
// companion it holds.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Texture.h"
#include "game/data/GameData.h"
#include "game/room/HologramPreference.h"

namespace quillow {

enum class PillowType { All = 0, Good = 1, Bad = 2 };

struct PillowSettings : ClassWithName {
  // The pictures of the pillow: 0 its front side, 1 its back side.
  std::vector<engine::TexturePtr> downloadableContent;
  std::optional<HologramPreference> hologramPreference, hologramPreferenceBack;
  PillowType type = PillowType::All;

  bool HasTulpa() const { return hologramPreference.has_value(); }
  // Side 0 or 1; the front when the back is missing; none when the pillow has no pictures.
  engine::TexturePtr Texture(int side) const;
};

// {"name": "Plain pillow", "textures": ["room/pillow-1-front", "room/pillow-1-back"],
//  "hologramPreference": {...}, "hologramPreferenceBack": {...}, "type": 1}
void from_json(const nlohmann::json& j, PillowSettings& p);

}  // namespace quillow
