/*
 * Switches on the chosen weapon and protection models, found by item key among those already on
 * the ragdoll. SetEquipment records the weapon model and whether it is the tentacle;
 * StopEuipmentAnimator, which RagdollPuppet calls on death, needs both to halt the weapon's
 * controller.
 */
#include "kit/fight/EquipmentSolution.h"

#include <algorithm>

#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Tumblebout {

using LoggerSTD::MyLogger;

void EquipmentSolution::Reflect(engine::FieldVisitor& v) {
  v.Field("shoes", shoes);
  v.Field("allEquipmentList", allEquipmentList);
  v.Field("equipmentKey", equipmentKey);
  v.Field("currentEquipment", currentEquipment);
  v.Field("leftHand", leftHand);
  v.Field("rightHand", rightHand);
  v.Field("ragAnim", ragAnim);
  v.Field("tentacleAnimator", tentacleAnimator);
  v.Field("isNeedClose", isNeedClose);
  v.Op("StopEuipmentAnimator", this, &EquipmentSolution::StopEuipmentAnimator);
}

engine::SceneObject* EquipmentSolution::ModelOf(const std::string& key) {
  auto at = std::find(equipmentKey.begin(), equipmentKey.end(), key);
  const size_t index = static_cast<size_t>(at - equipmentKey.begin());
  if (at != equipmentKey.end() && index < allEquipmentList.size() && allEquipmentList[index])
    return allEquipmentList[index].Get();
  // A key the ragdoll has no model for fights without that model rather than not at all.
  MyLogger::LogError("EquipmentSolution==>no built-in model for the item '" + key + "' on " + Name());
  return nullptr;
}

// Nothing is switched off here, so a second call with another weapon would leave both models
// showing.
void EquipmentSolution::SetEquipment(const EquipmentDataRow& weapon, const EquipmentDataRow& protection) {
  engine::SceneObject* weaponModel = ModelOf(weapon.itemKey);
  if (weaponModel) {
    weaponModel->SetActive(true);
    currentEquipment.emplace_back(weaponModel);
  }
  if (weapon.itemKey == "W_Tentacle") {
    isNeedClose = true;
    if (ragAnim)
      if (auto* animator = ragAnim->MAnimator()) animator->SetBool("isTentacle", true);
    // RagdollAttackAnimation reads the controller from its right arm, so the tentacle's attack
    // events have no effect on an arm that lacks it.
    if (rightHand) rightHand->tentacleAnimator = tentacleAnimator;
  }
  if (weapon.itemKey == "W_Pan" && rightHand && weaponModel) {
    // The pan needs its own RagdollPunch to deal hits; once attached, it takes the fist's tag,
    // owner and opponent and is armed along with it.
    if (auto* pan = weaponModel->GetComponent<RagdollPunch>())
      rightHand->SetAttachWeapon(*pan);
    else
      MyLogger::LogError("EquipmentSolution==>the pan model " + weaponModel->Name() + " has no RagdollPunch");
  }
  if (engine::SceneObject* protectionModel = ModelOf(protection.itemKey)) protectionModel->SetActive(true);
  if (protection.isHaveShoes)
    for (const auto& shoe : shoes)
      if (shoe) shoe->SetActive(true);
}

void EquipmentSolution::StopEuipmentAnimator() {
  // SetEquipment raises this flag for the tentacle alone; with the pan, for instance, the call
  // ends here.
  if (!isNeedClose) return;
  for (const auto& model : currentEquipment)
    if (model)
      if (auto* animator = model->GetComponentInChildren<engine::AnimationController>(true)) animator->SetEnabled(false);
}

}  // namespace Scripts::KestGameKit::Tumblebout
