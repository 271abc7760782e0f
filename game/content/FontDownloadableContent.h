#pragma once
// A font as content, worth preloading for the languages that use it (or for every language
// but those that do not). Once loaded it is kept and handed out at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "game/content/DownloadableContent.h"

namespace quillow {

class FontDownloadableContent : public DownloadableContent<engine::Font> {
 public:
  std::vector<std::string> _languages;     // the languages that want it
  std::vector<std::string> _notLanguages;  // else: the languages that do not

  bool IsNeedPreload(const GameData& gameData) const override;
  // The same rule for a given language's name.
  bool IsNeedFor(const std::string& languageName) const;
  // The stored font, or loads and stores it first; none when it does not load.
  void LoadFont(std::function<void(engine::FontPtr)> onComplete);

 private:
  engine::FontPtr _font;
};

}  // namespace quillow
