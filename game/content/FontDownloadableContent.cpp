/*
 * Decides which languages a font is preloaded for, and keeps the font after the first successful
 * load so that later requests are answered immediately.
 */
#include "game/content/FontDownloadableContent.h"

#include <algorithm>

#include "game/content/ContentLanguage.h"

namespace quillow {

bool FontDownloadableContent::IsNeedFor(const std::string& languageName) const {
  auto has = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), languageName) != list.end();
  };
  // With _languages {"ja"} and _notLanguages {"en"}, "ja" and "fr" are wanted and "en" is not.
  if (!_languages.empty() && has(_languages)) return true;
  return !_notLanguages.empty() && !has(_notLanguages);
}

bool FontDownloadableContent::IsNeedPreload(const GameData&) const { return IsNeedFor(CurrentLanguageName()); }

void FontDownloadableContent::LoadFont(std::function<void(engine::FontPtr)> onComplete) {
  if (_font) {
    if (onComplete) onComplete(_font);
    return;
  }
  LoadAsset(Callback([this, onComplete = std::move(onComplete)](engine::FontPtr font) {
    // A failed load leaves _font empty, so the next call loads again.
    if (font) _font = font;
    if (onComplete) onComplete(font);
  }));
}

}  // namespace quillow
