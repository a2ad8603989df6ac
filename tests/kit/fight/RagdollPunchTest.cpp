/*
 * Feeds hand-made collisions to the parts of one fighter and reads the outcome from the other: its
 * life, the effect copies in the scene and the speed of its body. A test arms a part with
 * SetIsCanAttack, then Touch reports a contact to it. A hit counts when the part is armed, the
 * touched object carries the enemy's tag and the enemy is not untouchable from an earlier hit, so
 * tests let time pass between hits that should both count. Arming also travels along
 * attachedWeapon from holder to held part.
 */
#include "kit/fight/RagdollPunch.h"

#include "FightTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "kit/fight/RagdollPuppet.h"

using Scripts::KestGameKit::Tumblebout::RagdollPunch;
using Scripts::KestGameKit::Tumblebout::RagdollPuppet;

namespace {

// Two fighters 4 apart on x. The player's parts: a fist, a foot (a limb), a club (a weapon)
// and a pan held by the fist. The enemy has a tagged chest and an untagged prop, and a hurt
// effect template.
constexpr const char* kFight = R"({ "name": "Fight", "children": [
  { "name": "PlayerBody", "components": [ { "type": "RigidBody", "mass": 50, "useGravity": false } ],
    "children": [ { "name": "Player", "components": [
        { "type": "RagdollPuppet", "originLife": 100, "curHP": 100, "curAtk": 12 } ] } ] },
  { "name": "EnemyBody", "transform": { "position": [4, 0, 0] },
    "components": [ { "type": "RigidBody", "mass": 50, "useGravity": false } ],
    "children": [
      { "name": "Enemy", "components": [
          { "type": "RagdollPuppet", "originLife": 100, "curHP": 100, "hurtEffect": { "ref": "Spark" } } ] },
      { "name": "Chest", "tag": "Enemy", "components": [ { "type": "SphereCollider" } ] },
      { "name": "Prop", "components": [ { "type": "SphereCollider" } ] } ] },
  { "name": "Fist", "components": [ { "type": "RagdollPunch", "enemyTag": "Enemy", "attachedWeapon": { "ref": "Pan" } } ] },
  { "name": "Foot", "components": [ { "type": "RagdollPunch", "enemyTag": "Enemy", "isLimbs": true } ] },
  { "name": "Club", "components": [ { "type": "RagdollPunch", "enemyTag": "Enemy", "isWeapon": true } ] },
  { "name": "Pan", "components": [ { "type": "RagdollPunch", "isWeapon": true } ] },
  { "name": "Spark", "active": false } ] })";

class RagdollPunchTest : public fighttest::FightTest {
protected:
  // The scene text leaves out who owns each part and whom it fights, so both are set here for the
  // four parts before a test body runs.
  RagdollPunchTest() {
    root = &Spawn(kFight);
    player = root->Find("PlayerBody/Player")->GetComponent<RagdollPuppet>();
    enemy = root->Find("EnemyBody/Enemy")->GetComponent<RagdollPuppet>();
    for (const char* name : {"Fist", "Foot", "Club", "Pan"}) {
      Part(name).us.Reset(player);
      Part(name).enemy.Reset(enemy);
    }
  }
  RagdollPunch& Part(const char* name) { return *root->Find(name)->GetComponent<RagdollPunch>(); }
  /// The part touches `what` of the enemy at (3.5, 1, 0).
  void Touch(RagdollPunch& part, const char* what) {
    // `what` must name a child of EnemyBody that has a collider, which means Chest or Prop; the
    // child named Enemy has none.
    engine::SceneObject& other = *root->Find(std::string("EnemyBody/") + what);
    part.OnCollisionBegin(engine::Collision(engine::Ref<engine::Collider>(other.GetComponent<engine::Collider>()),
                                            engine::Ref<engine::SceneObject>(&other), {},
                                            {engine::ContactPoint{.point = {3.5f, 1.0f, 0.0f}}}, {}));
  }
  /// With no level entered, effects land at the top of the scene.
  int Sparks() const {
    // Counts copies only: the template is named "Spark" without the suffix. Each match adds 1, as
    // a true comparison converts to 1.
    int n = 0;
    for (const auto& top : rt.Roots()) n += top->Name() == "Spark(Clone)";
    return n;
  }

  engine::SceneObject* root = nullptr;
  RagdollPuppet* player = nullptr;
  RagdollPuppet* enemy = nullptr;
};

TEST_F(RagdollPunchTest, EachKindOfPartDealsItsDamage) {
  // The expected damages go with the curAtk of 12 in kFight: 15 is 1.25 times that, 11.25 is
  // 0.9375 times and 12 is the plain value.
  const struct {
    const char* part;
    float damage;
  } cases[] = {{"Fist", 15.0f}, {"Foot", 11.25f}, {"Club", 12.0f}};
  for (const auto& c : cases) {
    // Life goes back to 100 for each part, so one part's damage does not add to the next; the
    // foot, for example, must leave 88.75.
    enemy->curHP = 100.0f;
    rt.StepSeconds(0.6);  // past the last hit's window
    Part(c.part).SetIsCanAttack(true);
    Touch(Part(c.part), "Chest");
    EXPECT_FLOAT_EQ(enemy->curHP, 100.0f - c.damage) << c.part;
  }
}

