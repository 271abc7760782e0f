/*
 * Runs the frame loop and the life of the one engine. Components register themselves in a flat
 * list, and Frame, Pause and Shutdown walk it to make the callbacks. Those callbacks may add or
 * remove components, so removal only empties a slot, and DestroyMarked closes the gaps once the
 * passes are over. After Shutdown, Frame and Pause do nothing.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/CredentialStore.h"
#include "engine/Gui.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Triggers.h"
#include "engine/WebClient.h"

namespace engine {
namespace {

Engine* g_engine = nullptr;

}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<SettingsStore> settings,
               std::unique_ptr<CredentialStore> credentials)
    : config_(std::move(config)),
      random_(config_.seed),
      settings_(std::move(settings)),
      credentials_(std::move(credentials)),
      gui_(std::make_unique<NullGui>()),
      web_(std::make_unique<WebClient>()) {
  // Throwing here leaves g_engine with the engine already running, since the destructor does not
  // run for an object whose constructor threw.
  if (g_engine) throw std::logic_error("Only one engine may run at a time");
  // Set before the scene manager is built, so that Get already works while it is.
  g_engine = this;
  scenes_ = std::make_unique<SceneManager>(*this, config_.assetsDir);
}

Engine::~Engine() {
  // Objects go first, while every service they may call on their way out still exists.
  if (scenes_) scenes_->UnloadAll();
  routines_.Clear();
  scenes_.reset();
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("No engine is running");
  return *g_engine;
}

Engine* Engine::TryGet() { return g_engine; }

void Engine::SetGui(std::unique_ptr<Gui> gui) { gui_ = gui ? std::move(gui) : std::make_unique<NullGui>(); }

void Engine::Register(Component* c) { components_.push_back(c); }

void Engine::Unregister(Component* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) {
    *it = nullptr;
    componentsDirty_ = true;
  }
}

template <class F>
void Engine::ForEach(F&& f) {
  // Components added during the pass wait for the next one.
  size_t n = components_.size();
  // An index survives the list growing under a callback, where an iterator would not.
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->isActiveAndEnabled()) f(c);
  }
}

void Engine::Frame(float dt) {
  if (shutDown_) return;
  input_.BeginFrame();
  web_->Poll();
  deltaTime_ = dt;
  time_ += dt;
  ++frameCount_;
  scenes_->ProcessPending();
  routines_.SetFrame(frameCount_, time_);

  ForEach([](Component* c) {
    if (c->started_) return;
    // Set before the call, so a Start that throws is not tried again. A component added during
    // this pass is not started yet, and the Update pass below leaves it out until the next frame.
    c->started_ = true;
    SafeCall(c, "Start", [&] { c->Start(); });
  });
  // The physics step: bodies move, then what entered or left a trigger is known to Update.
  Physics::StepBodies(dt);
  Physics::StepTriggers();
  ForEach([](Component* c) {
    if (c->started_) SafeCall(c, "Update", [&] { c->Update(); });
  });
  routines_.ResumeAfterUpdate();
  ForEach([](Component* c) {
    if (c->started_) SafeCall(c, "LateUpdate", [&] { c->LateUpdate(); });
  });
  gui_->BeginFrame(input_);
  Component* modal = nullptr;
  // When several components are modal, the last one in creation order wins.
  for (Component* c : components_)
    if (c && c->started_ && c->enabled() && c->GuiModal()) modal = c;
  ForEach([modal](Component* c) {
    if (c->started_ && (!modal || c == modal)) SafeCall(c, "OnGUI", [&] { c->OnGUI(); });
  });
  gui_->EndFrame();
  routines_.ResumeEndOfFrame();
  Triggers::FlushExits();  // colliders destroyed this frame are still there to be named
  DestroyMarked();
  input_.EndFrame();
}

void Engine::DestroyMarked() {
  if (destroyPending_) {
    // Cleared first, so that a Destroy called during the removal is kept for the next frame.
    destroyPending_ = false;
    if (Scene* s = scenes_->activeScene()) s->RemoveDestroyed();
    scenes_->keptScene().RemoveDestroyed();
  }
  if (componentsDirty_) {
    componentsDirty_ = false;
    // Comes after the removal, so slots emptied by it are closed up in the same call.
    std::erase(components_, nullptr);
  }
}

void Engine::Pause(bool paused) {
  if (shutDown_) return;
  paused_ = paused;
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Unlike ForEach this does not ask for enabled, so a disabled component on an active object is
    // told as well.
    if (c && c->awoken_ && !c->destroyed_ && c->gameObject()->activeInHierarchy())
      SafeCall(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Engine::Shutdown() {
  if (shutDown_) return;
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_ && c->gameObject()->activeInHierarchy())
      SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  scenes_->UnloadAll();
  routines_.Clear();
  // No further frame will come to do this.
  DestroyMarked();
  shutDown_ = true;
}

}  // namespace engine
