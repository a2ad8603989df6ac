/*
 * Checks how a shot tower picks targets, keeps its firing beat and feeds shells through a pool.
 * The fixture builds a shell template, a pool filled from it and a tower with turret and muzzle,
 * then the tests add walkers with health. One test lets physics find the walker and carry the
 * shells to it; the others call the trigger handlers directly, so the moment a target arrives or
 * leaves is exact. Shots are read from the tower's counter, and shells in flight from the active
 * children of the pool.
 */
#include "kit/tools/ShotTower.h"

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "kit/tools/BulletPool.h"
#include "kit/tools/RegularMovingBody.h"
#include "kit/tools/Trap.h"
#include "ToolsFixture.h"

using Scripts::KestGameKit::Tools::BulletPool;
using Scripts::KestGameKit::Tools::RegularMovingBody;
using Scripts::KestGameKit::Tools::RegularMovingType;
using Scripts::KestGameKit::Tools::ShotTower;
using Scripts::KestGameKit::Tools::Trap;
using toolstest::HealthObject;

namespace {

// A tower at the origin watching a 10-unit box, with a turret and a muzzle, and a pool of
// shells that fly 12 units at 20 units a second.
class ShotTowerTest : public toolstest::ToolsFixture {
protected:
  ShotTowerTest() {
    shell->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.2f, .isTrigger = true});
    shell->AddComponent<Trap>();
    auto& flight = shell->AddComponent<RegularMovingBody>();
    flight.type = RegularMovingType::Bullet;
    // A shell must not set off by itself when it is copied or enabled; the tower's shot is what
    // sets it moving.
    flight.isAutoStart = false;
    flight.bulletSpeed = 20.0f;
    flight.maxDistance = 12.0f;

    engine::SceneObject& poolObject = rt.CreateObject("Pool");
    // The pool stays inactive while its prefab list and length are filled in, so that whatever it
    // does on becoming active sees both complete.
    poolObject.SetActive(false);
    pool = &poolObject.AddComponent<BulletPool>();
    // The tests expect shells from the list at index 2, so the pool needs at least three entries;
    // all three share one template.
    for (int i = 0; i < 3; ++i) pool->bulletPrefab.emplace_back(shell.get());
    pool->poolLen = 4;
    poolObject.SetActive(true);

    engine::SceneObject& t = rt.CreateObject("Tower");
    t.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = engine::Vector3(10.0f), .isTrigger = true});
    tower = &t.AddComponent<ShotTower>();
    engine::SceneObject& turret = rt.CreateObject("Turret", &t);
    turret.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    engine::SceneObject& muzzle = rt.CreateObject("Muzzle", &turret);
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    tower->shotRoot = &turret.GetTransform();
    tower->createPos = &muzzle.GetTransform();
    tower->offset = {0.0f, 0.0f, 0.0f};
  }
  // Moves the walker before any step runs, so physics does not see it at the origin, inside the
  // tower's box. With positions 30 or more units out, the box itself reports nothing and the
  // direct handler calls are the sole source of events.
  HealthObject& Arrive(const std::string& name, int hp, const engine::Vector3& at) {
    HealthObject& h = Walker(name, hp);
    h.GetTransform().SetPosition(at);
    return h;
  }
  // Bullets live as children of the pool and are switched off while idle, so the active children
  // are those in flight.
  int Flying() const {
    int flying = 0;
    for (const auto& b : pool->GameObject().Children()) flying += b->ActiveSelf() ? 1 : 0;
    return flying;
  }

  std::unique_ptr<engine::SceneObject> shell = std::make_unique<engine::SceneObject>("Shell");
  BulletPool* pool = nullptr;
  ShotTower* tower = nullptr;
};

TEST_F(ShotTowerTest, ADeadArrivalIsIgnoredAndTheFirstLivingOneStartsTheFiring) {
  HealthObject& dead = Walker("Dead", 5);
  rt.Step();  // its first frame sets its health up again, which would undo an earlier death
  dead.Seckill();
  tower->OnTriggerEnter(ColliderOf(dead));
  EXPECT_TRUE(tower->Targets().empty());
  rt.StepFrames(5);
  EXPECT_EQ(tower->ShotCount(), 0) << "no loop was started";

  HealthObject& live = Arrive("Live", 100, {30.0f, 0.0f, 0.0f});
  tower->OnTriggerEnter(ColliderOf(live));
  EXPECT_EQ(tower->CurrentTarget(), &live.GetTransform());
  EXPECT_EQ(tower->ShotCount(), 1) << "the first shot goes at once";
  // One second holds five beats of 0.2 s after the first shot, giving 6; the tolerance of 1 covers
  // a beat that falls right on the edge of the second.
  rt.StepSeconds(1.0);
  EXPECT_NEAR(tower->ShotCount(), 6, 1) << "one shot every 0.2 s";

  tower->RemoveTrackEnemy(live);
  const int shots = tower->ShotCount();
  rt.StepSeconds(1.0);
  EXPECT_EQ(tower->ShotCount(), shots) << "with nobody tracked, a shot does nothing";
}

