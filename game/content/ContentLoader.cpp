/*
 * Runs the start-up preload by counting: each item asked for adds one to a counter, each answer,
 * good or bad, takes one off, and the last one sets the preloaded flag. PreloadContent first waits
 * for the asset store, whose initialisation Awake starts, and ends by starting WatchTimeLimit over
 * the same counter. Once the flag is set PreloadContent returns at once, so another round needs
 * ResetPreloading first.
 */
#include "game/content/ContentLoader.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AssetStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/data/GameData.h"

namespace quillow {

void ContentLoader::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("contentGroup"); it != fields.end()) contentGroup = DownloadableContentGroup::FromJson(*it);
}

void ContentLoader::Awake() {
  if (_instance && _instance != this && !_instance->destroyed()) {
    _duplicate = true;
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // The store may answer after this loader is gone, when the captured pointer is no longer valid.
  // The token dies with the loader, so the callback checks it before touching a member.
  std::weak_ptr<int> alive = _alive;
  engine::AssetStore::Main().InitializeAsync()->OnCompleted([this, alive] {
    if (alive.expired()) return;
    _isInitialized = true;
    engine::Log::Info("Asset store initialisation complete");
  });
}

void ContentLoader::OnDestroy() {
  if (_duplicate) return;
  // Only a preload cut short is undone here. After a finished one the count is 0 and the contents
  // keep their assets.
  if (_preloadedCount > 0 && contentGroup) {
    engine::Log::Info("Releasing unfinished content handlers");
    for (auto& content : contentGroup->contents)
      if (content) content->Release();
    _preloadedCount = 0;
  }
}

void ContentLoader::ResetPreloading() {
  _preloadedCount = 0;
  _isPreloaded = false;
}

void ContentLoader::OnContentLoaded() {
  // Tests the count before lowering it, so only the step from 1 to 0 reports completion. With two
  // items the loop reaches 3; if both answer inside it the count falls to 1, and the loop's own
  // call then makes the final step.
  if (_preloadedCount-- == 1) {
    _isPreloaded = true;
    engine::Log::Info("All content is preloaded");
  }
}

engine::Routine ContentLoader::PreloadContent(std::shared_ptr<const GameData> gameData) {
  if (!gameData) {
    engine::Log::Error("GameData is null");
    co_return;
  }
  if (_isPreloaded) {
    engine::Log::Info("Content is already preloaded");
    co_return;
  }
  while (!_isInitialized) co_await engine::NextFrame();
  engine::Log::Info("Preloading content");
  if (!contentGroup) {
    engine::Log::Error("ContentGroup is not configured");
    co_return;
  }

  std::weak_ptr<int> alive = _alive;
  auto loaded = [this, alive] {
    if (!alive.expired()) OnContentLoaded();
  };
  // The count drops only when the asset itself has been loaded, not just its dependencies.
  // LoadAsset also calls back when the load fails, so a bad asset does not hold up the count.
  auto preloaded = [loaded](BaseDownloadableContent* content) { content->LoadAsset(std::function<void()>(loaded)); };
  auto failed = [loaded](BaseDownloadableContent*, const std::string& message) {
    engine::Log::Error("Error preloading content: " + message);
    loaded();
  };
  // Content already at hand answers at once; holding one count over the loop keeps the
  // first quick answer from reporting everything preloaded while the rest are still asked.
  ++_preloadedCount;
  int counted = 0;
  for (auto& content : contentGroup->contents) {
    if (!content) {
      engine::Log::Warning("Empty item found in contentGroup.contents");
      continue;
    }
    try {
      if (content->IsNeedPreload(*gameData)) {
        ++_preloadedCount;
        ++counted;
        content->Preload(preloaded, failed);
      }
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Error preloading content: ") + e.what());
    }
  }
  if (counted == 0) {
    --_preloadedCount;
    engine::Log::Info("No content to preload");
  } else {
    OnContentLoaded();  // gives the loop's own count back
  }
  StartCoroutine(WatchTimeLimit());
}

engine::Routine ContentLoader::WatchTimeLimit() {
  float timer = 0;
  while (_preloadedCount > 0) {
    if (timer < kPreloadTimeLimit) {
      timer += engine::Engine::Get().deltaTime();
      co_await engine::NextFrame();
      continue;
    }
    engine::Log::Warning("Preload time limit reached, forcing " + std::to_string(_preloadedCount) +
                         " pending items to completion");
    _preloadedCount = 0;
    _isPreloaded = true;
    co_return;
  }
}

}  // namespace quillow
