/*
 * Checks when a fighter's automatic melee starts and stops swinging, as read from the animator's
 * isAttack flag. The fixture spawns a fighter with two punching arms and a foe 3 units away, then
 * gives the animator a controller with the parameters the test reads. The test moves the foe and
 * steps the runtime, because the range decision is made during a step, and ends with the stop and
 * victory calls.
 */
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
        { "type": "AutoMeleeAttack", "animator": { "ref": "" }, "target": { "ref": "Foe" } } ],
      "children": [ { "name": "L", "components": [ { "type": "RagdollPunch" } ] },
                    { "name": "R", "components": [ { "type": "RagdollPunch" } ] },
                    { "name": "Foe", "transform": { "position": [3, 0, 0] } } ] })");
    animator = fighter.GetComponent<engine::AnimationController>();
    animator->SetController(controller);
    attack = fighter.GetComponent<AutoMeleeAttack>();
  }
  // The name must be that of a child with a RagdollPunch, as neither lookup is checked before it
  // is dereferenced.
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

  // Brings the foe back into range and arms a fist by hand, so that the stop has something to
  // clear.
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

}  // namespace
