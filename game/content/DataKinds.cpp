/*
 * Turns JSON assets into the records declared in the header and decides which contents a saved
 * game needs preloaded. The Read overrides go through the from_json functions or the engine's
 * material reader. They report a malformed record by throwing a JSON exception, which
 * DataDownloadableContent catches, logs and answers with no record. The IsNeedPreload overrides
 * look only at the save and load nothing.
 */
#include "game/content/DataKinds.h"

#include "game/content/SaveConditions.h"

namespace quillow {
namespace {

// A picture named by its reference; the drawing reads it from the bundle. Throws when it is
// not a reference.
engine::TexturePtr Picture(const nlohmann::json& j) {
  return std::make_shared<engine::Texture>(engine::Texture{j.get<std::string>()});
}

std::vector<engine::TexturePtr> Pictures(const nlohmann::json& j, const char* key) {
  const nlohmann::json& list = j.at(key);
  // A loop over a single JSON string visits that string once, so without this check a bare name
  // would pass as a list of one picture.
  if (!list.is_array()) throw nlohmann::json::type_error::create(302, std::string(key) + " is not a list", &list);
  std::vector<engine::TexturePtr> result;
  for (auto& item : list) result.push_back(Picture(item));
  return result;
}

}  // namespace

void from_json(const nlohmann::json& j, TexturesBundle& b) { b.textures = Pictures(j, "textures"); }

void from_json(const nlohmann::json& j, TexturesBundleWithTilling& b) {
  // The cast picks the overload for the base record; without it this function would call itself
  // without end.
  from_json(j, static_cast<TexturesBundle&>(b));
  b.tiling.clear();
  if (auto it = j.find("tiling"); it != j.end() && it->is_array())
    for (auto& t : *it) b.tiling.push_back({t.at(0).get<float>(), t.at(1).get<float>()});
  // A picture without its own scale is drawn once across.
  b.tiling.resize(b.textures.size(), glm::vec2(1.0f));
}

// Only the face is required, and at() throws when it is missing. Other fields left out keep their
// defaults: a size of 1 on each axis, no Earth Day face, no digits and a null decoration.
void from_json(const nlohmann::json& j, ClockBundle& b) {
  b.texture = Picture(j.at("texture"));
  if (auto it = j.find("size"); it != j.end())
    b.size = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
  if (auto it = j.find("earthDay"); it != j.end() && !it->is_null()) b.earthDay = Picture(*it);
  if (j.contains("electicNumbers")) b.electicNumbers = Pictures(j, "electicNumbers");
  b.additionalObject = j.value("additionalObject", nlohmann::json());
}

std::shared_ptr<TexturesBundle> PillowDownloadableContent::Read(const nlohmann::json& j) const {
  return std::make_shared<TexturesBundle>(j.get<TexturesBundle>());
}

std::shared_ptr<TexturesBundleWithTilling> WallpaperDownloadableContent::Read(const nlohmann::json& j) const {
  return std::make_shared<TexturesBundleWithTilling>(j.get<TexturesBundleWithTilling>());
}

std::shared_ptr<ClockBundle> ClockBundleDownloadableContent::Read(const nlohmann::json& j) const {
  return std::make_shared<ClockBundle>(j.get<ClockBundle>());
}

std::shared_ptr<engine::Material> GoldToiletlDownloadableContent::Read(const nlohmann::json& j) const {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a material is a JSON object", &j);
  return engine::ReadMaterial(j);
}

bool PillowDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
  // Pillows count from 1 but saved items from 0, so pillow 1 asks for item 0. Every owned pillow
  // is preloaded, in use or not.
  return group && save::ItemOwned(*group, _pillowId - 1);
}

bool WallpaperDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
  return group && save::ItemOwned(*group, _wallId);
}

bool ClockBundleDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
  // Unlike pillows and wallpapers, owning a clock is not enough: only the one in use is preloaded.
  return group && group->cUse == _clockId;
}

bool GoldToiletlDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  return save::GoldToiletInUse(gameData);
}

bool ClothesDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
  // The id must also lie within the saved items: with 5 of them, id 5 is refused even if the save
  // names it as in use.
  return group && _clothesId < save::ItemCount(*group) && _clothesId == group->cUse;
}

}  // namespace quillow
