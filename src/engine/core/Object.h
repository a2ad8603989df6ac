#pragma once
#include <memory>
#include <string>

namespace engine {

/// Base of everything a `Ref` can name: scene objects and components. Each object carries
/// a life token that `Ref` handles watch; the token dies with the object, so a handle
/// answers null from then on.
class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Run-unique id; never reused within a process.
  int GetInstanceID() const { return instanceId_; }
  /// The token handles watch. Expires when the object is destroyed.
  std::weak_ptr<void> LifeToken() const { return life_; }
  /// True until the object's destruction has been carried out.
  bool IsAlive() const { return life_ != nullptr; }

private:
  friend class SceneObject;
  friend class Runtime;
  /// Ends every handle to this object ahead of the destructor (destruction at end of frame).
  void EndLife() { life_.reset(); }

  int instanceId_;
  std::shared_ptr<char> life_;
};

}  // namespace engine
