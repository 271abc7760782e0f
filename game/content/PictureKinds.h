#pragma once
// Pictures of the room that are chosen in the shop or placed by the player: the carpet, the
// posters and the figures (whose picture is also wanted as a sprite).
#include <functional>
#include <memory>

#include "engine/Material.h"
#include "engine/Texture.h"
#include "game/content/DownloadableContent.h"
#include "game/content/Sprite.h"

namespace quillow {

class CarpetDownloadableContent : public DownloadableContent<engine::Texture> {
 public:
  static constexpr int kShopGroup = 10;
  int _carpetId = 0;
  bool IsNeedPreload(const GameData& gameData) const override;
};

class PosterDownloadableContent : public DownloadableContent<engine::Texture> {
 public:
  int _posterId = 0;
  // A poster place keeps 1 + the poster's index.
  bool IsNeedPreload(const GameData& gameData) const override;
};

class FigureDownloadableContent : public DownloadableContent<engine::Texture> {
 public:
  int _figureId = 0;
  engine::MaterialPtr customMaterial;  // how the figure is drawn, when it has its own look

  bool IsNeedPreload(const GameData& gameData) const override;
  // The whole picture as a sprite pivoted at its centre, made once and kept; none when the
  // picture does not load (then a later call tries again).
  void GetSprite(std::function<void(std::shared_ptr<Sprite>)> callback);

 private:
  std::shared_ptr<Sprite> _sprite;
};

// A sprite of the mini-games; always worth having.
class SpriteDownloadableContent : public DownloadableContent<engine::Texture> {
 public:
  bool IsNeedPreload(const GameData&) const override { return true; }
  // The loaded picture as a whole sprite; none before it is loaded.
  std::shared_ptr<Sprite> GetSpriteUnsafe() const { return _asset ? Sprite::Whole(_asset) : nullptr; }
};

}  // namespace quillow
