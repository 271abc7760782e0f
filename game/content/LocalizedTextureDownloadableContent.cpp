/*
 * Picks one picture for the current language and passes loading, preloading and release on to it.
 * Choose remembers the pick in _currentTextureContent, and Release uses that later; the loaded
 * texture and its state are mirrored here.
 */
#include "game/content/LocalizedTextureDownloadableContent.h"

#include "engine/Log.h"
#include "game/content/ContentLanguage.h"

namespace quillow {

std::shared_ptr<TextureDownloadableContent> LocalizedTextureDownloadableContent::ChooseFor(
    const std::string& languageName) const {
  // Two passes, so an exact match wins even when a neutral entry stands before it in the list.
  // Among equal names the first with a picture is taken.
  for (auto& entry : _localizedTextures)
    if (entry.textureContent && entry.languageName == languageName) return entry.textureContent;
  for (auto& entry : _localizedTextures)
    if (entry.textureContent && entry.languageName.empty()) return entry.textureContent;
  return _fallbackTexture;
}

std::shared_ptr<TextureDownloadableContent> LocalizedTextureDownloadableContent::Choose() {
  _currentTextureContent = ChooseFor(CurrentLanguageName());
  return _currentTextureContent;
}

bool LocalizedTextureDownloadableContent::IsNeedPreload(const GameData& gameData) const {
  // ChooseFor rather than Choose: asking must not change the remembered picture.
  auto chosen = ChooseFor(CurrentLanguageName());
  return chosen && chosen->IsNeedPreload(gameData);
}

void LocalizedTextureDownloadableContent::Preload(PreloadCallback callback, PreloadError onError) {
  auto chosen = Choose();
  if (!chosen) {
    if (onError) onError(this, "No texture content found for current language");
    return;
  }
  // The loader answers for this content, whichever picture stands behind it.
  chosen->Preload(
      [this, callback](BaseDownloadableContent*) {
        if (callback) callback(this);
      },
      [this, onError](BaseDownloadableContent*, const std::string& message) {
        if (onError) onError(this, message);
      });
}

void LocalizedTextureDownloadableContent::LoadAsset(std::function<void()> onComplete) {
  // The caller gets no result, and is also called when no picture could be chosen.
  LoadAsset(Callback([onComplete = std::move(onComplete)](engine::TexturePtr) {
    if (onComplete) onComplete();
  }));
}

void LocalizedTextureDownloadableContent::LoadAsset(Callback onComplete) {
  auto chosen = Choose();
  if (!chosen) {
    engine::Log::Error("LocalizedTextureDownloadableContent: No texture content found for current language");
    if (onComplete) onComplete(nullptr);
    return;
  }
  chosen->LoadAsset(Callback([this, onComplete = std::move(onComplete)](engine::TexturePtr texture) {
    _asset = texture;
    _currentState = texture ? AssetState::Loaded : AssetState::NotLoaded;
    if (onComplete) onComplete(texture);
  }));
}

void LocalizedTextureDownloadableContent::Release() {
  // Releases the picture chosen last, not one chosen afresh, since the language may have changed
  // since then.
  if (_currentTextureContent) _currentTextureContent->Release();
  _asset = nullptr;
  _currentState = AssetState::NotLoaded;
}

}  // namespace quillow
