/*
 * Exercises a pool that keeps a queue of idle copies for each registered template. Registering
 * stores a create function and fills the queue; borrowing takes the copy at the front and wakes
 * it, and releasing puts it to sleep under the root at the back. A dry queue grows by two copies.
 * The pool's registrations live only as long as the Runtime, so each test starts clean, and the
 * root comes from a provider function that must be set before copies are made under it.
 */
#include "kit/manager/PrefabsPoolManager.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

using Scripts::KestGameKit::Manager::PrefabsPoolManager;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;

namespace {

// A pool rooted at "PoolRoot", with one template whose create function counts its calls.
class PrefabsPoolManagerTest : public testing::Test {
protected:
  void SetUp() override {
    PrefabsPoolManager::SetRootProvider([this] { return &poolRoot.GetTransform(); });
  }

  // The returned function keeps a reference to `calls`, so the counter must live as long as the
  // pool may still create copies. A null parent puts the copy at the top of the scene.
  PrefabsPoolManager::CreateFunc Counting(int& calls) {
    return [this, &calls](Transform* parent) -> SceneObject& {
      ++calls;
      return engine::Instantiate(*spark, parent ? &parent->GameObject() : nullptr);
    };
  }
  bool Register(int poolSize) { return pool.RegisterPrefab(*spark, Counting(created), poolSize); }
  // Returns a snapshot, so a test can borrow and release while looping over it. A template without
  // a queue reads as empty.
  std::vector<Ref<SceneObject>> Idle() const {
    const PrefabsPoolManager::CopyQueue* queue = PrefabsPoolManager::AvailableObjects(*spark);
    return queue ? std::vector<Ref<SceneObject>>(queue->begin(), queue->end()) : std::vector<Ref<SceneObject>>{};
  }
  // The reference is tested first because it turns false once its object is destroyed, and the
  // other checks would then have nothing to read.
  bool IdleUnderRoot(const Ref<SceneObject>& copy) const {
    return copy && !copy->ActiveSelf() && copy->Parent() == &poolRoot;
  }

  // Must stay the first member: the initialisers of poolRoot and pool below need a running
  // Runtime, and members are built in the order they are declared.
  engine::Runtime rt;
  SceneObject& poolRoot = rt.CreateObject("PoolRoot");
  std::unique_ptr<SceneObject> spark = SceneObject::CreateDetached("Spark");
  PrefabsPoolManager& pool = *PrefabsPoolManager::Instance();
  int created = 0;
};

TEST_F(PrefabsPoolManagerTest, RegisteringFillsTheQueueOnceWithInactiveCopiesUnderTheRoot) {
  ASSERT_TRUE(Register(10));
  EXPECT_FALSE(spark->ActiveSelf());
  EXPECT_EQ(created, 10);
  ASSERT_EQ(Idle().size(), 10u);
  for (const Ref<SceneObject>& copy : Idle()) {
    EXPECT_TRUE(IdleUnderRoot(copy));
    EXPECT_EQ(copy->Name(), "Spark(Clone)");
  }

  int laterCalls = 0;
  // A second registration is refused as a whole: neither its create function nor its size of 5
  // replaces the first.
  EXPECT_FALSE(pool.RegisterPrefab(*spark, Counting(laterCalls), 5));
  EXPECT_FALSE(pool.InitPrefabPool(*spark, 5));
  EXPECT_EQ(Idle().size(), 10u);
  pool.GetPrefab(*spark);
  EXPECT_EQ(laterCalls, 0);
  // Still 10, because a copy borrowed without a parent stays under the root: 9 idle and 1
  // borrowed.
  EXPECT_EQ(poolRoot.ChildCount(), 10u);
}

TEST_F(PrefabsPoolManagerTest, NullAndUnregisteredTemplatesGiveNothing) {
  auto other = SceneObject::CreateDetached("Other");
  EXPECT_FALSE(pool.RegisterPrefab(nullptr, Counting(created)));
  EXPECT_FALSE(pool.InitPrefabPool(nullptr, 3));
  // A pool can only be filled for a registered template, since registration is what supplies the
  // create function.
  EXPECT_FALSE(pool.InitPrefabPool(*other, 3));
  EXPECT_FALSE(pool.GetPrefab(nullptr));
  EXPECT_FALSE(pool.GetPrefab(*other));
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(pool.BorrowedObjects().empty());
}

TEST_F(PrefabsPoolManagerTest, BorrowingTakesTheOldestAndADryQueueGrowsByTwo) {
  Register(10);
  // Taken before the first borrow, because the queue itself shrinks with each one.
  const std::vector<Ref<SceneObject>> queued = Idle();
  for (const Ref<SceneObject>& expected : queued) {
    Ref<SceneObject> copy = pool.GetPrefab(*spark);
    EXPECT_EQ(copy, expected);
    EXPECT_TRUE(copy->ActiveSelf());
  }
  EXPECT_TRUE(Idle().empty());

  SceneObject& level = rt.CreateObject("Level");
  // The queue is dry, so two copies are made, 10 + 2 = 12, both under this borrower's parent. One
  // is handed out and the other waits as the spare.
  Ref<SceneObject> eleventh = pool.GetPrefab(*spark, &level.GetTransform());
  EXPECT_EQ(created, 12);
  ASSERT_EQ(Idle().size(), 1u);
  Ref<SceneObject> spare = Idle().front();
  EXPECT_TRUE(eleventh->ActiveInHierarchy());
  EXPECT_FALSE(spare->ActiveSelf());
  EXPECT_EQ(eleventh->Parent(), &level);
  EXPECT_EQ(spare->Parent(), &level);
  EXPECT_EQ(pool.BorrowedObjects().size(), 11u);

  // An idle copy keeps the parent it has; the borrower's parent is not applied.
  EXPECT_EQ(pool.GetPrefab(*spark, &poolRoot.GetTransform()), spare);
  EXPECT_EQ(spare->Parent(), &level);
}

TEST_F(PrefabsPoolManagerTest, ReleasedCopyGoesInactiveUnderTheRootToTheEndOfTheLine) {
  Register(3);
  Ref<SceneObject> first = pool.GetPrefab(*spark);
  SceneObject& level = rt.CreateObject("Level");
  level.GetTransform().SetPosition({5, 0, 0});
  first->SetParent(&level, false);
  first->GetTransform().SetLocalPosition({1, 2, 3});

  pool.ReleaseSceneObject(first);
  EXPECT_TRUE(IdleUnderRoot(first));
  // The level stands at (5, 0, 0) and the copy at (1, 2, 3) inside it, which is (6, 2, 3) in the
  // world. Release changes the parent but keeps that world position.
  EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(6, 2, 3));
  EXPECT_TRUE(pool.BorrowedObjects().empty());
  ASSERT_EQ(Idle().size(), 3u);
  EXPECT_EQ(Idle().back(), first);
}

