/*
 * Maps type names to factory functions and runs them on request, so each creation call asks the
 * factory for a new instance. Registration fills the two maps, and registering a name again
 * replaces its factory.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
  // Type knowledge, not game state: it stays for the process.
  static TypeRegistry registry;
  return registry;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
  // The map's std::less<> comparator lets find take the string_view without building a
  // std::string.
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : it->second();
}

std::shared_ptr<DataAsset> TypeRegistry::CreateDataAsset(std::string_view name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : it->second();
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [name, make] : components_) names.push_back(name);
  return names;
}

std::vector<std::string> TypeRegistry::DataAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, make] : assets_) names.push_back(name);
  return names;
}

}  // namespace engine
