/*
 * Spawns small scenes from JSON and checks how a ragdoll fighter takes hits, dies, arms its limbs
 * for a launch and adds a weapon bonus. The main fixture has the whole set of parts, so landing
 * and death can be followed through the probe, puppet, label and animator; a second one leaves out
 * body, probe and puppet to watch the launch delay on its own. Tests call the fighter directly,
 * step the runtime and read the effects back. Time limits are bracketed by a step just short of
 * the limit and one just past it.
 */
#include "kit/fight/RagdollPuppet.h"

#include "FightTestSupport.h"
#include "engine/core/Time.h"
#include "kit/fight/AutoMeleeAttack.h"
#include "kit/fight/GroundChecker.h"
#include "engine/ui/Image.h"

using Scripts::KestGameKit::Tumblebout::AutoMeleeAttack;
using Scripts::KestGameKit::Tumblebout::RagdollPunch;
using Scripts::KestGameKit::Tumblebout::RagdollPuppet;

namespace {

// A fighter standing on a ground box: its main body above the character, a fist, a damage
// text, a puppet without muscles and a ground probe just above the ground.
constexpr const char* kFighter = R"({ "name": "Arena", "children": [
  { "name": "Ground", "layer": 3, "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
  { "name": "Body", "transform": { "position": [0, 0.05, 0] },
    "components": [ { "type": "RigidBody", "mass": 50, "isKinematic": true },
                    { "type": "CapsuleCollider", "center": [0, 1, 0] } ],
    "children": [
      { "name": "Character", "components": [
          { "type": "AnimationController" },
          { "type": "RagdollPuppet", "originLife": 10, "curHP": 10, "enemyTag": "Enemy",
            "ALLlimbs": [ { "ref": "Body/Character/Fist" } ], "damageHUD": { "ref": "Hud" },
            "puppet": { "ref": "Rig" }, "myCheck": { "ref": "Body/Probe" } } ],
        "children": [ { "name": "Fist", "components": [ { "type": "RagdollPunch" } ] } ] },
      { "name": "Probe", "transform": { "position": [0, 0.05, 0] },
        "components": [ { "type": "GroundChecker", "groundLayer": 8 } ] } ] },
  { "name": "Rig", "components": [ { "type": "Puppet" } ] },
  { "name": "Hud", "components": [ { "type": "TextLabel" } ] } ] })";

class RagdollPuppetTest : public fighttest::FightTest {
protected:
  // The controller is attached after Spawn because the animator exists only then. It declares
  // isInair, the one parameter these tests read back.
  RagdollPuppetTest() {
    auto controller = std::make_shared<engine::AnimationControllerData>();
    controller->parameters = {{.name = "isInair", .type = engine::AnimParameterType::Bool}};
    root = &Spawn(kFighter);
    animator = root->Find("Body/Character")->GetComponent<engine::AnimationController>();
    animator->SetController(controller);
    fighter = root->Find("Body/Character")->GetComponent<RagdollPuppet>();
  }
  // Paths start below the Arena root and leave out its name. The result is dereferenced at once,
  // so the path has to exist in the scene.
  engine::SceneObject& Obj(const char* path) { return *root->Find(path); }
  RagdollPunch& Fist() { return *Obj("Body/Character/Fist").GetComponent<RagdollPunch>(); }
  std::string Hud() { return Obj("Hud").GetComponent<engine::TextLabel>()->Text(); }

  engine::SceneObject* root = nullptr;
  engine::AnimationController* animator = nullptr;
  RagdollPuppet* fighter = nullptr;
};

TEST_F(RagdollPuppetTest, CreationFindsTheBodyAndHandsTheEnemyTagToTheLimbs) {
  EXPECT_EQ(fighter->MainRigid(), Obj("Body").GetComponent<engine::RigidBody>());
  EXPECT_EQ(Fist().enemyTag, "Enemy");
  EXPECT_FALSE(fighter->autoAttack) << "this fighter has no melee attacker";
}

