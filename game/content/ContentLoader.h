#pragma once
// Preloads, while the game starts, every piece of downloadable content that the saved game is
// going to need, and tells when all of it is there. One loader lives for the whole process;
// a preload that never answers is ended by a time limit so that the start never hangs.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/content/DownloadableContentGroup.h"

namespace quillow {

class ContentLoader : public engine::Singleton<ContentLoader> {
 public:
  static constexpr float kPreloadTimeLimit = 7.0f;  // seconds

  std::shared_ptr<DownloadableContentGroup> contentGroup;

  // Every counted preload has finished (or the time limit forced them).
  bool IsPreloaded() const { return _isPreloaded; }
  // Some preload is still pending.
  bool IsLoading() const { return _preloadedCount > 0; }
  bool IsInitialized() const { return _isInitialized; }
  int PendingCount() const { return _preloadedCount; }

  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // Starts again from nothing pending (the loading scene does this at its start).
  void ResetPreloading();
  // Starts the preload of every content the saved game needs; returns once all are asked
  // for (their answers come later; IsPreloaded tells when they are in).
  engine::Routine PreloadContent(std::shared_ptr<const GameData> gameData);

 private:
  engine::Routine WatchTimeLimit();
  void OnContentLoaded();

  bool _isPreloaded = false;
  int _preloadedCount = 0;
  bool _isInitialized = false;
  bool _duplicate = false;                                 // a second loader, on its way out
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // content answers check it
};

}  // namespace quillow
