#pragma once
// Component types by the names the scene files use. The game registers its components once
// at start; the scene builder makes them by name.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static void Register(const std::string& typeName, Factory factory);
  template <class T>
  static void Register(const std::string& typeName) {
    Register(typeName, [] { return std::make_unique<T>(); });
  }
  // A new component of that type, or none when the name is unknown.
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static bool Has(const std::string& typeName);
};

}  // namespace engine
