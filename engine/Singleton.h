#pragma once
// Base of the components of which one instance exists. `use()` finds the instance in the
// loaded scene the first time and remembers it; after a scene reload it finds the new one.
#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

template <class T>
class Singleton : public Component {
 public:
  ~Singleton() override {
    if (_instance == this) _instance = nullptr;
  }

  static T* use() {
    if (_instance && _instance->destroyed()) _instance = nullptr;
    if (!_instance) {
      Engine* e = Engine::TryGet();
      if (!e) return nullptr;
      _instance = e->FindObjectOfType<T>();
    }
    return _instance;
  }

 protected:
  static inline T* _instance = nullptr;
};

}  // namespace engine
