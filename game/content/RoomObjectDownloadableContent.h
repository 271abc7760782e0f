#pragma once
// A room object as downloadable content: its description is loaded from the asset store and
// a copy is placed under its parent in the room. Callers ask for the component they want on
// it; while a placement runs, further callers wait for that one and are answered together.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneBuilder.h"
#include "game/content/DownloadableContent.h"

namespace quillow {

enum class InstantiateType : int32_t { GetInstance = 0, NewInstance = 1 };

// The process-wide routine runner that placements run on (it outlives scene changes). Set
// by whoever owns that runner; while it gives none, a placement is not started.
struct ContentRoutines {
  static inline std::function<engine::Component*()> runner;
};

template <class T>
class RoomObjectDownloadableContent : public DownloadableContent<engine::JsonAsset> {
 public:
  using InstanceCallback = std::function<void(T*)>;

  std::string instanceName;  // empty: the loaded object's own name

  // The path of the room's object under which the copy is placed.
  virtual std::string ParentPath() const = 0;
  // Runs on the found component before the callers are answered.
  virtual void ProcessInstance(T*) {}

  // The placed object counts only while it still stands under its parent: a room built
  // again (a scene load) has destroyed the old copy.
  bool HasInstance() const { return _spawnedInstance != nullptr && StillPlaced(); }
  T* GetInstanceUnsafe() const { return HasInstance() ? _spawnedInstance : nullptr; }
  bool IsSpawning() const { return _isSpawning; }

  void GetInstance(InstanceCallback onComplete, InstantiateType instantiateType = InstantiateType::GetInstance) {
    if (instantiateType == InstantiateType::GetInstance && HasInstance()) {
      T* instance = _spawnedInstance;
      auto waiting = std::move(_onComplete);
      _onComplete.clear();
      for (auto& c : waiting) c(instance);
      _isSpawning = false;
      if (onComplete) onComplete(instance);
      return;
    }
    engine::Component* runner = ContentRoutines::runner ? ContentRoutines::runner() : nullptr;
    if (!runner) return;
    // A placement whose routine was stopped (its runner went away) answers nobody: the
    // next request starts again, and the callers still waiting are answered by it.
    if (_isSpawning && !engine::Engine::Get().routines().IsRunning(_spawnRoutine)) _isSpawning = false;
    bool starts = !_isSpawning;
    engine::RoutineId id = runner->StartCoroutine(Spawn(std::move(onComplete)));
    if (starts) _spawnRoutine = id;
  }

 protected:
  T* _spawnedInstance = nullptr;
  bool _isSpawning = false;
  std::vector<InstanceCallback> _onComplete;

 private:
  engine::Routine Spawn(InstanceCallback onComplete) {
    if (onComplete) _onComplete.push_back(std::move(onComplete));
    if (_isSpawning) co_return;  // the running placement answers
    _isSpawning = true;
    std::weak_ptr<int> alive = _spawnAlive;
    struct Answer {
      bool arrived = false;
      std::shared_ptr<engine::JsonAsset> asset;
    };
    auto answer = std::make_shared<Answer>();  // outlives this routine if it is stopped
    LoadAsset(Callback([answer](std::shared_ptr<engine::JsonAsset> a) {
      answer->asset = std::move(a);
      answer->arrived = true;
    }));
    while (!answer->arrived) {
      co_await engine::NextFrame();
      if (alive.expired()) co_return;  // the content went away meanwhile
    }
    Finish(Place(answer->asset));
  }

  bool StillPlaced() const {
    engine::GameObject* parent = engine::GameObject::FindByPath(_placedUnder);
    if (!parent) return false;
    for (auto& child : parent->children())
      if (child.get() == _placedObject) return !child->destroyed();
    return false;
  }

  T* Place(const std::shared_ptr<engine::JsonAsset>& asset) {
    if (!asset) return nullptr;
    std::string path = ParentPath();
    engine::GameObject* parent = engine::GameObject::FindByPath(path);
    if (!parent) {
      engine::Log::Error("[" + name + "] Parent object '" + path + "' not found");
      return nullptr;
    }
    engine::GameObject* copy = nullptr;
    try {
      std::string ownName = asset->data.is_object() ? asset->data.value("name", AssetName(asset->name)) : "";
      copy = engine::SceneBuilder::Instantiate(*parent, asset->data, instanceName.empty() ? ownName : instanceName);
      _placedObject = copy;
      _placedUnder = path;
    } catch (const std::exception& e) {
      engine::Log::Error("[" + name + "] Exception during instantiation: " + e.what());
      return nullptr;
    }
    T* found = nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
      found = copy;
    else
      found = copy->GetComponentInChildren<T>();
    if (!found) {
      engine::Log::Warning("Content " + contentId + ": component " + typeid(T).name() +
                           " not found on the placed object or its children");
      return nullptr;
    }
    ProcessInstance(found);
    return found;
  }

  void Finish(T* result) {
    _spawnedInstance = result;
    auto waiting = std::move(_onComplete);
    _onComplete.clear();
    for (auto& c : waiting) c(result);
    _isSpawning = false;
  }

  // The last part of a reference ("room/lamp-2" names its object "lamp-2").
  static std::string AssetName(const std::string& reference) {
    auto slash = reference.rfind('/');
    return slash == std::string::npos ? reference : reference.substr(slash + 1);
  }

  engine::RoutineId _spawnRoutine{};
  engine::GameObject* _placedObject = nullptr;  // compared only, never followed
  std::string _placedUnder;
  std::shared_ptr<int> _spawnAlive = std::make_shared<int>(0);
};

}  // namespace quillow
