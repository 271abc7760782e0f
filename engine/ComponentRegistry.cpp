/*
 * Keeps one process-wide table of factories by type name, which Register fills and Create and Has
 * look up.
 */
#include "engine/ComponentRegistry.h"

#include <map>

#include "engine/Component.h"

namespace engine {
namespace {

std::map<std::string, ComponentRegistry::Factory>& Factories() {
  // Built on the first call, so even a registration during static initialisation finds it ready.
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}

}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  // Unlike [], find adds no empty factory for an unknown name, which Has would then report as
  // registered.
  auto it = Factories().find(typeName);
  if (it == Factories().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) != 0; }

}  // namespace engine
