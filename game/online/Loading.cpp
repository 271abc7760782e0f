#include "game/online/Loading.h"

#include <exception>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/content/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/MainSave.h"
#include "game/data/SaveJson.h"
#include "game/data/SettingsKeys.h"
#include "game/online/CityLookup.h"

namespace quillow {

void Loading::Start() {
  if (ContentLoader* loader = ContentLoader::use()) loader->ResetPreloading();
  // The player's city for the day clock and the weather. Nothing waits for it, and it belongs
  // to no scene: an answer that comes after the room has opened is still kept.
  engine::Engine::Get().routines().Start(nullptr, CityStep(), "CityStep");
  ForceLoad();
  StartCoroutine(Open());
}

void Loading::ForceLoad() {
  engine::Log::Info("ForceLoad");
  const std::string text = MainSave::GetString(SettingsKey::kGame, "");
  ContentLoader* loader = ContentLoader::use();
  if (text.empty() || !loader) {
    // A new game has no content to wait for.
    _loadingTime = kContentWait;
    return;
  }
  auto gameData = std::make_shared<GameData>();
  // A value of the wrong kind only keeps its field's default; a text that does not parse
  // is not waited for.
  if (ReadReport report = FillFromText(*gameData, ReplaceLegacyKeys(text)); !report.parseError.empty()) {
    _loadingTime = kContentWait;
    engine::Log::Error("Error deserializing game data: " + report.parseError);
    return;
  }
  StartCoroutine(loader->PreloadContent(std::move(gameData)));
}

bool Loading::StoredGameFrozen() {
  auto stored = nlohmann::json::parse(MainSave::GetString(SettingsKey::kGame, ""), nullptr, /*allow_exceptions=*/false);
  if (!stored.is_object()) return false;
  auto fr = stored.find("fr");
  return fr != stored.end() && fr->is_boolean() && fr->get<bool>();
}

engine::Routine Loading::Open() {
  auto& engine = engine::Engine::Get();
  // The room waits for the preload, or for the loading time to run out, and in either case
  // until no preload is pending any more (the preloader's own time limit ends a hung one).
  for (;;) {
    ContentLoader* loader = ContentLoader::use();
    const bool preloaded = loader && loader->IsPreloaded();
    const bool pending = loader && loader->IsLoading();
    if ((preloaded || _loadingTime >= kContentWait) && !pending) break;
    co_await engine::NextFrame();
    _loadingTime += engine.deltaTime();
  }
  co_await engine.scenes().LoadSceneAsync(StoredGameFrozen() ? "FreezeScene" : "Main");
}

}  // namespace quillow
