#pragma once
// Content that is data rather than a picture or a sound: JSON assets of the store that each
// kind reads into its own record (picture sets, a clock's look, a material), and those that
// their users read themselves (clothes, the hologram's settings).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Texture.h"
#include "game/content/DownloadableContent.h"

namespace quillow {

// A JSON asset read into a T once it is loaded. A file that does not read as a T is logged
// once and answers none, like a file that failed to load.
template <class T>
class DataDownloadableContent : public DownloadableContent<engine::JsonAsset> {
 public:
  using DataCallback = std::function<void(std::shared_ptr<const T>)>;

  // The record of the loaded asset; none before it is loaded or when it does not read.
  std::shared_ptr<const T> GetDataUnsafe() { return Convert(_asset); }
  void LoadData(DataCallback onComplete) {
    LoadAsset(Callback([this, onComplete = std::move(onComplete)](std::shared_ptr<engine::JsonAsset> asset) {
      auto data = Convert(asset);
      if (onComplete) onComplete(data);
    }));
  }

 protected:
  // Throws nlohmann::json::exception when the JSON is not such a record.
  virtual std::shared_ptr<T> Read(const nlohmann::json& j) const = 0;

 private:
  std::shared_ptr<const T> Convert(const std::shared_ptr<engine::JsonAsset>& asset) {
    if (!asset) return nullptr;
    if (_readFrom.lock() == asset) return _data;
    _readFrom = asset;
    try {
      _data = Read(asset->data);
    } catch (const nlohmann::json::exception& e) {
      engine::Log::Error("Content " + name + " does not read: " + e.what());
      _data = nullptr;
    }
    return _data;
  }

  std::weak_ptr<engine::JsonAsset> _readFrom;
  std::shared_ptr<const T> _data;
};

// A set of pictures: {"textures": ["room/pillow-1-day", "room/pillow-1-night"]}.
struct TexturesBundle {
  std::vector<engine::TexturePtr> textures;
};

// ... with a scale per picture: {"textures": [...], "tiling": [[2, 1], [2, 1]]}.
struct TexturesBundleWithTilling : TexturesBundle {
  std::vector<glm::vec2> tiling;
};

// A clock's look: its face, its size, the face of Earth Day, the digits 0-9 and the colon
// of an electronic clock (none for a clock with hands), and a decoration placed with it
// (an object description, null when there is none).
struct ClockBundle {
  static constexpr int kEarthDay = 112;  // day of the year
  engine::TexturePtr texture;
  glm::vec3 size{1.0f};
  engine::TexturePtr earthDay;
  std::vector<engine::TexturePtr> electicNumbers;
  nlohmann::json additionalObject;
};

void from_json(const nlohmann::json& j, TexturesBundle& b);
void from_json(const nlohmann::json& j, TexturesBundleWithTilling& b);
void from_json(const nlohmann::json& j, ClockBundle& b);

class PillowDownloadableContent : public DataDownloadableContent<TexturesBundle> {
 public:
  static constexpr int kShopGroup = 0;
  int _pillowId = 1;  // counted from 1
  bool IsNeedPreload(const GameData& gameData) const override;

 protected:
  std::shared_ptr<TexturesBundle> Read(const nlohmann::json& j) const override;
};

class WallpaperDownloadableContent : public DataDownloadableContent<TexturesBundleWithTilling> {
 public:
  static constexpr int kShopGroup = 6;
  int _wallId = 0;
  bool IsNeedPreload(const GameData& gameData) const override;

 protected:
  std::shared_ptr<TexturesBundleWithTilling> Read(const nlohmann::json& j) const override;
};

class ClockBundleDownloadableContent : public DataDownloadableContent<ClockBundle> {
 public:
  static constexpr int kShopGroup = 15;
  int _clockId = 0;
  bool IsNeedPreload(const GameData& gameData) const override;

 protected:
  std::shared_ptr<ClockBundle> Read(const nlohmann::json& j) const override;
};

// The gold toilet's material, in the format of a scene file's material.
class GoldToiletlDownloadableContent : public DataDownloadableContent<engine::Material> {
 public:
  static constexpr int kShopGroup = 13;
  bool IsNeedPreload(const GameData& gameData) const override;

 protected:
  std::shared_ptr<engine::Material> Read(const nlohmann::json& j) const override;
};

// Clothes as a JSON asset; the character's clothes read it when they are put on.
class ClothesDownloadableContent : public DownloadableContent<engine::JsonAsset> {
 public:
  static constexpr int kShopGroup = 5;
  int _clothesId = 0;
  bool IsNeedPreload(const GameData& gameData) const override;
};

// A hologram's colours and numbers as a JSON asset; loaded only when it is shown.
class HologramPreferenceDownloadableContent : public DownloadableContent<engine::JsonAsset> {
 public:
  bool IsNeedPreload(const GameData&) const override { return false; }
};

}  // namespace quillow
