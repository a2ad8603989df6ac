#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

/// A node of the scene: name, tag, layer, own active flag, a transform, components and
/// children. Objects in the scene are owned by their parent (roots by the runtime);
/// template trees are owned by the content library and never become active.
class SceneObject : public Object {
public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject() override;

  /// A new object in the current runtime's scene, under `parent` (a root when null).
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  /// A new object outside any scene: the start of a template tree.
  static std::unique_ptr<SceneObject> CreateDetached(std::string name);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  /// Own flag and every ancestor's, and in the scene.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool InScene() const { return inScene_; }
  bool KeptAcrossLoads() const { return keptAcrossLoads_; }
  void SetKeptAcrossLoads(bool keep) { keptAcrossLoads_ = keep; }
  /// Set once Destroy was asked for; the object still answers until the end of the frame.
  bool IsBeingDestroyed() const { return destroying_; }

  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }

  // ---- hierarchy ----
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  SceneObject& Root();
  /// Moves this object under `parent` (a root of its scene when null). With
  /// `keepWorldPose` the world position, rotation and scale stay as they are.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  /// Child by "A/B/C" path of names below this object (inactive ones too).
  SceneObject* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// True when `ancestor` is this object or above it.
  bool IsChildOf(const SceneObject& ancestor) const;

  // ---- components ----
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  /// Adds a component made elsewhere (the content loader, instantiate).
  Component& Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) return transform_;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) out.push_back(t);
    return out;
  }
  /// First component of type T on this object or below it, depth first, parents before
  /// children; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// First component of type T on this object or above it.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// A component by registered type name (the content format's "component").
  Component* GetComponentByTypeName(std::string_view typeName) const;

  /// Every object of this subtree, depth first, parents before children.
  template <class F>
  void ForEachInSubtree(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInSubtree(f);
  }

private:
  friend class Runtime;
  friend class Transform;
  friend class TreeCloner;
  friend class ContentLoader;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  void RefreshActivation(bool parentActive);
  void CollectActivationChanges(bool parentActive, std::vector<std::pair<Ref<SceneObject>, bool>>& changed);
  void RunActivationHooks(bool now);
  void MarkInScene(bool inScene);
  std::unique_ptr<SceneObject> DetachFromParent();
  void AdoptChild(std::unique_ptr<SceneObject> child, int index = -1);
  void EndSubtreeLife();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;
  bool keptAcrossLoads_ = false;
  bool destroying_ = false;
  SceneObject* parent_ = nullptr;
  Transform* transform_ = nullptr;  // also the first entry of components_
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return owner_->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

template <class T>
T* ResolveRefTarget(SceneObject& object, Component* component) {
  if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) {
    return component ? dynamic_cast<T*>(component) : &object;
  } else {
    if (component) return dynamic_cast<T*>(component);
    return object.GetComponent<T>();
  }
}

}  // namespace engine
