/*
 * These tests check the puppet itself: how its pins hold the ragdoll on the target pose, how hits
 * and death weaken them, and how bodies, joints and broadcasters come and go with the puppet. Most
 * of them switch the balance behaviour off first, because it would release the pins in a fall and
 * hide what the puppet does alone. A PuppetScene is stepped at 0.02 seconds, and the results are
 * read as pose error, joint gap and pin weight. RunWatching keeps the worst values of a whole run,
 * so a brief disturbance can't slip past a check of the final pose.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PuppetScene.h"
#include "engine/app/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"

using engine::Vector3;
using puppettest::PuppetScene;

namespace {

// The worst pose error and joint gap over `steps` steps, skipping the first `settle`.
struct Worst {
  // Starts from the best possible values and can only get worse as steps are added.
  float error = 0.0f;
  float gap = 0.0f;
  bool finite = true;
};

// Calls before(i) ahead of every step, the settling ones included, so a moving target is already
// under way when measuring starts. Settling steps are left out of all three results, the finite
// check too.
template <class BeforeStep>
Worst RunWatching(PuppetScene& s, int steps, int settle, BeforeStep&& before) {
  Worst w;
  for (int i = 0; i < steps; ++i) {
    before(i);
    s.Step();
    if (i < settle) continue;
    w.error = std::max(w.error, s.puppet.PoseError());
    w.gap = std::max(w.gap, s.puppet.MaxJointGap());
    w.finite = w.finite && s.Finite();
  }
  return w;
}

}  // namespace

TEST(Puppet, StandsOnThePoseForTenSeconds) {
  PuppetScene s;
  s.Balance().SetEnabled(false);
  // The first 10 steps are skipped while the bodies settle onto the pose; the other 490 must all
  // stay within the limits.
  Worst w = RunWatching(s, 500, 10, [](int) {});
  EXPECT_TRUE(w.finite);
  EXPECT_LT(w.error, 0.02f);
  EXPECT_LT(w.gap, 0.005f);
  EXPECT_NEAR(s.Where("Head").y, 1.64f, 0.02f) << "standing, not slumped";
}

TEST(Puppet, FollowsTheCharacterWalkingAway) {
  PuppetScene s;
  s.Balance().SetEnabled(false);
  s.Character().SetBool("isWalking", true);
  engine::Transform& character = s.Character().GetTransform();
  // Moves the target at 0.8 units per second, 0.016 a step, so that it ends near z = 4. The 25
  // skipped steps let the body catch up with a target that starts without warning.
  Worst w = RunWatching(s, 250, 25, [&](int i) { character.SetPosition({0.0f, 0.0f, 0.8f * 0.02f * float(i)}); });
  EXPECT_TRUE(w.finite);
  EXPECT_LT(w.error, 0.04f) << "the swinging limbs keep up with the clip";
  EXPECT_LT(w.gap, 0.01f);
  EXPECT_NEAR(s.Where("Pelvis").z, character.Position().z, 0.03f) << "the body walked along with its target";
  // Opposite legs of a walking clip are turned differently; equal rotations would mean the targets
  // are not read from the animated bones.
  EXPECT_NE(s.puppet.TargetRotation(s.puppet.FindMuscle("LeftUpperLeg")),
            s.puppet.TargetRotation(s.puppet.FindMuscle("RightUpperLeg")))
      << "the legs follow the clip's bones, not the rest pose";
}

// Both ways lead to the same limp body, but a weight set to 0 acts at once while a kill fades the
// pins out.
TEST(Puppet, GoesLimpWithoutPinsAndWhenKilled) {
  for (bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed" : "weight 0");
    PuppetScene s;
    s.Balance().SetEnabled(false);
    s.Step(5);
    if (kill) {
      s.puppet.Kill();
      // After 0.26 seconds the weight must be near a half, which tells a gradual fade from a
      // sudden drop and from no change at all.
      s.Step(13);
      EXPECT_NEAR(s.puppet.EffectiveWeight(), 0.5f, 0.05f) << "the pins fade over killDuration";
      EXPECT_FALSE(s.puppet.IsAlive());
    } else {
      s.puppet.pinWeight = 0.0f;
    }
    // Only the finite flag of this run is used: a falling body has no pose to keep, and its joints
    // are judged after it has come to rest.
    Worst w = RunWatching(s, 150, 0, [](int) {});
    EXPECT_EQ(s.puppet.EffectiveWeight(), 0.0f);
    EXPECT_TRUE(w.finite);
    EXPECT_LT(s.Where("Head").y, 0.35f) << "head near the ground";
    EXPECT_LT(s.puppet.MaxJointGap(), 0.005f) << "lying still, the joints are together";
  }
}

// Follows one blow from the loss of pin weight through the visible jolt to full recovery, then
// tries the other ways in and bad arguments.
TEST(Puppet, HitStaggersTheMuscleAndItsNeighboursForAMoment) {
  PuppetScene s;
  s.Balance().SetEnabled(false);
  s.Step(5);
  int upper = s.puppet.FindMuscle("LeftUpperArm");
  int lower = s.puppet.FindMuscle("LeftLowerArm");
  int chest = s.puppet.FindMuscle("Chest");
  int head = s.puppet.FindMuscle("Head");
  Vector3 before = s.Where("LeftUpperArm");
  s.puppet.Hit(upper, 0.8f, {0.0f, 0.0f, 6.0f}, s.Where("LeftUpperArm"));
  // The unpin of 0.8 leaves the struck muscle 1 - 0.8 = 0.2. Its direct neighbours lose half as
  // much, 0.4, and keep 0.6; the head is no direct neighbour and keeps all its weight.
  EXPECT_NEAR(s.puppet.MusclePinWeight(upper), 0.2f, 1e-4f);
  EXPECT_NEAR(s.puppet.MusclePinWeight(lower), 0.6f, 1e-4f) << "child at half";
  EXPECT_NEAR(s.puppet.MusclePinWeight(chest), 0.6f, 1e-4f) << "parent at half";
  EXPECT_EQ(s.puppet.MusclePinWeight(head), 1.0f);
  s.Step(5);
  EXPECT_GT(glm::distance(s.Where("LeftUpperArm"), before), 0.03f) << "the blow shows";
  s.Step(30);
  EXPECT_EQ(s.puppet.MusclePinWeight(upper), 1.0f) << "pinned again after hitRecoveryTime";
  // The hardest hit is the strength of the push, here 6, and is kept until someone asks for it,
  // even after the muscle has recovered. Taking it resets it to 0.
  EXPECT_NEAR(s.puppet.TakeHardestHit(), 6.0f, 1e-4f);
  EXPECT_EQ(s.puppet.TakeHardestHit(), 0.0f) << "taken once";
  s.Step(25);
  EXPECT_LT(s.puppet.PoseError(), 0.02f);

  // Through the muscle's broadcaster, and with indexes that name no muscle.
  auto* broadcaster = s.Muscle("Head").GetComponent<engine::MuscleCollisionBroadcaster>();
  ASSERT_NE(broadcaster, nullptr) << "the puppet gives every muscle one";
  EXPECT_EQ(broadcaster->muscleIndex, head);
  // The broadcaster passes the blow on under its own muscle index, so the puppet's weight for the
  // head drops just as in a direct Hit.
  broadcaster->Hit(0.5f, {0.0f, 0.0f, 1.0f}, s.Where("Head"));
  EXPECT_NEAR(s.puppet.MusclePinWeight(head), 0.5f, 1e-4f);
  s.puppet.Hit(-1, 1.0f, {1.0f, 0.0f, 0.0f}, {});
  // One NaN in a push would spread from this body through the joints to the rest of the ragdoll,
  // so the hit must be dropped before it reaches the physics.
  s.puppet.Hit(head, 1.0f, {std::nanf(""), 0.0f, 0.0f}, s.Where("Head"));
  s.Step();
  EXPECT_TRUE(s.Finite()) << "a non-finite push is refused";
  EXPECT_TRUE(engine::Log::Contains("a hit with a non-finite push is ignored"));
  // An index equal to the count is the first one past the end. Like -1 it must be ignored, and the
  // weight of a muscle that does not exist reads as 0.
  s.puppet.Hit(s.puppet.MuscleCount(), 1.0f, {1.0f, 0.0f, 0.0f}, {});
  EXPECT_EQ(s.puppet.MusclePinWeight(-1), 0.0f);
}

TEST(Puppet, MuscleWithoutBodyIsReportedOnceAndNothingMoves) {
  engine::Runtime rt;
  auto& o = rt.CreateObject("Broken");
  auto& p = o.AddComponent<engine::Puppet>();
  engine::Muscle bodiless;
  bodiless.bone = "Pelvis";
  p.muscles.push_back(bodiless);
  // Five frames give the puppet five chances to repeat its error, so a count of 1 shows that it is
  // reported once and not on each frame.
  rt.StepFrames(5, engine::Time::kFixedDeltaTime);
  int errors = 0;
  for (const auto& e : engine::Log::Captured())
    if (e.text.find("muscle 'Pelvis' has no body") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  // With no usable muscle there is nothing to measure, and both figures must be 0 instead of
  // failing on the empty body.
  EXPECT_EQ(p.MaxJointGap(), 0.0f);
  EXPECT_EQ(p.PoseError(), 0.0f);
}

TEST(Puppet, SwitchingOffOrDestroyingMidFallTakesEveryBodyAndJointOut) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    PuppetScene s;
    s.Balance().SetEnabled(false);
    s.Step(2);
    s.puppet.pinWeight = 0.0f;
    s.Step(15);
    // The positions are copied now, because the muscles' bodies can't be asked once the puppet is
    // destroyed.
    std::vector<Vector3> where;
    for (const auto& m : s.puppet.muscles) where.push_back(m.body->GetTransform().Position());
    ASSERT_GT(s.puppet.MaxJointGap(), 0.0f) << "the joints are simulated while falling";
    // Casts down from 3 above the point to 0.5 below it. Hits without a rigid body, such as the
    // ground, don't count, so true means that a simulated body is there.
    auto hitsPuppet = [&](const Vector3& at) {
      for (const auto& hit : engine::Physics::RaycastAll(engine::Ray{at + Vector3(0.0f, 3.0f, 0.0f), {0.0f, -1.0f, 0.0f}}, 3.5f))
        if (hit.rigidBody) return true;
      return false;
    };
    // Shows that the probe does find the puppet while it exists; without this, the checks for its
    // absence would pass even with a broken ray.
    ASSERT_TRUE(hitsPuppet(where.front()));
    if (destroy)
      s.rt.Destroy(s.root);
    else
      s.root.SetActive(false);
    s.Step();
    for (const Vector3& at : where) EXPECT_FALSE(hitsPuppet(at));
    // Only the deactivated puppet can still be asked for its joints; the destroyed one no longer
    // exists.
    if (!destroy) {
      EXPECT_EQ(s.puppet.MaxJointGap(), 0.0f) << "no joint is simulated";
    }
  }
}

TEST(Puppet, CopiesOfTheTemplateDriveTheirOwnMuscles) {
  PuppetScene s;
  auto& other = engine::Instantiate(s.root, Vector3(3.0f, 0.0f, 0.0f), engine::IdentityRotation());
  auto& otherPuppet = *other.GetComponent<engine::Puppet>();
  s.Step(50);
  for (int i = 0; i < otherPuppet.MuscleCount(); ++i) {
    // A copy's references must point into the copy. If a muscle or a broadcaster still named the
    // original, both puppets would drive the same bodies, or a blow to one would weaken the other.
    auto& object = otherPuppet.muscles[static_cast<size_t>(i)].body->GameObject();
    EXPECT_TRUE(object.IsChildOf(other));
    EXPECT_EQ(object.GetComponent<engine::MuscleCollisionBroadcaster>()->puppet.Get(), &otherPuppet);
  }
  EXPECT_NEAR(otherPuppet.TargetPosition(0).x, 3.0f, 1e-4f);
  EXPECT_LT(otherPuppet.PoseError(), 0.02f);
  EXPECT_LT(s.puppet.PoseError(), 0.02f);
}

// A touch reaches the muscle's broadcaster as the physics delivers it; one between two limbs
// of the same ragdoll (a fist brushing the chest in a swing) is no blow, however fast.
TEST(Puppet, ATouchIsABlowUnlessItComesFromAnotherLimbOfTheSameRagdoll) {
  PuppetScene s;
  s.Balance().SetEnabled(false);
  auto& other = engine::Instantiate(s.root, Vector3(3.0f, 0.0f, 0.0f), engine::IdentityRotation());
  auto& otherPuppet = *other.GetComponent<engine::Puppet>();
  auto& crate = s.rt.CreateObject("Crate");
  crate.GetTransform().SetPosition({0.0f, 1.0f, -3.0f});
  crate.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 0.3f, 0.3f}});
  // Without gravity the crate hovers where it is put, 3 units from the puppet, so it never touches
  // the puppet by itself.
  crate.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 20.0f, .useGravity = false});
  s.Step(5);

  struct Case {
    const char* what;
    engine::SceneObject* from;
    bool blow;
  };
  const int arm = s.puppet.FindMuscle("LeftLowerArm");
  for (const Case& c : {Case{"its own chest", &s.Muscle("Chest"), false},
                        Case{"its own head", &s.Muscle("Head"), false},
                        Case{"the other ragdoll's chest", &otherPuppet.muscles.at(static_cast<size_t>(otherPuppet.FindMuscle("Chest"))).body->GameObject(), true},
                        Case{"a crate", &crate, true}}) {
    SCOPED_TRACE(c.what);
    s.Step(50);  // pinned again after any earlier blow
    ASSERT_EQ(s.puppet.MusclePinWeight(arm), 1.0f);
    s.puppet.TakeHardestHit();
    // The touch is built by hand and handed straight to the broadcaster, so all four cases have
    // the same contact and the same high speed of 40 and differ only in what they come from.
    const engine::Collision touch(engine::Ref<engine::Collider>(c.from->GetComponent<engine::Collider>()),
                                  engine::Ref<engine::SceneObject>(c.from),
                                  engine::Ref<engine::RigidBody>(c.from->GetComponent<engine::RigidBody>()),
                                  {engine::ContactPoint{s.Where("LeftLowerArm"), {1.0f, 0.0f, 0.0f}, -0.01f}},
                                  {40.0f, 0.0f, 0.0f});
    s.Muscle("LeftLowerArm").GetComponent<engine::MuscleCollisionBroadcaster>()->OnCollisionBegin(touch);
    // A blow must show in both places, as a lost pin weight and as a recorded hit, and a touch by
    // the puppet's own limb in neither.
    EXPECT_EQ(s.puppet.MusclePinWeight(arm) < 1.0f, c.blow);
    EXPECT_EQ(s.puppet.TakeHardestHit() > 0.0f, c.blow);
  }
}
