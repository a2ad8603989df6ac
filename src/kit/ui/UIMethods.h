#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "engine/app/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "kit/OrderedMap.h"

namespace Scripts::KestGameKit::UI::Utils {

/// Look-ups in a UI tree by object name. A miss is never an error: it writes a warning to the
/// engine log (in every build) and answers null.
///
/// "Descendants" include the object itself and come in hierarchy order (depth first, parents
/// before children); only objects active in the hierarchy are searched unless said otherwise.
class UIMethods {
public:
  /// Names to objects, in the order the objects were found.
  using ObjectMap = kit::OrderedMap<std::string, engine::Ref<engine::SceneObject>>;

  static UIMethods* GetInstance();

  /// The first descendant named exactly `Find_Name` (inactive ones too when asked).
  engine::SceneObject* FindObjectInChild(engine::SceneObject* Find_Panel, std::string_view Find_Name,
                                         bool isincludeInactive) const;
  /// Every name of `searchList` found among the descendants, with its first object. The list
  /// is consumed: the names found are taken out, so what remains are the names not found.
  /// Nothing (not an empty map) when no name is found.
  std::optional<ObjectMap> FindObjectsInChild(engine::SceneObject* Find_Panel, std::vector<std::string>& searchList,
                                              bool isincludeInactive) const;
  /// The object of the first UI canvas in the scene, or null (with an error logged).
  engine::SceneObject* FindCanvas() const;

  /// `obj`'s component of kind T; it never adds one.
  template <class T>
  T* AddOrGetComponent(engine::SceneObject* obj) const {
    T* found = obj ? obj->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Warning(fmt::format("无法在{0}物体上获得目标组件！", DisplayText(obj)));
    return found;
  }

  /// The component of kind T on the object `gobj_name` names in `dict`.
  template <class T>
  T* FindKeyComponentFromDict(const ObjectMap& dict, std::string_view gobj_name) const {
    const auto* object = dict.Find(std::string(gobj_name));
    T* found = object && *object ? (*object)->template GetComponent<T>() : nullptr;
    if (!found)
      engine::Log::Warning(
          fmt::format("不存在{0}物体上获得目标组件！或该物体上不存在 {1} 组件!", gobj_name, KindName<T>()));
    return found;
  }

  engine::SceneObject* FindObjectFromDict(const ObjectMap& dict, std::string_view gobj_name) const;

  /// The component of kind T on the first active descendant named `ComponentName` (null
  /// when it has none); it never adds one.
  template <class T>
  T* GetOrAddSingleComponentInChild(engine::SceneObject* panel, std::string_view ComponentName) const {
    engine::SceneObject* object = FindObjectInChild(panel, ComponentName, false);
    return object ? object->GetComponent<T>() : nullptr;
  }

private:
  static std::string DisplayText(const engine::SceneObject* obj);
  /// The registered type name of an engine or kit component, else the compiler's.
  template <class T>
  static std::string KindName() {
    if constexpr (requires { T::kTypeName; })
      return std::string(T::kTypeName);
    else
      return typeid(T).name();
  }

  static engine::RuntimeStatic<std::unique_ptr<UIMethods>> instance;
};

}  // namespace Scripts::KestGameKit::UI::Utils
