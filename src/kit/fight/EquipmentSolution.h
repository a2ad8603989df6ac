#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "kit/fight/EquipmentDataRow.h"
#include "kit/fight/RagdollAttackAnimation.h"
#include "kit/fight/RagdollPunch.h"

namespace Scripts::KestGameKit::Tumblebout {

/// The fighting ragdoll's equipment switch: every item's model is built into the ragdoll and
/// hidden; at battle start the chosen weapon and protection item are switched on.
class EquipmentSolution final : public engine::Behaviour {
  ENGINE_COMPONENT(EquipmentSolution)

public:
  std::vector<engine::Ref<engine::SceneObject>> shoes;
  std::vector<engine::Ref<engine::SceneObject>> allEquipmentList;
  /// Parallel to `allEquipmentList`: the item key of each model.
  std::vector<std::string> equipmentKey;
  /// The weapon models switched on.
  std::vector<engine::Ref<engine::SceneObject>> currentEquipment;
  engine::Ref<RagdollPunch> leftHand;
  engine::Ref<RagdollPunch> rightHand;
  engine::Ref<RagdollAttackAnimation> ragAnim;
  engine::Ref<engine::AnimationController> tentacleAnimator;

  void Reflect(engine::FieldVisitor& v) override;

  /// Switches the weapon and the protection item on for the fight. The tentacle changes the
  /// attack poses; the pan is held by the right fist.
  void SetEquipment(const EquipmentDataRow& weapon, const EquipmentDataRow& protection);
  /// Stops the controllers of animated weapon models; only when such a weapon is on.
  void StopEuipmentAnimator();

private:
  /// The built-in model of `key`, or null (logged) when the ragdoll has none.
  engine::SceneObject* ModelOf(const std::string& key);

  bool isNeedClose = false;
};

}  // namespace Scripts::KestGameKit::Tumblebout
