#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"

namespace engine {
class Collision;
class Collider;
}  // namespace engine

/// Relays physical contact on its object so designers can wire effects without code: every
/// collision switches two lists of objects and raises `OnCollisionHappen`; every trigger
/// entry raises `OnColliderHappen`. The first collision with an object tagged as one of
/// `filterTags`, and the first trigger entry of anything, each fire a wired event once in
/// the component's life.
class CollisionTrigger final : public engine::Behaviour {
  ENGINE_COMPONENT(CollisionTrigger)

public:
  using CollisionTriggerEvent = std::function<void(const engine::Collision& collision)>;
  using ColliderTriggerEvent = std::function<void(engine::Collider& collider)>;

  /// Shown on every collision, in list order.
  std::vector<engine::Ref<engine::SceneObject>> activeObj;
  /// Hidden on every collision, after `activeObj`, so an object in both ends up hidden.
  std::vector<engine::Ref<engine::SceneObject>> disactiveObj;
  /// Tags of the objects whose collision can fire `OnFirstCollisionEnter`.
  std::vector<std::string> filterTags;
  engine::WiredEvent OnFirstTriggerEnter;
  engine::WiredEvent OnFirstCollisionEnter;
  /// Raised on every collision, after the lists are switched.
  engine::Event<const engine::Collision&> OnCollisionHappen;
  /// Raised on every trigger entry, with the entering collider.
  engine::Event<engine::Collider&> OnColliderHappen;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCollisionBegin(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// 1 once `OnFirstCollisionEnter` has fired; never reset.
  int CollisionCount() const { return collisionCount; }
  /// 1 once `OnFirstTriggerEnter` has fired; never reset.
  int Count() const { return count; }

private:
  void SwitchObjects();
  bool IsFilteredTag(const std::string& tag) const;

  int collisionCount = 0;
  int count = 0;
};
