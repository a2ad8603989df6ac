/*
 * Checks how a fighter is fitted out with one weapon and one protection item, chosen by key.
 * SetEquipment takes both rows and activates the matching scene objects, which start hidden. Two
 * weapons do more than appear: the tentacle changes the attack poses, and the pan is handed to the
 * right fist, which then passes its arming on. StopEuipmentAnimator is the call for the end of a
 * fight and affects the tentacle's controller but not the sword's.
 */
#include "kit/fight/EquipmentSolution.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::EquipmentDataRow;
using Scripts::KestGameKit::Tumblebout::EquipmentSolution;
using Scripts::KestGameKit::Tumblebout::RagdollPunch;

namespace {

class EquipmentSolutionTest : public fighttest::FightTest {
protected:
  EquipmentSolutionTest() {
    auto controller = std::make_shared<engine::AnimationControllerData>();
    controller->parameters = {{.name = "isTentacle", .type = engine::AnimParameterType::Bool}};
    // equipmentKey and allEquipmentList are matched by index: W_Pan is the second key and Pan the
    // second object. A new item needs an entry at the same place in both.
    auto& fighter = Spawn(R"({ "name": "Fighter", "components": [
        { "type": "AnimationController" },
        { "type": "RagdollAttackAnimation", "rightArm": { "ref": "RightFist" } },
        { "type": "EquipmentSolution", "rightHand": { "ref": "RightFist" }, "ragAnim": { "ref": "" },
          "tentacleAnimator": { "ref": "Tentacle", "component": "AnimationController" },
          "shoes": [ { "ref": "Shoe" } ],
          "equipmentKey": ["W_Tentacle", "W_Pan", "W_Sword", "P_Boots", "P_Vest"],
          "allEquipmentList": [ { "ref": "Tentacle" }, { "ref": "Pan" }, { "ref": "Sword" }, { "ref": "Boots" },
                                { "ref": "Vest" } ] } ],
      "children": [
        { "name": "RightFist", "components": [ { "type": "RagdollPunch", "enemyTag": "Enemy" } ] },
        { "name": "Tentacle", "active": false, "components": [ { "type": "AnimationController" } ] },
        { "name": "Pan", "active": false, "components": [ { "type": "RagdollPunch" } ] },
        { "name": "Sword", "active": false, "children": [ { "name": "Blade", "components": [ { "type": "AnimationController" } ] } ] },
        { "name": "Boots", "active": false }, { "name": "Vest", "active": false },
        { "name": "Shoe", "active": false } ] })");
    // Just the fighter's controller gets parameters, as the tentacle's is checked only for being
    // enabled.
    fighter.GetComponent<engine::AnimationController>()->SetController(controller);
    solution = fighter.GetComponent<EquipmentSolution>();
  }
  // The items already stand in the scene, so a row needs only its key and shoe flag, not a model.
  static EquipmentDataRow Row(const std::string& key, bool shoes = false) {
    EquipmentDataRow row;
    row.itemKey = key;
    row.isHaveShoes = shoes;
    return row;
  }
  bool Shown(const std::string& name) const { return solution->GameObject().Find(name)->ActiveSelf(); }

  EquipmentSolution* solution = nullptr;
};

TEST_F(EquipmentSolutionTest, TheTentacleChangesTheAttackPosesAndItsControllerStopsWhenTheFightEnds) {
  solution->SetEquipment(Row("W_Tentacle"), Row("P_Vest"));
  EXPECT_TRUE(Shown("Tentacle"));
  EXPECT_TRUE(Shown("Vest"));
  EXPECT_TRUE(solution->GetComponent<engine::AnimationController>()->GetBool("isTentacle"));
  // The fist must hold this controller because the fighter's tentacle events reach the tentacle
  // through the right arm.
  EXPECT_EQ(solution->rightHand->tentacleAnimator, solution->tentacleAnimator);
  solution->StopEuipmentAnimator();
  EXPECT_FALSE(solution->tentacleAnimator->Enabled());
}

TEST_F(EquipmentSolutionTest, ThePanIsHeldByTheRightFistAndFollowsItsArming) {
  solution->SetEquipment(Row("W_Pan"), Row("P_Boots", true));
  auto* pan = solution->GameObject().Find("Pan")->GetComponent<RagdollPunch>();
  EXPECT_EQ(solution->rightHand->attachedWeapon, pan);
  // The JSON gives the pan no tag, so this one was passed on by the fist.
  EXPECT_EQ(pan->enemyTag, "Enemy");
  solution->rightHand->SetIsCanAttack(true);
  EXPECT_TRUE(pan->IsCanAttack());
  solution->rightHand->SetIsCanAttack(false);
  EXPECT_FALSE(pan->IsCanAttack()) << "disarming the fist disarms the pan";
  EXPECT_TRUE(Shown("Shoe"));
}

TEST_F(EquipmentSolutionTest, OtherWeaponsStopNothingAndShoesAreNeverHidden) {
  // Shown by hand beforehand, since neither row below asks for shoes: the call must leave them as
  // they are, while EquipmentPuppet would hide them.
  solution->GameObject().Find("Shoe")->SetActive(true);
  solution->SetEquipment(Row("W_Sword"), Row("P_Vest"));
  EXPECT_TRUE(Shown("Sword"));
  EXPECT_TRUE(Shown("Shoe"));
  solution->StopEuipmentAnimator();
  // The blade has a controller of its own, which keeps running because only the tentacle's is
  // stopped.
  EXPECT_TRUE(solution->GameObject().Find("Sword/Blade")->GetComponent<engine::AnimationController>()->Enabled());
  EXPECT_EQ(solution->currentEquipment.size(), 1u) << "the protection item is not a current weapon";
}

}  // namespace
