#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine {

class SceneObject;
class Transform;

/// Declares a component class's type name and its fresh-copy factory (used by instantiate).
#define ENGINE_COMPONENT(Class)                                                             \
public:                                                                                     \
  static constexpr std::string_view kTypeName = #Class;                                     \
  std::string_view TypeName() const override { return kTypeName; }                          \
  std::unique_ptr<::engine::Component> CreateSame() const override { return std::make_unique<Class>(); } \
                                                                                            \
private:

/// A piece of a scene object. Owned by its object, which outlives it.
class Component : public Object {
public:
  ~Component() override;

  virtual std::string_view TypeName() const = 0;
  /// A default-made component of the same type, for instantiate's copy.
  virtual std::unique_ptr<Component> CreateSame() const = 0;
  /// Declares the fields (and operations callable by name) of the component.
  virtual void Reflect(FieldVisitor&) {}

  SceneObject& GameObject() const { return *owner_; }
  Transform& GetTransform() const;
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  /// Calls the operation registered under `name`; false (with `error`) when there is none
  /// or the arguments do not fit.
  bool CallOperation(std::string_view name, std::span<const std::string> args, std::string& error);
  bool HasOperation(std::string_view name);
  /// The text of a declared field, or nothing when no field has that name.
  std::optional<std::string> FieldText(std::string_view name);

  bool IsBeingDestroyed() const { return destroying_; }

protected:
  Component() = default;

private:
  friend class SceneObject;
  friend class Runtime;
  // Called by the object when its active-in-hierarchy state changes, or when the component
  // is added to an active object.
  virtual void HandleObjectActivated() {}
  virtual void HandleObjectDeactivated() {}
  virtual void HandleDestroy() {}

  SceneObject* owner_ = nullptr;
  bool destroying_ = false;
};

}  // namespace engine
