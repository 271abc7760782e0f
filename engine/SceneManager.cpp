/*
 * Holds at most one requested scene load and carries it out from ProcessPending, not inside the
 * call that asked for it. Once due, Load destroys the active scene, builds the new one from its
 * JSON file and wakes its roots. Kept objects live in a second scene that Load leaves alone and
 * UnloadAll empties.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, std::string assetsDir)
    : engine_(engine), builder_(std::move(assetsDir)), kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  try {
    // If the list cannot be read, sceneCount() is 0 and Request refuses every index.
    auto list = builder_.ReadJson("scenes/build.json");
    for (auto& name : list.at("scenes")) buildList_.push_back(name.get<std::string>());
  } catch (const std::exception& e) {
    Log::Error(std::string("No scene list: ") + e.what());
  }
}

SceneManager::~SceneManager() = default;

int SceneManager::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return int(i);
  return -1;
}

void SceneManager::Request(int buildIndex, int framesToWait, AsyncOperationPtr op) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    // Completed even though nothing loads, so that a caller waiting on it is not left waiting;
    // completion does not prove success.
    if (op) op->Complete();
    return;
  }
  // A newer request replaces one not yet carried out (its caller is told it is done).
  if (pending_ && pending_->op) pending_->op->Complete();
  pending_ = Pending{buildIndex, framesToWait, std::move(op)};
}

void SceneManager::LoadScene(int buildIndex) { Request(buildIndex, 0, nullptr); }

void SceneManager::LoadScene(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0)
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the scene list");
  else
    LoadScene(index);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  // With a wait of 1, the first ProcessPending only counts down and reports 0.9; the second one
  // loads.
  Request(buildIndex, 1, op);
  return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the scene list");
    auto op = std::make_shared<AsyncOperation>();
    op->Complete();
    return op;
  }
  return LoadSceneAsync(index);
}

void SceneManager::ProcessPending() {
  if (!pending_) return;
  if (pending_->framesToWait > 0) {
    --pending_->framesToWait;
    if (pending_->op) pending_->op->SetProgress(0.9f);
    return;
  }
  // Taken out before loading, so a callback that requests another scene during Load fills an empty
  // slot and its request survives.
  Pending due = std::move(*pending_);
  pending_.reset();
  Load(due.buildIndex);
  if (due.op) due.op->Complete();
}

void SceneManager::Load(int buildIndex) {
  if (active_) {
    for (auto& root : active_->roots()) GameObject::Destroy(root.get());
    active_.reset();
  }
  const std::string& name = buildList_[size_t(buildIndex)];
  active_ = std::make_unique<Scene>(name, buildIndex);
  engine_.buildingScene = true;
  try {
    // A failed build is logged, not passed on, so the flag below is still cleared and the objects
    // made so far are woken.
    builder_.Build(*active_, builder_.ReadJson("scenes/" + name + ".json"));
  } catch (const std::exception& e) {
    Log::Error("Scene " + name + " could not be built: " + e.what());
  }
  engine_.buildingScene = false;
  engine_.MarkLevelLoaded();
  // Wake the scene once it is whole. A callback may add roots or keep one across loads
  // (which takes it out of this scene), so wake from a list made first.
  std::vector<GameObject*> roots;
  for (auto& r : active_->roots()) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (!r->destroyed()) r->WakeComponents();
}

void SceneManager::UnloadAll() {
  pending_.reset();
  for (Scene* s : {active_.get(), kept_.get()}) {
    if (!s) continue;
    // The size is read again on each pass, so roots added while others are destroyed are reached
    // too.
    for (size_t i = 0; i < s->roots().size(); ++i) GameObject::Destroy(s->roots()[i].get());
  }
  active_.reset();
  // keptScene() dereferences this pointer, so a new empty scene replaces the old one.
  kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

}  // namespace engine
