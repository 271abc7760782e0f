#pragma once
// Template parts of Engine.h.
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

template <class T>
T* Engine::FindObjectOfType() const {
  for (Component* c : components_)
    if (c && c->gameObject() && c->gameObject()->activeInHierarchy())
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class F>
void SafeCall(Component* c, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), c->typeName() + "." + callback);
  } catch (...) {
    Log::Exception("unknown exception", c->typeName() + "." + callback);
  }
}

}  // namespace engine
