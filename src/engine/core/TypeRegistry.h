#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

/// Component and data-asset types by the name the content format gives them.
class TypeRegistry {
public:
  static TypeRegistry& Instance();

  template <class T>
  void RegisterComponent() {
    components_[std::string(T::kTypeName)] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  template <class T>
  void RegisterDataAsset() {
    assets_[std::string(T::kTypeName)] = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
  }

  /// A new component of that type, or null when no such type is registered.
  std::unique_ptr<Component> CreateComponent(std::string_view name) const;
  std::shared_ptr<DataAsset> CreateDataAsset(std::string_view name) const;
  bool HasComponent(std::string_view name) const { return components_.count(std::string(name)) > 0; }
  /// The registered names, in name order.
  std::vector<std::string> ComponentNames() const;
  std::vector<std::string> DataAssetNames() const;

private:
  std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> components_;
  std::map<std::string, std::function<std::shared_ptr<DataAsset>()>, std::less<>> assets_;
};

}  // namespace engine