TEST_F(PrefabsPoolManagerTest, ReleaseAllReturnsEveryBorrowedCopy) {
  Register(4);
  std::vector<Ref<SceneObject>> borrowed;
  for (int i = 0; i < 3; ++i) borrowed.push_back(pool.GetPrefab(*spark));

  pool.ReleaseAllSceneObject();
  EXPECT_TRUE(pool.BorrowedObjects().empty());
  ASSERT_EQ(Idle().size(), 4u);
  for (size_t i = 0; i < borrowed.size(); ++i) {
    EXPECT_TRUE(IdleUnderRoot(borrowed[i]));
    // One of the four copies was never borrowed and stays at index 0. The three returned ones line
    // up behind it in the order they were borrowed, hence i + 1.
    EXPECT_EQ(Idle()[i + 1], borrowed[i]);
  }
}

TEST_F(PrefabsPoolManagerTest, ObjectsFromElsewhereAreLeftAlone) {
  Register(1);
  SceneObject& stranger = rt.CreateObject("Stranger");
  pool.ReleaseSceneObject(stranger);
  pool.ReleaseSceneObject(nullptr);
  EXPECT_TRUE(stranger.ActiveSelf());
  // A release that did not check where the object came from would have moved it under the pool
  // root.
  EXPECT_EQ(stranger.Parent(), nullptr);
  EXPECT_EQ(Idle().size(), 1u);
}

TEST_F(PrefabsPoolManagerTest, ReleasingACopyTwiceQueuesItOnce) {
  Register(1);
  Ref<SceneObject> copy = pool.GetPrefab(*spark);
  pool.ReleaseSceneObject(copy);
  // The copy is no longer borrowed by now, so this call and the release of all must do nothing. A
  // second entry in the queue would hand the same copy to two borrowers.
  pool.ReleaseSceneObject(copy);
  pool.ReleaseAllSceneObject();
  EXPECT_EQ(Idle(), std::vector<Ref<SceneObject>>{copy});

  // Two borrowers never share one copy.
  Ref<SceneObject> a = pool.GetPrefab(*spark);
  Ref<SceneObject> b = pool.GetPrefab(*spark);
  EXPECT_NE(a, b);
}