TEST_F(RagdollPunchTest, OnlyArmedPartsTouchingTheTagHurtAndTheWindowTakesOneHitAFrame) {
  Touch(Part("Fist"), "Chest");
  EXPECT_EQ(enemy->curHP, 100.0f) << "disarmed";
  Part("Fist").SetIsCanAttack(true);
  Part("Foot").SetIsCanAttack(true);
  Touch(Part("Fist"), "Prop");
  EXPECT_EQ(enemy->curHP, 100.0f) << "the prop lacks the enemy's tag";

  // The prop did not use up the window: this touch, in the same frame, still takes its 15.
  Touch(Part("Fist"), "Chest");
  Touch(Part("Foot"), "Chest");
  // 100 - 15 = 85. Had the foot counted as well, 73.75 would be left.
  EXPECT_EQ(enemy->curHP, 85.0f) << "the first hit opened the window; the second was ignored";
  EXPECT_EQ(Sparks(), 1);

  enemy->SetKeepInvincible();
  // The window of the first hit has run out after this, so only SetKeepInvincible can be what
  // stops the next touch.
  rt.StepSeconds(0.6);
  Touch(Part("Foot"), "Chest");
  EXPECT_EQ(enemy->curHP, 85.0f) << "held untouchable";
}

TEST_F(RagdollPunchTest, AKillingHitStillThrowsTheBodyAwayAndUpAndSparks) {
  // Less than the club's 12, so a single hit kills.
  enemy->curHP = 5.0f;
  rt.Step();
  Part("Club").SetIsCanAttack(true);
  Touch(Part("Club"), "Chest");
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_EQ(Sparks(), 1);
  auto* spark = rt.Find("Spark(Clone)");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->GetTransform().Position(), engine::Vector3(3.5f, 1.0f, 0.0f));
  // The throw is a force, and it turns into speed only when physics steps. The hit alone would
  // leave the velocity unchanged.
  rt.StepSeconds(0.05);
  const engine::Vector3 v = enemy->MainRigid()->Velocity();
  // (unit(4, 0, 0) + up) × 20000 for one 0.02 s step on 50 kg: 8 units a second each way.
  EXPECT_NEAR(v.x, 8.0f, 0.01f);
  // Gravity is off for this body in kFight; otherwise its pull would push v.y outside the 0.01
  // tolerance.
  EXPECT_NEAR(v.y, 8.0f, 0.01f);
}

TEST_F(RagdollPunchTest, TheHurtBurstIsBornAtTheFirstContactNotWhereTheCopyWoke) {
  // A template as content gives it: awake, so its copy bursts the moment it is made.
  auto burst = engine::SceneObject::CreateDetached("Burst");
  auto& particles = burst->AddComponent<engine::ParticleSystem>();
  particles.SetLoop(false);
  // With no looping and no steady emission, the burst is the only source of particles, so exactly
  // 6 can be expected.
  particles.SetEmissionRate(0.0f);
  particles.SetBurstCount(6);
  enemy->hurtEffect.Reset(burst.get());
  Part("Fist").SetIsCanAttack(true);
  Touch(Part("Fist"), "Chest");
  auto* copy = rt.Find("Burst(Clone)");
  ASSERT_NE(copy, nullptr);
  const auto& born = copy->GetComponent<engine::ParticleSystem>()->Particles();
  // No time passes between the touch and this check, so the particles still sit where they were
  // born and can be compared exactly.
  ASSERT_EQ(born.size(), 6u);
  for (const engine::Particle& p : born) EXPECT_EQ(p.position, engine::Vector3(3.5f, 1.0f, 0.0f));
}

TEST_F(RagdollPunchTest, TheFistCarriesItsPanAndHandsItOwnerOpponentAndTag) {
  Part("Fist").SetIsCanAttack(true);
  EXPECT_TRUE(Part("Pan").IsCanAttack());
  // The pan has no enemyTag in kFight, so this value can only have come from the fist.
  EXPECT_EQ(Part("Pan").enemyTag, "Enemy");
  EXPECT_EQ(Part("Pan").us.Get(), player);
  Part("Fist").SetIsCanAttack(false);
  EXPECT_FALSE(Part("Pan").IsCanAttack());
}

TEST_F(RagdollPunchTest, AChainOfHeldWeaponsThatLoopsBackIsArmedOnce) {
  // The fist already holds the pan, so this closes a ring of two, and the club below holds itself.
  // Arming that followed the links without stopping at a part it had already reached would never
  // return.
  Part("Pan").attachedWeapon.Reset(&Part("Fist"));
  Part("Club").attachedWeapon.Reset(&Part("Club"));
  Part("Fist").SetIsCanAttack(true);
  Part("Club").SetIsCanAttack(true);
  EXPECT_TRUE(Part("Fist").IsCanAttack());
  EXPECT_TRUE(Part("Pan").IsCanAttack());
  EXPECT_TRUE(Part("Club").IsCanAttack());
  // Disarming starts from the other end of the ring and must still reach the fist.
  Part("Pan").SetIsCanAttack(false);
  EXPECT_FALSE(Part("Fist").IsCanAttack());
  EXPECT_FALSE(Part("Pan").IsCanAttack());
}

}  // namespace
