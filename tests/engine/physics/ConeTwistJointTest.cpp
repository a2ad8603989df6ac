/*
 * Exercises the cone twist joint: links stay together, the drive holds or turns a body with
 * limited torque, swing stops at its limit, and the joint copes when bodies are rebuilt, replaced
 * or destroyed. Most tests start from one horizontal arm pinned to the world at its shoulder. They
 * step the simulation and then judge the arm by two points in its local space: the shoulder, which
 * must stay at the origin, and the tip, which shows how far the arm has turned.
 */
#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "PhysicsTestScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using engine::CapsuleCollider;
using engine::CapsuleColliderDef;
using engine::ConeTwistJoint;
using engine::ConeTwistJointDef;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::Runtime;
using engine::SceneObject;
using engine::Vector3;
using namespace physicstest;

namespace {

// An arm 1 long along +x from a shoulder at the origin, fixed to the world there.
struct Arm {
  Runtime rt;
  // Size goes to the collider and not to the object's scale, so local coordinates stay in metres
  // and the ends are at x = ±0.5.
  SceneObject& arm = BoxObject(rt, "Arm", {0.5f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.2f});
  RigidBody& body = arm.AddComponent<RigidBody>();
  // Created after the body because the joint needs one on its own object. With no connectedBody
  // the other end is the world.
  ConeTwistJoint& joint = arm.AddComponent<ConeTwistJoint>(ConeTwistJointDef{
      .anchor = {-0.5f, 0.0f, 0.0f}, .swingLimit = 90.0f, .swingLimit2 = 90.0f, .twistLimit = 30.0f});

  Vector3 Tip() const { return arm.GetTransform().TransformPoint({0.5f, 0.0f, 0.0f}); }
  Vector3 Shoulder() const { return arm.GetTransform().TransformPoint({-0.5f, 0.0f, 0.0f}); }
};

}  // namespace

TEST(ConeTwistJoint, HangingChainKeepsItsLinksTogether) {
  Runtime rt;
  std::vector<SceneObject*> links;
  RigidBody* above = nullptr;
  for (int i = 0; i < 3; ++i) {
    SceneObject& link = rt.CreateObject("Link" + std::to_string(i));
    // Centres at 4.5, 3.5 and 2.5 with links 1 high make each top meet the bottom of the link
    // above, so the joints start without any stretch.
    link.GetTransform().SetPosition({0.0f, 4.5f - float(i), 0.0f});
    link.AddComponent<CapsuleCollider>(CapsuleColliderDef{.radius = 0.1f, .height = 1.0f});
    auto& body = link.AddComponent<RigidBody>();
    // On the first pass above is null, which ties the top link to the world at y = 5; later links
    // take the body made just before.
    link.AddComponent<ConeTwistJoint>(ConeTwistJointDef{.connectedBody = above, .anchor = {0.0f, 0.5f, 0.0f}});
    above = &body;
    links.push_back(&link);
  }
  // After the loop above is the lowest link's body, so the push starts at the free end.
  above->SetVelocity({3.0f, 0.0f, 1.0f});
  StepFixed(rt, 150);
  auto top = [](SceneObject* l) { return l->GetTransform().TransformPoint({0.0f, 0.5f, 0.0f}); };
  auto bottom = [](SceneObject* l) { return l->GetTransform().TransformPoint({0.0f, -0.5f, 0.0f}); };
  EXPECT_LT(glm::distance(top(links[0]), Vector3(0.0f, 5.0f, 0.0f)), 0.02f) << "the first link hangs from the world";
  for (size_t i = 1; i < links.size(); ++i)
    EXPECT_LT(glm::distance(top(links[i]), bottom(links[i - 1])), 0.02f) << "joint " << i;
  EXPECT_GT(glm::distance(bottom(links[2]), Vector3(0.0f, 2.0f, 0.0f)), 0.05f) << "the push set the chain swinging";
}

TEST(ConeTwistJoint, DriveHoldsTheArmUpUntilItsStrengthDropsToZero) {
  Arm a;
  a.joint.SetUseMotor(true);
  a.joint.SetMotorStrength(200.0f);
  StepFixed(a.rt, 100);
  EXPECT_NEAR(a.Tip().y, 0.0f, 0.05f) << "held at the rest pose against gravity";
  a.joint.SetMotorStrength(0.0f);
  float lowest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    // Stepped one at a time to keep the lowest point, since a limp arm swings up again and its
    // final height could hide the drop.
    StepFixed(a.rt, 1);
    lowest = std::min(lowest, a.Tip().y);
  }
  EXPECT_LT(lowest, -0.9f) << "limp: the arm swings down";
  EXPECT_LT(glm::length(a.Shoulder()), 0.02f);
}

TEST(ConeTwistJoint, StrengthIsTheLargestTorqueTheDriveUses) {
  // Holding the 1 kg arm level takes m g r = 9.81 × 0.5 ≈ 4.9 N·m at the shoulder.
  struct Case {
    float strength;
    bool holds;
  };
  for (const Case c : {Case{3.0f, false}, Case{10.0f, true}}) {
    Arm a;
    a.joint.SetUseMotor(true);
    a.joint.SetMotorStrength(c.strength);
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
      StepFixed(a.rt, 1);
      lowest = std::min(lowest, a.Tip().y);
    }
    // An arm that holds must stay within 0.05 of level in every step; a weak drive must let it
    // sink further at least once.
    EXPECT_EQ(lowest > -0.05f, c.holds) << c.strength << " N·m, lowest " << lowest;
  }
}

