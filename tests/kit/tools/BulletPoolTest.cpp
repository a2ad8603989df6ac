/*
 * Exercises a pool that keeps a queue of idle bullets for each type, hands them out hidden and
 * takes them back after a hit or a finished flight. The fixture owns the templates and lends them
 * to the pool, which puts its copies under a common root. Bullets are taken with a type and a
 * side, started by the test, and return to the end of their queue. Tests of the shared instance
 * create a second pool beside the first.
 */
#include "kit/tools/BulletPool.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "kit/tools/RegularMovingBody.h"
#include "kit/tools/Trap.h"
#include "ToolsFixture.h"

using Scripts::KestGameKit::Tools::BulletPool;
using Scripts::KestGameKit::Tools::RegularMovingBody;
using Scripts::KestGameKit::Tools::RegularMovingType;
using Scripts::KestGameKit::Tools::Trap;
using toolstest::HealthObject;

namespace {

// Bullet templates of three types and a pool over them, made the way content makes them.
class BulletPoolTest : public toolstest::ToolsFixture {
protected:
  BulletPoolTest() {
    for (const char* name : {"Arrow", "Pistol", "Shell"}) {
      auto bullet = std::make_unique<engine::SceneObject>(name);
      bullet->AddComponent<engine::SphereCollider>();
      bullet->AddComponent<Trap>();
      auto& flight = bullet->AddComponent<RegularMovingBody>();
      flight.type = RegularMovingType::Bullet;
      // The flight must wait for StartMoving, so a test can set the direction before the bullet
      // leaves.
      flight.isAutoStart = false;
      templates.push_back(std::move(bullet));
    }
  }
  BulletPool& Pool(const std::string& name = "Pool") {
    engine::SceneObject& o = rt.CreateObject(name);
    // The pool fills its queues when it comes alive, so prefabs, root and layer masks have to be
    // in place before the activation at the end.
    o.SetActive(false);
    auto& pool = o.AddComponent<BulletPool>();
    for (auto& t : templates) pool.bulletPrefab.emplace_back(t.get());
    pool.bulletRoot = &root.GetTransform();
    // Two bits are set so that the choice between them shows: bits 9 and 12 must give layer 9, the
    // lowest.
    pool.enemyLayer.value = (1u << 9) | (1u << 12);
    pool.playerLayer.value = 1u << 10;
    o.SetActive(true);
    return pool;
  }
  // Dereferences the queue without a check, so it is only for a type that the pool has filled; a
  // later pool returns null here.
  size_t Idle(BulletPool& pool, int type) { return pool.IdleBullets(type)->size(); }

  std::vector<std::unique_ptr<engine::SceneObject>> templates;
  engine::SceneObject& root = rt.CreateObject("Bullets");
};

TEST_F(BulletPoolTest, CreationFillsAQueuePerTypeWithHiddenBulletsNamedByType) {
  BulletPool& pool = Pool();
  EXPECT_EQ(BulletPool::Instance(), &pool);
  EXPECT_TRUE(pool.GameObject().KeptAcrossLoads());
  // Three types with twelve bullets each make 36 children.
  ASSERT_EQ(root.Children().size(), 36u);
  for (int type = 0; type < 3; ++type) EXPECT_EQ(Idle(pool, type), 12u);
  const auto& first = pool.IdleBullets(BulletPool::machine_gun_ammunition)->front();
  EXPECT_EQ(first->Name(), "Shell(Clone)[2]");
  EXPECT_FALSE(first->ActiveSelf());

  EXPECT_EQ(pool.CreateBulletInstance(3), nullptr);
  EXPECT_TRUE(engine::Log::Contains("3 缺少对应的弹药配置，检查BulletPool的 BulletPrefab"));
  EXPECT_EQ(pool.GetBullet(7, false), nullptr) << "a type never filled";
}

TEST_F(BulletPoolTest, AnEmptyQueueGrowsAndNoBulletIsHandedOutTwice) {
  BulletPool& pool = Pool();
  std::set<engine::SceneObject*> taken;
  // Twelve bullets empty the queue and the thirteenth has to be made, which takes the total from
  // 36 to 37. Even turns ask with true and get the player layer 10, odd turns the enemy layer 9.
  for (int i = 0; i < 13; ++i) {
    engine::SceneObject* b = pool.GetBullet(BulletPool::pistol_bullet, i % 2 == 0);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->ActiveSelf()) << "still hidden";
    EXPECT_EQ(b->Layer(), i % 2 == 0 ? 10 : 9) << "the lowest layer of the side's mask";
    taken.insert(b);
  }
  EXPECT_EQ(taken.size(), 13u);
  EXPECT_EQ(pool.MadeCount(), 37) << "the thirteenth was made on demand";

  engine::SceneObject* b = *taken.begin();
  // All thirteen are out, so the queue is empty. Releasing one bullet twice must leave one entry;
  // two entries would let the same bullet be handed out twice.
  pool.ReleaseBullet(*b);
  pool.ReleaseBullet(*b);
  EXPECT_EQ(Idle(pool, BulletPool::pistol_bullet), 1u) << "a second release of an idle bullet is ignored";
}

TEST_F(BulletPoolTest, AHitOrTheEndOfTheFlightBringsTheBulletBackLastInItsQueue) {
  BulletPool& pool = Pool();
  HealthObject& target = Walker("Target", 10);
  target.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});  // out of every flight's way
  // Both passes use the same pool, so the second also shows that the queue is whole again after
  // the first return.
  for (bool byHit : {true, false}) {
    SCOPED_TRACE(byHit ? "hit" : "flight's end");
    engine::SceneObject* b = pool.GetBullet(BulletPool::machine_gun_ammunition, false);
    auto* flight = b->GetComponent<RegularMovingBody>();
    flight->dir = {1.0f, 0.0f, 0.0f};
    b->SetActive(true);
    flight->StartMoving();
    rt.StepFrames(2);
    if (byHit)
      b->GetComponent<Trap>()->OnTriggerEnter(ColliderOf(target));
    else
      rt.StepSeconds(1.1);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(flight->isMoving);
    EXPECT_EQ(flight->movingDistance, 0.0f);
    EXPECT_EQ(pool.IdleBullets(2)->back().Get(), b);
    EXPECT_EQ(Idle(pool, 2), 12u);
  }
  // Only the first pass hits the target, so ten health loses a single point.
  EXPECT_EQ(target.hp, 9) << "the hit was dealt as the bullet went back";
}

TEST_F(BulletPoolTest, ALaterPoolNeitherFillsNorReplacesAndAnyDestructionEndsTheInstance) {
  BulletPool& first = Pool("First");
  BulletPool& second = Pool("Second");
  EXPECT_EQ(BulletPool::Instance(), &first);
  // Null rather than an empty queue: the second pool never set one up, and the child count of 36
  // confirms that it made no bullets.
  EXPECT_EQ(second.IdleBullets(0), nullptr);
  EXPECT_EQ(root.Children().size(), 36u);
  engine::DestroyNow(second.GameObject());
  EXPECT_EQ(BulletPool::Instance(), nullptr);
}

}  // namespace
