#pragma once
// The entries of the room's furnishing lists as the scene gives them: each names its item
// and the downloadable content that makes it visible (the wallpaper's pictures, the carpet's
// picture, the chair's object and factor, the clock's look), and the walls' own look.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Texture.h"
#include "game/data/ContentRecords.h"

namespace engine {
class GameObject;
}

namespace quillow {

// The content kinds (game/content/) the entries hold.
class WallpaperDownloadableContent;
class CarpetDownloadableContent;
class ClockBundleDownloadableContent;
class GoldToiletlDownloadableContent;
class GoldToiletAudioClipDownloadableContent;
template <class T>
class ChairDownloadableContent;
template <class T>
class LampDownloadableContent;

// {"name": "Stripes", "downloadableContent": {"type": "WallpaperDownloadableContent", ...}}
struct Wallpaper : ContentEntry {
  std::shared_ptr<WallpaperDownloadableContent> downloadableContent;
};

// The walls as they are without wallpaper: the renderers (paths) that wear it, and the
// picture and tiling of each.
struct WallpaperSettings {
  std::vector<std::string> materials;
  std::vector<engine::TexturePtr> textures;
  std::vector<glm::vec2> tiling;
};

struct Carpet : ContentEntry {
  std::shared_ptr<CarpetDownloadableContent> downloadableContent;
};

struct ClockItemBuy : ContentEntry {
  std::shared_ptr<ClockBundleDownloadableContent> downloadableContent;
};

// A chair: the factor its seat puts on cheerfulness at the desk, and its object.
struct ChairCoof : ClassWithName {
  float coof = 1;
};
struct ItemSettingsCoofObj {
  ChairCoof coof;
  std::shared_ptr<ChairDownloadableContent<engine::GameObject>> obj;
};

void from_json(const nlohmann::json& j, Wallpaper& w);
void from_json(const nlohmann::json& j, WallpaperSettings& s);
void from_json(const nlohmann::json& j, Carpet& c);
void from_json(const nlohmann::json& j, ClockItemBuy& c);
void from_json(const nlohmann::json& j, ItemSettingsCoofObj& c);

// A content description of the content table's form as the kind K; none when the entry is
// missing or of another kind.
template <class K>
std::shared_ptr<K> ContentOfKind(const nlohmann::json& entry);

}  // namespace quillow
