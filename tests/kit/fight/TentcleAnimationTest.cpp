/*
 * Spawns a model that carries punch parts on itself and below, and checks which one the tentacle
 * component picks and that its two events arm and disarm that part.
 */
#include "kit/fight/TentcleAnimation.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::RagdollPunch;
using Scripts::KestGameKit::Tumblebout::TentcleAnimation;

namespace {

class TentcleAnimationTest : public fighttest::FightTest {};

TEST_F(TentcleAnimationTest, TheTentaclesEventsArmTheFirstPartBelowTheModel) {
  // Tip sits two levels down yet has to win over Other, a direct child. The search therefore goes
  // depth first in child order; a search level by level would reach Other first.
  auto& model = Spawn(R"({ "name": "Tentacle", "components": [
      { "type": "RagdollPunch" }, { "type": "AnimationController" }, { "type": "TentcleAnimation" } ],
    "children": [ { "name": "Stalk", "children": [ { "name": "Tip", "components": [ { "type": "RagdollPunch" } ] } ] },
                  { "name": "Other", "components": [ { "type": "RagdollPunch" } ] } ] })");
  auto& tentacle = *model.GetComponent<TentcleAnimation>();
  RagdollPunch& tip = *model.Find("Stalk/Tip")->GetComponent<RagdollPunch>();
  EXPECT_EQ(tentacle.Tentcle(), &tip) << "the model's own part is not the tentacle";
  EXPECT_EQ(tentacle.MAnim(), model.GetComponent<engine::AnimationController>());
  tentacle.ActiveTentacle();
  EXPECT_TRUE(tip.IsCanAttack());
  EXPECT_FALSE(model.GetComponent<RagdollPunch>()->IsCanAttack());
  tentacle.DisactiveTentacle();
  EXPECT_FALSE(tip.IsCanAttack());
}

}  // namespace
