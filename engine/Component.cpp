/*
 * Switches a component on and off, and handles its routines and named messages. Flags record which
 * lifecycle calls were made, so that switching repeatedly runs Awake once and OnEnable and
 * OnDisable in turn; routines are held by the engine under their owner.
 */
#include "engine/Component.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Component::~Component() {
  if (Engine* e = Engine::TryGet()) {
    e->routines().StopAll(this);
    e->Unregister(this);
  }
}

Transform& Component::transform() const { return gameObject_->transform; }

void Component::Configure(const nlohmann::json& /*fields*/) {}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_ || Engine::Get().buildingScene) return;
  if (on) {
    if (!awoken_) {
      awoken_ = true;
      SafeCall(this, "Awake", [&] { Awake(); });
    }
    // Awake may itself call SetEnabled: switching off there clears enabled_, and off then on has
    // already run OnEnable, so both flags are tested after it.
    if (!enableCalled_ && enabled_) {
      enableCalled_ = true;
      SafeCall(this, "OnEnable", [&] { OnEnable(); });
    }
  } else if (enableCalled_) {
    enableCalled_ = false;
    SafeCall(this, "OnDisable", [&] { OnDisable(); });
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Get().routines().Start(this, std::move(routine), typeName_);
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().routines().Stop(id); }

void Component::StopAllCoroutines() { Engine::Get().routines().StopAll(this); }

void Component::OnMessage(std::string name, MessageHandler handler) {
  handlers_.emplace_back(std::move(name), std::move(handler));
}

bool Component::Receive(const std::string& name, const MessageArg& arg) {
  bool handled = false;
  // Goes by index, since a handler that registers another can reallocate the vector; one added
  // under the same name also runs in this pass.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].first != name) continue;
    handled = true;
    auto handler = handlers_[i].second;  // the handler may register more handlers
    handler(arg);
  }
  return handled;
}

}  // namespace engine
