/*
 * Turns the JSON entries of the furnishing lists into typed records. The readers for wallpaper,
 * carpet, clock and chair pass their content description through ContentOfKind, which builds it
 * with the general content reader and then checks that it has the expected type. The walls' own
 * look holds no such content and is read directly.
 */
#include "game/room/FurnishItems.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/content/DataKinds.h"
#include "game/content/DownloadableContentGroup.h"
#include "game/content/PictureKinds.h"
#include "game/content/PlainContentKinds.h"
#include "game/content/RoomObjectKinds.h"

namespace quillow {

// The group reader expects a list, so the single entry is wrapped in a one-element "contents"
// array and taken out again. An entry that is not an object gives null silently; one that cannot
// be built or has another type gives null with a warning.
template <class K>
std::shared_ptr<K> ContentOfKind(const nlohmann::json& entry) {
  if (!entry.is_object()) return nullptr;
  auto group = DownloadableContentGroup::FromJson(nlohmann::json{{"contents", nlohmann::json::array({entry})}});
  auto content = group && !group->contents.empty() ? std::dynamic_pointer_cast<K>(group->contents[0]) : nullptr;
  if (!content)
    engine::Log::Warning("Content " + entry.value("name", std::string("?")) + " is not of the kind it is used as");
  return content;
}

// The template's body is visible in this source file alone, so other files can link only to the
// kinds instantiated here; using a new kind elsewhere needs a line added to this list.
template std::shared_ptr<WallpaperDownloadableContent> ContentOfKind(const nlohmann::json&);
template std::shared_ptr<CarpetDownloadableContent> ContentOfKind(const nlohmann::json&);
template std::shared_ptr<ClockBundleDownloadableContent> ContentOfKind(const nlohmann::json&);
template std::shared_ptr<ChairDownloadableContent<>> ContentOfKind(const nlohmann::json&);
template std::shared_ptr<LampDownloadableContent<>> ContentOfKind(const nlohmann::json&);
template std::shared_ptr<GoldToiletlDownloadableContent> ContentOfKind(const nlohmann::json&);
template std::shared_ptr<GoldToiletAudioClipDownloadableContent> ContentOfKind(const nlohmann::json&);

namespace {
const nlohmann::json& Content(const nlohmann::json& j) {
  // Static, because the function returns a reference that must outlive the call. Its null value
  // makes ContentOfKind return null without a warning, so an entry may leave its content out.
  static const nlohmann::json none;
  auto it = j.find("downloadableContent");
  return it != j.end() ? *it : none;
}
}  // namespace

void from_json(const nlohmann::json& j, Wallpaper& w) {
  ReadNamed(j, w);
  if (j.is_object()) w.downloadableContent = ContentOfKind<WallpaperDownloadableContent>(Content(j));
}

void from_json(const nlohmann::json& j, WallpaperSettings& s) {
  ReadField(j, "materials", s.materials);
  s.textures.clear();
  for (auto& t : j.value("textures", nlohmann::json::array()))
    s.textures.push_back(std::make_shared<engine::Texture>(engine::Texture{t.get<std::string>()}));
  s.tiling.clear();
  for (auto& t : j.value("tiling", nlohmann::json::array()))
    s.tiling.push_back({t.at(0).get<float>(), t.at(1).get<float>()});
  // Keeps tiling index for index with textures: three pictures and one pair give two more pairs of
  // 1, 1, and surplus pairs are dropped.
  s.tiling.resize(s.textures.size(), glm::vec2(1.0f));
}

void from_json(const nlohmann::json& j, Carpet& c) {
  ReadNamed(j, c);
  if (j.is_object()) c.downloadableContent = ContentOfKind<CarpetDownloadableContent>(Content(j));
}

void from_json(const nlohmann::json& j, ClockItemBuy& c) {
  ReadNamed(j, c);
  if (j.is_object()) c.downloadableContent = ContentOfKind<ClockBundleDownloadableContent>(Content(j));
}

void from_json(const nlohmann::json& j, ItemSettingsCoofObj& c) {
  if (auto it = j.find("coof"); it != j.end()) {
    // The factor may be a bare number or an object with a name; an object without "coof" gets 1,
    // and a missing key leaves the record as it was.
    if (it->is_number()) {
      c.coof.coof = it->get<float>();
    } else {
      c.coof.name = it->value("name", std::string{});
      c.coof.coof = it->value("coof", 1.0f);
    }
  }
  if (auto it = j.find("obj"); it != j.end()) c.obj = ContentOfKind<ChairDownloadableContent<>>(*it);
}

}  // namespace quillow
