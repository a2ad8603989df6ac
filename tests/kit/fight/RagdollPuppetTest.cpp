#include "kit/fight/RagdollPuppet.h"

#include "FightTestSupport.h"
#include "kit/fight/AutoMeleeAttack.h"

using Scripts::KestGameKit::Tumblebout::AutoMeleeAttack;
using Scripts::KestGameKit::Tumblebout::RagdollPunch;
using Scripts::KestGameKit::Tumblebout::RagdollPuppet;

namespace {

class RagdollPuppetTest : public fighttest::FightTest {
protected:
  RagdollPuppet& fighter = *Spawn(R"({ "name": "Fighter", "components": [
      { "type": "RagdollPuppet", "enemyTag": "Enemy",
        "ALLlimbs": [ { "ref": "Fist" }, { "ref": "Foot" } ] },
      { "type": "AutoMeleeAttack" } ],
    "children": [ { "name": "Fist", "components": [ { "type": "RagdollPunch" } ] },
                  { "name": "Foot", "components": [ { "type": "RagdollPunch" } ] } ] })")
                                .GetComponent<RagdollPuppet>();
  bool Armed() const {
    for (const auto& limb : fighter.ALLlimbs)
      if (!limb->IsCanAttack()) return false;
    return true;
  }
  bool WaitsForLanding() { return fighter.FieldText("isRequestCheck") == "True"; }
};

TEST_F(RagdollPuppetTest, CreationFindsTheAttackerAndHandsTheLimbsTheOpponentsTag) {
  EXPECT_EQ(fighter.autoAttack, fighter.GetComponent<AutoMeleeAttack>());
  EXPECT_EQ(fighter.ALLlimbs[1]->enemyTag, "Enemy");
}

TEST_F(RagdollPuppetTest, ALaunchArmsEveryLimbAndOnlyTheLastLaunchsDelayCounts) {
  fighter.ActiveAllLimb();
  EXPECT_TRUE(Armed());
  rt.StepSeconds(0.3);
  fighter.ActiveAllLimb();
  rt.StepSeconds(0.3);
  EXPECT_FALSE(WaitsForLanding()) << "0.6 s after the first launch, 0.3 s after the second";
  rt.StepSeconds(0.25);
  EXPECT_TRUE(WaitsForLanding());
  fighter.DisactiveAllLimb();
  EXPECT_FALSE(fighter.ALLlimbs[0]->IsCanAttack());
}

TEST_F(RagdollPuppetTest, AFighterHeldAtTheEndOfAFightIsUntouchable) {
  EXPECT_FALSE(fighter.IsInvincible());
  fighter.SetKeepInvincible();
  EXPECT_TRUE(fighter.IsInvincible());
}

}  // namespace
