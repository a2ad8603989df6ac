/*
 * Checks that the fighter's two tentacle events switch isAttack on the tentacle's own controller.
 * The receiver finds that controller through its right arm, so the test fires the event once with
 * none set there, then assigns one and fires both events.
 */
#include "kit/fight/RagdollAttackAnimation.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::RagdollAttackAnimation;

namespace {

class RagdollAttackAnimationTest : public fighttest::FightTest {};

TEST_F(RagdollAttackAnimationTest, TheFightersTentacleEventsSwitchTheTentaclesAttackOnlyWhenItHasOne) {
  auto controller = std::make_shared<engine::AnimationControllerData>();
  controller->parameters = {{.name = "isAttack", .type = engine::AnimParameterType::Bool}};
  auto& fighter = Spawn(R"({ "name": "Fighter", "components": [
      { "type": "RagdollAttackAnimation", "rightArm": { "ref": "Arm" } } ],
    "children": [ { "name": "Arm", "components": [ { "type": "RagdollPunch" } ] },
                  { "name": "Tentacle", "components": [ { "type": "AnimationController" } ] } ] })");
  auto& receiver = *fighter.GetComponent<RagdollAttackAnimation>();
  receiver.ActiveTentacle();  // no tentacle yet: nothing to switch
  auto* tentacle = fighter.Find("Tentacle")->GetComponent<engine::AnimationController>();
  // The flag belongs to this controller; the fighter has no AnimationController here.
  tentacle->SetController(controller);
  receiver.rightArm->tentacleAnimator.Reset(tentacle);
  receiver.ActiveTentacle();
  EXPECT_TRUE(tentacle->GetBool("isAttack"));
  receiver.DisactiveTentacle();
  EXPECT_FALSE(tentacle->GetBool("isAttack"));
}

}  // namespace
