#pragma once
#include <cstdlib>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace engine {

/// Copies `original` (a template or a scene object) under `parent` in the current
/// runtime's scene; the copy's root is named "<name>(Clone)". References that point inside
/// the original are remapped to the copy; others are kept.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);
/// The copy of a component's object, answered as the same component of the copy.
template <class T>
T& Instantiate(const T& original, SceneObject* parent = nullptr) {
  SceneObject& copy = Instantiate(original.GameObject(), parent);
  auto& comps = original.GameObject().Components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &original) return static_cast<T&>(*copy.Components()[i]);
  std::abort();
}
/// A deep copy outside any scene, for loaders.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

}  // namespace engine