TEST_F(PrefabsPoolManagerTest, SpareDestroyedWithItsParentIsNeverHandedOut) {
  // A size of 0 still registers the template but leaves the queue empty, so the first borrow has
  // to create copies.
  Register(0);
  SceneObject& level = rt.CreateObject("Level");
  Ref<SceneObject> borrowed = pool.GetPrefab(*spark, &level.GetTransform());
  ASSERT_EQ(Idle().size(), 1u);
  // Both copies were made under the level, so both die with it: the borrowed one and the spare
  // still waiting in the queue.
  engine::DestroyNow(level);
  ASSERT_FALSE(borrowed);

  Ref<SceneObject> copy = pool.GetPrefab(*spark);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->Parent(), &poolRoot);
  pool.ReleaseAllSceneObject();
  // The dead spare was skipped and two new copies were made, one borrowed and one idle. The
  // release brings back the living one only, which gives 2; the copy destroyed while borrowed is
  // not queued.
  EXPECT_EQ(Idle().size(), 2u);
}

TEST_F(PrefabsPoolManagerTest, APlacedBorrowBurstsWhereItIsPutBothFreshAndReused) {
  auto& burst = spark->AddComponent<engine::ParticleSystem>();
  burst.SetLoop(false);
  burst.SetEmissionRate(0.0f);
  burst.SetBurstCount(5);
  burst.SetStartLifetime(0.2f);
  burst.SetDuration(0.2f);
  // The particle system has to be complete before this call, because the copies are made from the
  // template here.
  Register(1);
  for (const engine::Vector3 at : {engine::Vector3(1.0f, 2.0f, 3.0f), engine::Vector3(-4.0f, 0.5f, 0.0f)}) {
    // The burst fires as the copy wakes, so the pool must place it before activating it. With a
    // single copy in the queue, the second pass gets the one released by the first, which must not
    // burst at its old place.
    Ref<SceneObject> copy = pool.GetPrefab(*spark, at);
    ASSERT_TRUE(copy);
    auto* ps = copy->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const auto& particles = ps->Particles();
    ASSERT_EQ(particles.size(), 5u);
    for (const engine::Particle& p : particles) EXPECT_EQ(p.position, at);
    rt.StepSeconds(0.5);  // the burst lives out, so the copy can wake again
    pool.ReleaseSceneObject(copy);
  }
}

TEST_F(PrefabsPoolManagerTest, RootIsFetchedAgainOnceItIsDestroyed) {
  SceneObject* current = &rt.CreateObject("FirstRoot");
  // The provider reads `current` when it is called, so pointing the variable elsewhere changes
  // what the next fetch returns.
  PrefabsPoolManager::SetRootProvider([&current] { return &current->GetTransform(); });
  EXPECT_EQ(PrefabsPoolManager::Root(), &current->GetTransform());

  SceneObject* first = current;
  current = &rt.CreateObject("SecondRoot");
  // The root is remembered while it lives, so the provider's new answer is not used yet.
  EXPECT_EQ(PrefabsPoolManager::Root(), &first->GetTransform());
  engine::DestroyNow(*first);
  EXPECT_EQ(PrefabsPoolManager::Root(), &current->GetTransform());
}

// Written without the fixture, which would hold a Runtime of its own, since this test needs one to
// end before the next begins. The template is detached and outlives both, so the same object can
// be asked for again.
TEST(PrefabsPoolManagerLifetime, RegistrationsEndWithTheRuntime) {
  auto spark = SceneObject::CreateDetached("Spark");
  {
    engine::Runtime rt;
    auto create = [&](Transform* parent) -> SceneObject& {
      return engine::Instantiate(*spark, parent ? &parent->GameObject() : nullptr);
    };
    ASSERT_TRUE(PrefabsPoolManager::Instance()->RegisterPrefab(*spark, create, 1));
    // The copy stays borrowed when the Runtime ends, so the empty list checked below shows that
    // borrowed copies are forgotten too.
    PrefabsPoolManager::Instance()->GetPrefab(*spark);
  }
  engine::Runtime rt;
  EXPECT_EQ(PrefabsPoolManager::Root(), nullptr);
  EXPECT_TRUE(PrefabsPoolManager::Instance()->BorrowedObjects().empty());
  EXPECT_FALSE(PrefabsPoolManager::Instance()->GetPrefab(*spark));
}

}  // namespace
