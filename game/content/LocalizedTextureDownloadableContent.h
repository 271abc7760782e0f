#pragma once
// A picture that differs by language (a sign with words on it): the entry of the current
// language, else the language-neutral one, else the fallback picture. It loads and preloads
// the chosen picture and then holds it as its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "game/content/DownloadableContent.h"
#include "game/content/PlainContentKinds.h"

namespace quillow {

struct LocalizedTextureEntry {
  std::string languageName;  // empty: the language-neutral picture
  std::shared_ptr<TextureDownloadableContent> textureContent;
};

class LocalizedTextureDownloadableContent : public DownloadableContent<engine::Texture> {
 public:
  std::vector<LocalizedTextureEntry> _localizedTextures;
  std::shared_ptr<TextureDownloadableContent> _fallbackTexture;

  // The picture for a language: see above; none when there is neither entry nor fallback.
  std::shared_ptr<TextureDownloadableContent> ChooseFor(const std::string& languageName) const;

  bool IsNeedPreload(const GameData& gameData) const override;
  void Preload(PreloadCallback callback, PreloadError onError) override;
  void LoadAsset(std::function<void()> onComplete) override;
  void LoadAsset(Callback onComplete) override;
  void Release() override;

 private:
  std::shared_ptr<TextureDownloadableContent> Choose();
  std::shared_ptr<TextureDownloadableContent> _currentTextureContent;
};

}  // namespace quillow