// No step runs after the arrival, so the shell still stands where the shot put it. The offset
// raises the aim point from y 1.5 to 2.5 for the shell's direction, while the turret turns toward
// the target's bare position.
TEST_F(ShotTowerTest, AShotLeavesTheMuzzleTowardTheTargetWithTheTowersDamage) {
  tower->damage = 7;
  tower->offset = {0.0f, 1.0f, 0.0f};
  HealthObject& h = Arrive("Far", 100, {0.0f, 1.5f, 40.0f});
  tower->OnTriggerEnter(ColliderOf(h));
  engine::SceneObject* bullet = nullptr;
  for (const auto& b : pool->GameObject().Children())
    if (b->ActiveSelf()) bullet = b.get();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->Name(), "Shell(Clone)[2]");
  EXPECT_EQ(bullet->GetComponent<Trap>()->damage, 7);
  // Read after the shot, because the muzzle hangs on the turret and moves when the turret turns.
  // The match with the shell's position shows that the turret turned first.
  const engine::Vector3 muzzle = tower->createPos->Position();
  EXPECT_LT(glm::length(bullet->GetTransform().Position() - muzzle), 1e-4f);
  const engine::Vector3 aim = glm::normalize(engine::Vector3(0.0f, 2.5f, 40.0f) - muzzle);
  auto* flight = bullet->GetComponent<RegularMovingBody>();
  EXPECT_LT(glm::length(flight->dir - aim), 1e-3f);
  EXPECT_TRUE(flight->isMoving);
  const engine::Vector3 turretAim = glm::normalize(h.GetTransform().Position() - tower->shotRoot->Position());
  EXPECT_LT(glm::length(tower->shotRoot->Forward() - turretAim), 1e-3f);
}

TEST_F(ShotTowerTest, TargetsAreDroppedOnDeathAndOnLeavingAsOftenAsTheyEntered) {
  HealthObject& a = Arrive("A", 100, {30.0f, 0.0f, 0.0f});
  HealthObject& b = Arrive("B", 100, {-30.0f, 0.0f, 0.0f});
  tower->OnTriggerEnter(ColliderOf(a));
  tower->OnTriggerEnter(ColliderOf(b));
  tower->OnTriggerEnter(ColliderOf(b));  // a second collider of the same object
  EXPECT_EQ(tower->Targets().size(), 3u);

  // No step follows the kill, so the target list has to change within the call itself. Of A, B, B
  // the two entries for B remain, and each exit then takes away one.
  a.Seckill();
  EXPECT_EQ(tower->CurrentTarget(), &b.GetTransform()) << "the dead one is dropped at once";
  tower->OnTriggerExit(ColliderOf(b));
  EXPECT_EQ(tower->CurrentTarget(), &b.GetTransform()) << "still tracked once";
  tower->OnTriggerExit(ColliderOf(b));
  EXPECT_EQ(tower->CurrentTarget(), nullptr);
  EXPECT_TRUE(tower->Targets().empty());

  HealthObject& c = Arrive("C", 100, {0.0f, 0.0f, 30.0f});
  tower->OnTriggerEnter(ColliderOf(c));
  EXPECT_EQ(tower->CurrentTarget(), &c.GetTransform());
}

TEST_F(ShotTowerTest, AWalkerInRangeIsShotDeadAndEveryBulletComesBack) {
  // This walker stands inside the box, which reaches 5 units from the origin on each axis; the
  // other, at x = -9, stays outside even with its 0.8 wide collider.
  HealthObject& h = Arrive("Walker", 6, {3.0f, 2.0f, 3.0f});
  HealthObject& away = Arrive("Away", 6, {-9.0f, 2.0f, 0.0f});
  int deaths = 0;
  h.OnDead.Subscribe([&](HealthObject&) { ++deaths; });
  rt.StepSeconds(2.0);
  EXPECT_EQ(h.healthStatu, toolstest::HealthStatu::Dead);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(tower->Targets().empty());
  // The walker's centre is about 3.7 units from the muzzle, under 0.19 s of flight at 20 units a
  // second. The third shell therefore lands before a fourth shot falls due at 0.6 s.
  EXPECT_EQ(tower->ShotCount(), 3) << "three shots of 2 kill 6";
  EXPECT_EQ(away.hp, 6) << "one outside the volume is never a target";
  // A shell that misses flies 12 units in 0.6 s, so one second is enough to bring back whatever
  // was still in the air.
  rt.StepSeconds(1.0);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(static_cast<int>(pool->IdleBullets(2)->size()), 4);
}

}  // namespace

// The firing keeps its own beat: a second target arriving between two shots is shot at on
// the beat, not at once.
TEST_F(ShotTowerTest, ALaterArrivalDoesNotRestartTheFiring) {
  HealthObject& first = Arrive("First", 100, {30.0f, 0.0f, 0.0f});
  HealthObject& second = Arrive("Second", 100, {-30.0f, 0.0f, 0.0f});
  tower->OnTriggerEnter(ColliderOf(first));
  ASSERT_EQ(tower->ShotCount(), 1);
  rt.StepSeconds(0.1);
  tower->OnTriggerEnter(ColliderOf(second));
  // The second target stays tracked while the first leaves and returns, so the list never runs
  // empty and the firing loop has no reason to start over.
  tower->RemoveTrackEnemy(first);
  tower->OnTriggerEnter(ColliderOf(first));
  EXPECT_EQ(tower->ShotCount(), 1) << "no shot out of turn";
  // This makes 1.05 s since the first shot: beats at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 give 6, with
  // 0.05 s to spare so that rounding cannot move the last one out.
  rt.StepSeconds(0.95);
  EXPECT_EQ(tower->ShotCount(), 6) << "one every 0.2 s from the first shot";
}