TEST_F(RagdollPuppetTest, AHitBeyondHealthKillsOnceShowingTheWholeHit) {
  int deaths = 0;
  auto* puppet = Obj("Rig").GetComponent<engine::Puppet>();
  auto* capsule = Obj("Body").GetComponent<engine::CapsuleCollider>();
  // These checks run inside Damage, at the moment of the callback. The same puppet, capsule and
  // time scale are read again after the call, when they have changed, which pins the order: report
  // first, then ragdoll and slow motion.
  fighter->OnPuppetDead = [&] {
    ++deaths;
    EXPECT_TRUE(puppet->IsAlive()) << "the level hears of the death before the ragdoll goes limp";
    EXPECT_TRUE(capsule->Enabled());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "and before the slow motion";
  };
  // A hit of 15 on 10 health stops at 0 instead of leaving -5, while the label still shows 15.
  fighter->Damage(15.0f);
  EXPECT_EQ(fighter->curHP, 0.0f);
  EXPECT_EQ(Hud(), "-15") << "the hit, not the 10 health it took";
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(fighter->IsDead());
  EXPECT_FALSE(puppet->IsAlive());
  EXPECT_FALSE(capsule->Enabled());
  EXPECT_FALSE(Obj("Body/Probe").ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

  // If this hit were counted, the label would change to -4, so the old text shows that a dead
  // fighter's label is not touched either.
  fighter->Damage(4.7f);
  EXPECT_EQ(deaths, 1) << "later hits are ignored";
  EXPECT_EQ(Hud(), "-15");

  // The checks fall at 0.9 s and 1.1 s. A timer running on scaled time would have reached only
  // 0.55 s at the second one, because the scale is 0.5.
  rt.StepSeconds(0.9);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  rt.StepSeconds(0.2);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "one second of real time";
}

TEST_F(RagdollPuppetTest, HitsOpenTheWindowRoundDownAndNegativeHitsHealUpToTheCap) {
  // Health is raised from 10 so that the 15.7 hit wounds without killing.
  fighter->originLife = fighter->curHP = 100.0f;
  fighter->Damage(15.7f);
  EXPECT_EQ(Hud(), "-15");
  EXPECT_TRUE(fighter->IsInvincible());
  rt.StepSeconds(0.55);
  EXPECT_FALSE(fighter->IsInvincible()) << "the window lasts half a second";

  // Health stands at 84.3 here. Subtracting -20000 would give 20084.3, which is cut to 9999; the
  // cap does not depend on originLife, which is 100.
  fighter->Damage(-20000.0f);
  EXPECT_EQ(fighter->curHP, 9999.0f);
  EXPECT_FALSE(fighter->IsDead());
}

TEST_F(RagdollPuppetTest, TheDamageNumberIsTheWholeHitRoundedDown) {
  // The text is a minus sign followed by the floor of the hit. So 0.4 gives "-0", and -5.5 floors
  // to -6 and gives "--6". The last entry is the exact value of the float nearest to 1e20, so the
  // number must not pass through a narrower integer type.
  const struct {
    float hit;
    const char* shown;
  } cases[] = {{15.7f, "-15"}, {0.4f, "-0"}, {-5.5f, "--6"}, {1e20f, "-100000002004087734272"}};
  // No frame runs between the hits, so later ones land inside the window opened by the first, and
  // Damage still counts them. The lethal 1e20 has to stay last, since a dead fighter ignores hits
  // and the label would keep its old text.
  for (const auto& c : cases) {
    fighter->originLife = fighter->curHP = 100.0f;
    fighter->Damage(c.hit);
    EXPECT_EQ(Hud(), c.shown) << c.hit;
  }
}

TEST_F(RagdollPuppetTest, WithoutAFullHealthTheLifeBarIsLeftAlone) {
  auto& hud = Spawn(R"({ "name": "Bar", "components": [ { "type": "Image" } ] })");
  auto* fill = hud.GetComponent<engine::Image>();
  auto& bar = hud.AddComponent<LifeBar>();
  bar.img_LifeBar.Reset(fill);
  fighter->lifeBar.Reset(&bar);
  // curHP keeps its 10, so the first hit leaves 6 and the second kills. Both the wounding and the
  // killing hit thus meet a full health of 0, by which the bar's fraction cannot be divided.
  fighter->originLife = 0.0f;
  fighter->Damage(4.0f);
  fighter->Damage(20.0f);
  EXPECT_TRUE(fighter->IsDead());
  EXPECT_EQ(fill->FillAmount(), 1.0f) << "no fraction of nothing";
}

TEST_F(RagdollPuppetTest, TestKillKillsInsideTheWindow) {
  fighter->Damage(1.0f);
  ASSERT_TRUE(fighter->IsInvincible());
  fighter->TestKill();
  EXPECT_TRUE(fighter->IsDead());
  EXPECT_EQ(fighter->curHP, 0.0f);
}

// Launches come at 0 s and 0.3 s, so the delay that counts ends at 0.8 s. The check at 0.65 s lies
// past the first launch's 0.5 s, and the one at 0.85 s past the second's. The body stands on the
// ground throughout, so the delay alone keeps the fist armed.
TEST_F(RagdollPuppetTest, ALaunchArmsUntilTheFirstGroundedFrameHalfASecondAfterTheLastLaunch) {
  rt.Step();
  fighter->ActiveAllLimb();
  EXPECT_TRUE(Fist().IsCanAttack());
  EXPECT_TRUE(animator->GetBool("isInair"));
  rt.StepSeconds(0.3);
  fighter->ActiveAllLimb();
  rt.StepSeconds(0.35);
  EXPECT_TRUE(Fist().IsCanAttack()) << "the second launch restarted the delay";
  rt.StepSeconds(0.2);
  EXPECT_FALSE(Fist().IsCanAttack()) << "on the ground, past the delay";
  EXPECT_FALSE(animator->GetBool("isInair"));
}

TEST_F(RagdollPuppetTest, AFighterInTheAirStaysArmed) {
  // The body is kinematic and does not fall, so the probe stays about 3 units above the ground.
  // One second is twice the delay, which shows that time alone does not disarm the limbs.
  Obj("Body").GetTransform().SetPosition({0, 3, 0});
  rt.Step();
  fighter->ActiveAllLimb();
  rt.StepSeconds(1.0);
  EXPECT_TRUE(Fist().IsCanAttack());
}

TEST_F(RagdollPuppetTest, AFighterRemovedDuringItsSlowMotionGivesNormalTimeBack) {
  fighter->TestKill();
  ASSERT_EQ(engine::Time::TimeScale(), 0.5f);
  // No frame is stepped before the next check, so normal time has to come back within the
  // deactivation itself. The time scale is global and would otherwise stay at half speed with the
  // fighter gone.
  root->SetActive(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A fighter with two limbs and a melee attacker but no body, probe or puppet: what a launch
// and the end-of-fight hold do on their own.
class BareFighterTest : public fighttest::FightTest {
protected:
  RagdollPuppet& fighter = *Spawn(R"({ "name": "Fighter", "components": [
      { "type": "RagdollPuppet", "enemyTag": "Enemy",
        "ALLlimbs": [ { "ref": "Fist" }, { "ref": "Foot" } ] },
      { "type": "AutoMeleeAttack" } ],
    "children": [ { "name": "Fist", "components": [ { "type": "RagdollPunch" } ] },
                  { "name": "Foot", "components": [ { "type": "RagdollPunch" } ] } ] })")
                                .GetComponent<RagdollPuppet>();
  // An empty limb list would count as armed; the scene above supplies two limbs.
  bool Armed() const {
    for (const auto& limb : fighter.ALLlimbs)
      if (!limb->IsCanAttack()) return false;
    return true;
  }
  // The flag is looked up by its field name and compared as text, so renaming the field breaks
  // this at run time and not at compile time.
  bool WaitsForLanding() { return fighter.FieldText("isRequestCheck") == "True"; }
};

TEST_F(BareFighterTest, CreationFindsTheAttackerAndHandsTheLimbsTheOpponentsTag) {
  EXPECT_EQ(fighter.autoAttack, fighter.GetComponent<AutoMeleeAttack>());
  // The second limb is read to show that the tag goes further than the first entry.
  EXPECT_EQ(fighter.ALLlimbs[1]->enemyTag, "Enemy");
}

TEST_F(BareFighterTest, ALaunchArmsEveryLimbAndOnlyTheLastLaunchsDelayCounts) {
  fighter.ActiveAllLimb();
  EXPECT_TRUE(Armed());
  rt.StepSeconds(0.3);
  fighter.ActiveAllLimb();
  rt.StepSeconds(0.3);
  EXPECT_FALSE(WaitsForLanding()) << "0.6 s after the first launch, 0.3 s after the second";
  // This makes 0.85 s in all, just past the second launch's limit of 0.8 s.
  rt.StepSeconds(0.25);
  EXPECT_TRUE(WaitsForLanding());
  fighter.DisactiveAllLimb();
  EXPECT_FALSE(fighter.ALLlimbs[0]->IsCanAttack());
}

TEST_F(BareFighterTest, AFighterHeldAtTheEndOfAFightIsUntouchable) {
  EXPECT_FALSE(fighter.IsInvincible());
  fighter.SetKeepInvincible();
  EXPECT_TRUE(fighter.IsInvincible());
  // Without a jumper neither the start nor the end of the jumps has anything to do.
  fighter.TryOpenAutoRagdoolJump();
  fighter.VictoryOrDead();
}

class WeaponPickTest : public fighttest::FightTest {};

TEST_F(WeaponPickTest, ThePickedWeaponModelAddsItsBonusToTheAttack) {
  // Indexed like the weapons list and the names below. Axe adds nothing, so an attack of 10 is
  // right for it.
  const float bonus[] = {5.0f, 8.0f, 0.0f};
  bool seen[3] = {};
  auto& arsenal = Template(R"({ "name": "Fighter", "components": [
      { "type": "RagdollPuppet", "curAtk": 10, "weaponArm": { "ref": "Arm" } } ],
    "children": [ { "name": "Arm", "components": [ { "type": "RagdollPunch", "isRandom": true,
        "weapons": [ { "ref": "Arm/Stick" }, { "ref": "Arm/Bat" }, { "ref": "Arm/Axe" } ] } ],
      "children": [ { "name": "Stick", "active": false }, { "name": "Bat", "active": false },
                    { "name": "Axe", "active": false } ] } ] })");
  // If the three models are equally likely, the chance that 40 copies miss one of them is about 3
  // * (2/3)^40, less than one in a million.
  for (int i = 0; i < 40; ++i) {
    engine::SceneObject& fighter = engine::Instantiate(arsenal);
    const char* names[] = {"Arm/Stick", "Arm/Bat", "Arm/Axe"};
    // Stays -1 while no active model is found. The ASSERT below leaves the test before -1 could be
    // used as an index.
    int shown = -1;
    for (int w = 0; w < 3; ++w)
      if (fighter.Find(names[w])->ActiveSelf()) {
        EXPECT_EQ(shown, -1) << "one model only";
        shown = w;
      }
    ASSERT_NE(shown, -1);
    seen[shown] = true;
    // Each copy starts from the template's attack of 10, so bonuses do not add up from one round
    // to the next.
    EXPECT_EQ(fighter.GetComponent<RagdollPuppet>()->curAtk, 10.0f + bonus[shown]) << names[shown];
    engine::Destroy(fighter);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
