/*
 * Awake claims the shared instance unless another live one holds it; a destroyed holder is
 * replaced.
 */
#include "game/controller/CoroutineRunner.h"

#include "engine/GameObject.h"

namespace quillow {

void CoroutineRunner::Awake() {
  if (_instance && _instance != this && !_instance->destroyed()) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace quillow
