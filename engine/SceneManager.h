#pragma once
// Scenes by build index and by name, as listed in data/scenes/build.json. A load takes
// effect at the start of the next frame; a background load completes a frame later.
// Loading destroys the old scene's objects (except the kept ones) with their callbacks
// and routines.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"

namespace engine {

class Engine;

class SceneManager {
 public:
  SceneManager(Engine& engine, std::string assetsDir);
  ~SceneManager();

  int sceneCount() const { return int(buildList_.size()); }
  // The build index of a scene name, or -1.
  int IndexOf(const std::string& name) const;

  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  AsyncOperationPtr LoadSceneAsync(int buildIndex);
  AsyncOperationPtr LoadSceneAsync(const std::string& name);

  Scene* activeScene() const { return active_.get(); }
  // The scene of the objects kept across loads.
  Scene& keptScene() { return *kept_; }
  const SceneBuilder& builder() const { return builder_; }

  // Engine hooks: carry out a due load; unload everything at shutdown.
  void ProcessPending();
  void UnloadAll();
  bool loadPending() const { return pending_.has_value(); }

 private:
  struct Pending {
    int buildIndex;
    int framesToWait;  // background loads wait one frame more
    AsyncOperationPtr op;
  };
  void Request(int buildIndex, int framesToWait, AsyncOperationPtr op);
  void Load(int buildIndex);

  Engine& engine_;
  SceneBuilder builder_;
  std::vector<std::string> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::optional<Pending> pending_;
};

}  // namespace engine
