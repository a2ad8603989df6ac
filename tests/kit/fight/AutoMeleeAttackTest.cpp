#include "kit/fight/AutoMeleeAttack.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::AutoMeleeAttack;
using Scripts::KestGameKit::Tumblebout::RagdollPunch;

namespace {

class AutoMeleeAttackTest : public fighttest::FightTest {
protected:
  AutoMeleeAttackTest() {
    auto controller = std::make_shared<engine::AnimationControllerData>();
    controller->parameters = {{.name = "isAttack", .type = engine::AnimParameterType::Bool},
                              {.name = "Victory", .type = engine::AnimParameterType::Trigger}};
    auto& fighter = Spawn(R"({ "name": "Fighter", "components": [
        { "type": "AnimationController" },
        { "type": "RagdollAttackAnimation", "leftArm": { "ref": "L" }, "rightArm": { "ref": "R" } },
        { "type": "PuppetBehaviour" },
        { "type": "AutoMeleeAttack", "animator": { "ref": "" }, "target": { "ref": "Foe" },
          "behaviour": { "ref": "" } } ],
      "children": [ { "name": "L", "components": [ { "type": "RagdollPunch" } ] },
                    { "name": "R", "components": [ { "type": "RagdollPunch" } ] },
                    { "name": "Foe", "transform": { "position": [3, 0, 0] } } ] })");
    animator = fighter.GetComponent<engine::AnimationController>();
    animator->SetController(controller);
    attack = fighter.GetComponent<AutoMeleeAttack>();
  }
  engine::PuppetBehaviour& Balance() { return *attack->GetComponent<engine::PuppetBehaviour>(); }
  RagdollPunch& Arm(const char* name) { return *attack->GameObject().Find(name)->GetComponent<RagdollPunch>(); }

  engine::AnimationController* animator = nullptr;
  AutoMeleeAttack* attack = nullptr;
};

TEST_F(AutoMeleeAttackTest, ATargetExactlyInRangeIsSwungAtAndStoppingForGoodDisarms) {
  rt.Step();
  EXPECT_FALSE(animator->GetBool("isAttack")) << "idle until the level starts the checks";
  attack->isChecking = true;
  rt.Step();
  EXPECT_TRUE(animator->GetBool("isAttack")) << "3 units away with a range of 3";
  attack->target->SetPosition({3.1f, 0, 0});
  rt.Step();
  EXPECT_FALSE(animator->GetBool("isAttack"));

  attack->target->SetPosition({1, 0, 0});
  rt.Step();
  Arm("L").SetIsCanAttack(true);
  attack->ConstraintStopAttack();
  EXPECT_FALSE(attack->isChecking);
  EXPECT_FALSE(animator->GetBool("isAttack"));
  EXPECT_FALSE(Arm("L").IsCanAttack());
  attack->PlayVictoryAnimation();
  EXPECT_TRUE(animator->GetBool("Victory"));
}

TEST_F(AutoMeleeAttackTest, KnockedDownMidSwingItStopsAtOnceAndStandingUpItFacesAndWatchesAgain) {
  attack->isChecking = true;
  rt.Step();
  Arm("L").SetIsCanAttack(true);
  Arm("R").SetIsCanAttack(true);
  Balance().onLoseBalance.Raise();
  EXPECT_FALSE(animator->GetBool("isAttack"));
  EXPECT_FALSE(Arm("L").IsCanAttack());
  EXPECT_FALSE(Arm("R").IsCanAttack());
  EXPECT_FALSE(attack->isChecking);

  Balance().onRegainBalance.Raise();
  EXPECT_TRUE(attack->isChecking);
  rt.StepSeconds(1.1);
  const engine::Vector3 forward = attack->GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-3f) << "turned to the target at (3, 0, 0)";
}

TEST_F(AutoMeleeAttackTest, StoppedForGoodStandingUpOnlyTurns) {
  attack->ConstraintStopAttack();
  Balance().onRegainBalance.Raise();
  rt.StepSeconds(1.1);
  EXPECT_FALSE(attack->isChecking);
  EXPECT_FALSE(animator->GetBool("isAttack"));
  EXPECT_NEAR(attack->GetTransform().Forward().x, 1.0f, 1e-3f);
}

}  // namespace
