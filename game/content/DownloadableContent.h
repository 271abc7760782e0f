#pragma once
// A typed reference to one downloadable asset. All references to assets of one type share
// three tables for the whole process: the loaded assets (weak, so the cache never keeps an
// asset alive by itself), the keys whose load failed (not tried again until ClearCache), and
// the keys being loaded right now (so one asset is fetched once however many ask).
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace quillow {

struct GameData;

enum class AssetState : int32_t { NotLoaded = 0, Preloading = 1, Loading = 2, Loaded = 3 };

class BaseDownloadableContent {
 public:
  using PreloadCallback = std::function<void(BaseDownloadableContent*)>;
  using PreloadError = std::function<void(BaseDownloadableContent*, const std::string&)>;

  BaseDownloadableContent() = default;
  virtual ~BaseDownloadableContent() = default;
  BaseDownloadableContent(const BaseDownloadableContent&) = delete;
  BaseDownloadableContent& operator=(const BaseDownloadableContent&) = delete;

  std::string name;  // the content description's own name; part of the cache key

  virtual bool IsNeedPreload(const GameData& gameData) const = 0;
  // Fetches what the asset needs, then loads it: `callback(this)` or `onError(this, text)`.
  virtual void Preload(PreloadCallback callback, PreloadError onError) = 0;
  virtual void Release() = 0;
  // Loads and then calls `onComplete`, whether the asset arrived or not.
  virtual void LoadAsset(std::function<void()> onComplete) = 0;
};

template <class T>
class DownloadableContent : public BaseDownloadableContent {
 public:
  using Callback = std::function<void(std::shared_ptr<T>)>;

  ~DownloadableContent() override {
    if (OwnsRunningLoad()) {
      Tables().loadingAssetGuids.erase(Key());
      if (engine::Engine::TryGet()) RetryFollowers(Key());
    } else if (_currentState == AssetState::Loading) {
      Unfollow();
    }
  }

  std::string contentId;
  engine::AssetReference _assetReference;

  bool HasLoaded() const { return _asset != nullptr; }
  AssetState state() const { return _currentState; }
  std::shared_ptr<T> GetAssetUnsafe() const { return _asset; }
  // The cache key: the asset's identifier followed directly by the content's name.
  std::string Key() const { return _assetReference.assetGuid + name; }

  void LoadAsset(std::function<void()> onComplete) override {
    LoadAsset(Callback([onComplete = std::move(onComplete)](std::shared_ptr<T>) {
      if (onComplete) onComplete();
    }));
  }

  virtual void LoadAsset(Callback onComplete) {
    if (_currentState == AssetState::Loaded && _asset) {
      engine::Log::Info("Get cached asset: " + name);
      if (onComplete) onComplete(_asset);
      return;
    }
    // Somebody loaded this very asset straight from the store and still holds it.
    if (auto held = engine::AssetStore::Main().LoadedAsset<T>(_assetReference.assetGuid)) {
      _asset = held;
      _loadHandle = nullptr;
      _currentState = AssetState::Loaded;
      if (onComplete) onComplete(_asset);
      return;
    }
    std::string key = Key();
    auto& tables = Tables();
    if (auto it = tables.loadedAssetCache.find(key); it != tables.loadedAssetCache.end()) {
      if (auto cached = it->second.lock()) {
        _asset = cached;
        _loadHandle = nullptr;  // the asset is another reference's load
        _currentState = AssetState::Loaded;
        if (onComplete) onComplete(_asset);
        return;
      }
    }
    if (tables.failedAssetGuids.count(key)) {
      engine::Log::Warning("Skipping previously failed asset load: " + key);
      _currentState = AssetState::NotLoaded;
      if (onComplete) onComplete(nullptr);
      return;
    }
    if (onComplete) _loadCallbacks.push_back(std::move(onComplete));
    if (_currentState == AssetState::Loading) return;  // the running load answers
    if (tables.loadingAssetGuids.count(key)) {
      // Another reference with the same key is loading it: its answer serves us too.
      engine::Log::Warning("Avoiding duplicate load for asset: " + key);
      _currentState = AssetState::Loading;
      tables.followers[key].push_back(this);
      return;
    }
    _currentState = AssetState::Loading;
    tables.loadingAssetGuids.insert(key);
    engine::Log::Info("Loading asset: " + name);
    try {
      _loadHandle = engine::AssetStore::Main().LoadAssetAsync<T>(_assetReference.assetGuid);
    } catch (const std::exception& e) {
      tables.loadingAssetGuids.erase(key);
      engine::Log::Error("Exception during asset load: " + key + ", Error: " + e.what());
      _currentState = AssetState::NotLoaded;
      tables.failedAssetGuids[key] = true;
      AnswerAll(nullptr);
      AnswerFollowers(key, nullptr);
      return;
    }
    auto handle = _loadHandle;
    std::weak_ptr<int> alive = _alive;
    handle->OnCompleted([this, alive, handle, key] {
      if (alive.expired() || handle != _loadHandle) return;  // released or gone meanwhile
      OnLoadCompleted(key);
    });
  }

  void Preload(PreloadCallback callback, PreloadError onError) override {
    if (_currentState != AssetState::NotLoaded) {
      if (callback) callback(this);
      return;
    }
    std::string key = Key();
    auto& tables = Tables();
    if (tables.failedAssetGuids.count(key)) {
      engine::Log::Warning("Skipping previously failed asset preload: " + name);
      if (onError) onError(this, "Skipping previously failed asset: " + name);
      return;
    }
    if (tables.loadingAssetGuids.count(key)) {
      // Nothing answers this one; the preloader's time limit ends its wait.
      engine::Log::Warning("Avoiding duplicate preload for asset: " + name);
      _currentState = AssetState::Preloading;
      return;
    }
    _currentState = AssetState::Preloading;
    tables.loadingAssetGuids.insert(key);
    try {
      _preloadHandle = engine::AssetStore::Main().DownloadDependenciesAsync(_assetReference.assetGuid);
    } catch (const std::exception& e) {
      tables.loadingAssetGuids.erase(key);
      _currentState = AssetState::NotLoaded;
      tables.failedAssetGuids[key] = true;
      engine::Log::Error("Exception during preload: " + key + ", Error: " + e.what());
      if (onError) onError(this, std::string("Exception during preload: ") + e.what());
      return;
    }
    auto handle = _preloadHandle;
    std::weak_ptr<int> alive = _alive;
    handle->OnCompleted([this, alive, handle, key, callback = std::move(callback), onError = std::move(onError)] {
      if (alive.expired() || handle != _preloadHandle) return;
      Tables().loadingAssetGuids.erase(key);
      _currentState = AssetState::NotLoaded;
      if (handle->succeeded()) {
        engine::Log::Info("Successfully preloaded dependencies for " + name);
        LoadAsset(Callback([this, callback](std::shared_ptr<T>) {
          if (callback) callback(this);
        }));
        return;
      }
      engine::Log::Error("Failed to preload dependencies for " + name + ": " + handle->error());
      Tables().failedAssetGuids[key] = true;
      AnswerFollowers(key, nullptr);
      std::string text = GetDownloadError(handle);
      if (onError) onError(this, text.empty() ? "Unknown error during preload" : text);
    });
  }

  void Release() override {
    std::string key = Key();
    auto& tables = Tables();
    auto& store = engine::AssetStore::Main();
    bool ownedKey = OwnsRunningLoad();
    if (_asset) {
      if (engine::AssetStore::IsValid(_loadHandle)) {
        tables.loadedAssetCache.erase(key);
        try {
          store.Release(_loadHandle);
        } catch (const std::exception& e) {
          engine::Log::Warning("Error releasing asset " + key + ": " + e.what());
        }
      }
      _asset = nullptr;
    } else if (_currentState == AssetState::Loading && engine::AssetStore::IsValid(_loadHandle)) {
      // A load still running for nobody: give it back so its answer is dropped.
      store.Release(_loadHandle);
    }
    if (engine::AssetStore::IsValid(_preloadHandle)) {
      try {
        store.Release(_preloadHandle);
      } catch (const std::exception& e) {
        engine::Log::Warning("Error releasing preload handle for " + key + ": " + e.what());
      }
    }
    bool wasLoadingIt = ownedKey;
    bool wasFollowing = _currentState == AssetState::Loading && !wasLoadingIt;
    // A released reference waits for nothing, so it is no longer loading (else a later load
    // would wait for an answer that never comes).
    _currentState = AssetState::NotLoaded;
    _loadHandle = nullptr;
    _preloadHandle = nullptr;
    // The key leaves the loading set only when this reference put it there: another
    // reference's load of it is still running otherwise.
    if (wasFollowing)
      Unfollow();
    else if (ownedKey)
      tables.loadingAssetGuids.erase(key);
    _loadCallbacks.clear();
    // References that waited for this one's load start their own.
    if (wasLoadingIt) RetryFollowers(key);
  }

  // Empties this type's shared tables: failed assets may be tried again.
  static void ClearCache() {
    auto& tables = Tables();
    tables.loadedAssetCache.clear();
    tables.failedAssetGuids.clear();
    tables.loadingAssetGuids.clear();
  }

 protected:
  std::shared_ptr<T> _asset;
  AssetState _currentState = AssetState::NotLoaded;
  std::vector<Callback> _loadCallbacks;
  engine::AssetOperationPtr _loadHandle;
  engine::AssetOperationPtr _preloadHandle;

 private:
  struct SharedTables {
    std::map<std::string, std::weak_ptr<T>> loadedAssetCache;
    std::map<std::string, bool> failedAssetGuids;
    std::set<std::string> loadingAssetGuids;
    // References that found their key being loaded by another and wait for its answer.
    std::map<std::string, std::vector<DownloadableContent*>> followers;
  };
  static SharedTables& Tables() {
    static SharedTables tables;
    return tables;
  }

  static std::string GetDownloadError(const engine::AssetOperationPtr& handle) {
    if (!handle || !handle->failed()) return {};
    return handle->error();
  }

  void OnLoadCompleted(const std::string& key) {
    auto& tables = Tables();
    tables.loadingAssetGuids.erase(key);
    std::shared_ptr<T> asset = _loadHandle->template Result<T>();
    if (_loadHandle->succeeded() && asset) {
      engine::Log::Info("Load asset success: " + name);
      _asset = asset;
      _currentState = AssetState::Loaded;
      tables.loadedAssetCache[key] = asset;
    } else {
      engine::Log::Error("Failed to load asset: " + name + " " + _assetReference.assetGuid +
                         ", Error: " + _loadHandle->error());
      _currentState = AssetState::NotLoaded;
      tables.failedAssetGuids[key] = true;
    }
    AnswerAll(_asset);
    AnswerFollowers(key, _asset);
  }

  // Calls the waiting callers in the order they asked; a caller that throws stops the rest
  // and leaves the list as it was.
  void AnswerAll(const std::shared_ptr<T>& asset) {
    auto callbacks = _loadCallbacks;
    for (auto& c : callbacks) c(asset);
    _loadCallbacks.clear();
  }

  // The other references of this key get the same answer: the asset, or none on failure.
  static void AnswerFollowers(const std::string& key, const std::shared_ptr<T>& asset) {
    auto& tables = Tables();
    auto it = tables.followers.find(key);
    if (it == tables.followers.end()) return;
    auto waiting = std::move(it->second);
    tables.followers.erase(it);
    for (auto* f : waiting) {
      f->_asset = asset;
      f->_loadHandle = nullptr;
      f->_currentState = asset ? AssetState::Loaded : AssetState::NotLoaded;
      f->AnswerAll(asset);
    }
  }

  static void RetryFollowers(const std::string& key) {
    auto& tables = Tables();
    auto it = tables.followers.find(key);
    if (it == tables.followers.end()) return;
    auto waiting = std::move(it->second);
    tables.followers.erase(it);
    for (auto* f : waiting) {
      f->_currentState = AssetState::NotLoaded;
      f->LoadAsset(Callback{});  // keeps its waiting callers
    }
  }

  // This reference runs the load or dependency download that its key's followers wait for.
  bool OwnsRunningLoad() const {
    if (_currentState == AssetState::Loading) return _loadHandle && !_loadHandle->isDone();
    if (_currentState == AssetState::Preloading) return _preloadHandle && !_preloadHandle->isDone();
    return false;
  }

  void Unfollow() {
    auto& tables = Tables();
    auto it = tables.followers.find(Key());
    if (it == tables.followers.end()) return;
    std::erase(it->second, this);
    if (it->second.empty()) tables.followers.erase(it);
  }

  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // completions check it is still here
};

}  // namespace quillow