TEST(ConeTwistJoint, DriveTurnsTheBodyToItsTarget) {
  Arm a;
  // Without gravity the drive has only to turn the arm, so the final angle is not pulled off its
  // target.
  a.body.SetUseGravity(false);
  a.joint.SetUseMotor(true);
  a.joint.SetMotorStrength(200.0f);
  // A swing of 40° about the joint's y axis (the object's y at rest) carries the tip toward -z.
  engine::Quaternion target = engine::AngleAxis(40.0f, engine::vec3::up);
  a.joint.SetTargetRotation(target);
  StepFixed(a.rt, 100);
  EXPECT_LT(engine::Angle(a.arm.GetTransform().Rotation(), target), 2.0f);
  // At a full 40° the tip is at z = -sin 40° ≈ -0.64, so the sign and the size of the turn are
  // both checked.
  EXPECT_LT(a.Tip().z, -0.6f);
  EXPECT_LT(glm::length(a.Shoulder()), 0.02f);
}

TEST(ConeTwistJoint, KeepsItsRestPoseWhenABodyIsRebuilt) {
  Arm a;
  a.body.SetUseGravity(false);
  a.joint.SetUseMotor(true);
  a.joint.SetMotorStrength(200.0f);
  StepFixed(a.rt, 10);
  // A fist at the tip moves the centre of mass out; the joint must stay where it was made.
  SceneObject& fist = a.rt.CreateObject("Fist", &a.arm);
  fist.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
  // A collider on a child joins the arm's body, so the body changes while the joint is already
  // attached to it.
  fist.AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.2f});
  StepFixed(a.rt, 50);
  EXPECT_LT(glm::length(a.Shoulder()), 0.02f);
  EXPECT_NEAR(a.Tip().y, 0.0f, 0.02f);
  EXPECT_NEAR(a.Tip().x, 1.0f, 0.02f);
}

TEST(ConeTwistJoint, DestroyingTheConnectedBodyFreesTheOther) {
  Arm a;
  SceneObject& hand = BoxObject(a.rt, "Hand", {1.25f, 0.0f, 0.0f}, {0.5f, 0.2f, 0.2f});
  hand.AddComponent<RigidBody>();
  // The hand's left edge and the arm's tip meet at x = 1, where this anchor puts the joint.
  hand.AddComponent<ConeTwistJoint>(ConeTwistJointDef{.connectedBody = &a.body, .anchor = {-0.25f, 0.0f, 0.0f}});
  StepFixed(a.rt, 10);
  engine::Destroy(a.arm);
  // 0.6 s of free fall is about 1.8 m, comfortably past the 1 m asked for.
  StepFixed(a.rt, 30);
  EXPECT_LT(hand.GetTransform().Position().y, -1.0f) << "nothing holds the hand any more";
}

TEST(ConeTwistJoint, SwingStopsAtTheLimit) {
  Arm a;
  // Only the second limit is narrow; the first stays at 90° so that it cannot be what stops the
  // fall.
  a.joint.SetLimits(90.0f, 20.0f, 30.0f);
  StepFixed(a.rt, 150);
  // Falling turns the arm about z; the limit there is 20°.
  float drop = std::asin(-a.Tip().y / 1.0f) * engine::kRadToDeg;
  // The arm is 1 long, so the tip's drop is the sine of the angle: about 0.34 at 20°. The 3° allow
  // for some give in the limit.
  EXPECT_NEAR(drop, 20.0f, 3.0f);
}

TEST(ConeTwistJoint, JointWithoutABodyOfItsOwnIsReported) {
  Runtime rt;
  SceneObject& loose = rt.CreateObject("Loose");
  loose.AddComponent<ConeTwistJoint>();
  StepFixed(rt, 3);
  EXPECT_TRUE(engine::Log::Contains("ConeTwistJoint on 'Loose' needs a RigidBody on its own object"));
  // Counted after the message is out, so a repeat in the next three steps would raise the number.
  size_t lines = engine::Log::Captured().size();
  StepFixed(rt, 3);
  EXPECT_EQ(engine::Log::Captured().size(), lines) << "once";
}

TEST(ConeTwistJoint, TakesTheNewBodyOfItsObjectWhenTheOldOneIsReplaced) {
  Arm a;
  StepFixed(a.rt, 5);
  Vector3 hanging = a.Tip();
  // The old body goes at once, so the object has none when its replacement is added on the next
  // line.
  a.rt.DestroyNow(a.body);
  auto& heavier = a.arm.AddComponent<RigidBody>(RigidBodyDef{.mass = 3.0f});
  StepFixed(a.rt, 60);
  EXPECT_LT(glm::length(a.Shoulder()), 0.02f) << "the new body hangs from the joint";
  EXPECT_LT(a.Tip().y, hanging.y - 0.2f) << "and swings down on it";
  // Free fall over these 60 steps, 1.2 s, would reach nearly 12 m/s, so -5 tells a held body from
  // a loose one.
  EXPECT_GT(heavier.Velocity().y, -5.0f) << "not in free fall";
}
