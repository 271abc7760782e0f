/*
 * Decides from the saved game which room pictures and sounds are worth preloading, and makes a
 * figure's sprite from its loaded texture.
 */
#include "game/content/PictureKinds.h"

#include <algorithm>

#include "game/content/PlainContentKinds.h"
#include "game/content/SaveConditions.h"

namespace quillow {
namespace {

// A missing list contains nothing.
bool Contains(const Array<int>& list, int value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

}  // namespace

bool CarpetDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  // Without a saved group for this shop section the carpet is not preloaded.
  const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
  return group && group->cUse == _carpetId;
}

bool PosterDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  // Poster 0 is looked up as 1.
  return Contains(gameData.posters, _posterId + 1);
}

bool FigureDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  return Contains(gameData.figures, _figureId);
}

void FigureDownloadableContent::GetSprite(std::function<void(std::shared_ptr<Sprite>)> callback) {
  if (_sprite) {
    if (callback) callback(_sprite);
    return;
  }
  LoadAsset(Callback([this, callback = std::move(callback)](engine::TexturePtr texture) {
    // Several loads may be under way at once; the first sprite made is kept, so that later callers
    // share it.
    if (texture && !_sprite) _sprite = Sprite::Whole(texture);
    if (callback) callback(texture ? _sprite : nullptr);
  }));
}

bool GoldToiletAudioClipDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  return save::GoldToiletInUse(gameData);
}

}  // namespace quillow
