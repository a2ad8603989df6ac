/*
 * Each test builds its own small scene in a fresh Runtime, acts on a RigidBody through the
 * component or its Transform, advances a set number of fixed steps and compares the outcome with
 * hand-worked numbers. One fixed step is 0.02 seconds, so 10 steps are 0.2 seconds, and many of
 * the expected values follow from that. The tests cover the two-way link between simulation and
 * scene: poses written back to Transforms, and script moves, parenting, activation and destruction
 * carried into the physics world. Where a check could pass for the wrong reason, a second run or a
 * further assertion shows that the effect is really there. No state is shared between tests.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using engine::ForceMode;
using engine::Physics;
using engine::Ray;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::Runtime;
using engine::SceneObject;
using engine::Vector3;
using namespace physicstest;

// Drops the box for 200 steps, 4 seconds, which leaves time to land and settle. A unit cube at
// rest has its centre half its height above the ground, hence y = 0.5. Height, speed and tilt are
// checked together, because a box still bouncing or lying at an angle could pass one of them
// alone.
TEST(RigidBody, FallingBoxComesToRestOnTheGround) {
  Runtime rt;
  Ground(rt);
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 3.0f, 0.0f});
  auto& body = box.AddComponent<RigidBody>();
  StepFixed(rt, 200);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(body.Velocity()), 0.05f);
  EXPECT_LT(engine::Angle(box.GetTransform().Rotation(), engine::IdentityRotation()), 1.0f);
}

// Checks how each mode turns a push into a change of velocity over one step, with gravity off so
// that the push is the only cause.
TEST(RigidBody, AddForceActsOverTheNextFixedStep) {
  struct Case {
    ForceMode mode;
    float mass;
    Vector3 push;
    Vector3 expectedChange;
  };
  // Force and Impulse are divided by the mass, Acceleration and VelocityChange are not; Force and
  // Acceleration are also multiplied by the step of 0.02. A Force of 10 on mass 2 gives 10 * 0.02
  // / 2 = 0.1, while an Impulse of 2 on mass 4 gives 2 / 4 = 0.5 at once.
  const Case cases[] = {
      {ForceMode::Force, 2.0f, {10.0f, 0.0f, 0.0f}, {10.0f * 0.02f / 2.0f, 0.0f, 0.0f}},
      {ForceMode::Force, 0.5f, {0.0f, 3.0f, -1.0f}, {0.0f, 3.0f * 0.02f / 0.5f, -1.0f * 0.02f / 0.5f}},
      {ForceMode::Acceleration, 4.0f, {5.0f, 0.0f, 0.0f}, {5.0f * 0.02f, 0.0f, 0.0f}},
      {ForceMode::Impulse, 4.0f, {2.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},
      {ForceMode::VelocityChange, 4.0f, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Runtime rt;
    SceneObject& box = BoxObject(rt, "Box", engine::vec3::zero);
    auto& body = box.AddComponent<RigidBody>(RigidBodyDef{.mass = c.mass, .useGravity = false});
    // The body already moves when it is pushed, so a push that replaced the velocity instead of
    // adding to it would fail the comparison below.
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    body.AddForce(c.push, c.mode);
    StepFixed(rt, 1);
    Vector3 change = body.Velocity() - Vector3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(change.x, c.expectedChange.x, 1e-5f) << engine::EnumToText(c.mode);
    EXPECT_NEAR(change.y, c.expectedChange.y, 1e-5f) << engine::EnumToText(c.mode);
    EXPECT_NEAR(change.z, c.expectedChange.z, 1e-5f) << engine::EnumToText(c.mode);
    // A force lasts one step only.
    StepFixed(rt, 1);
    // The velocity after a second step must equal the one after the first; a force that stayed in
    // the accumulator would add the same change again.
    EXPECT_NEAR(glm::length(body.Velocity() - Vector3(1.0f, 0.0f, 0.0f) - change), 0.0f, 1e-5f);
  }
}

// A unit cube of mass 2 turns with an inertia of 2/6 about each axis. Each push is given both
// to a body just made (not yet stepped) and to one that has been simulated for a step.
TEST(RigidBody, ForceAtAPointAndTorqueInEveryMode) {
  // The expected changes are worked out by hand from the inertia: dividing by 2/6 is the factor 3
  // in the table. "push Force" gives -2 * 0.02 * 3 = -0.12 about z. For a push in Acceleration or
  // VelocityChange the mass of 2 is multiplied in first, which doubles the torque to -4. A torque
  // in those two modes skips the inertia altogether, so 3 stays 3 for VelocityChange.
  struct Case {
    const char* name;
    ForceMode mode;
    bool torque;          // AddTorque((0, 3, 0)); otherwise AddForceAtPosition((4, 0, 0), top of the cube)
    float linearChange;   // along x
    float angularChange;  // about z for the push, about y for the torque
  };
  // The push at the middle of the top face has the arm (0, 0.5, 0): the torque (0, 0, -2) for a push of 4.
  const Case cases[] = {
      {"push Force", ForceMode::Force, false, 4.0f * 0.02f / 2.0f, -2.0f * 0.02f * 3.0f},
      {"push Acceleration", ForceMode::Acceleration, false, 4.0f * 0.02f, -2.0f * 2.0f * 0.02f * 3.0f},
      {"push Impulse", ForceMode::Impulse, false, 4.0f / 2.0f, -2.0f * 3.0f},
      {"push VelocityChange", ForceMode::VelocityChange, false, 4.0f, -2.0f * 2.0f * 3.0f},
      {"torque Force", ForceMode::Force, true, 0.0f, 3.0f * 0.02f * 3.0f},
      {"torque Acceleration", ForceMode::Acceleration, true, 0.0f, 3.0f * 0.02f},
      {"torque Impulse", ForceMode::Impulse, true, 0.0f, 3.0f * 3.0f},
      {"torque VelocityChange", ForceMode::VelocityChange, true, 0.0f, 3.0f},
  };
  for (const Case& c : cases) {
    // Both runs must give the same numbers: a force put on a body that has not been stepped yet
    // must not be lost or counted differently from one put on a body already simulated.
    for (bool settled : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (settled ? ", after a step" : ", just made"));
      Runtime rt;
      SceneObject& box = BoxObject(rt, "Box", {3.0f, 2.0f, -1.0f});
      // Angular drag is set to zero because it would slow the spin during the steps and blur the
      // comparison with the undamped values.
      auto& body = box.AddComponent<RigidBody>(RigidBodyDef{.mass = 2.0f, .useGravity = false, .angularDrag = 0.0f});
      if (settled) StepFixed(rt, 1);
      // The point is in world space: the box's centre (3, 2, -1) plus half its height. With the
      // box away from the origin, a point or an arm measured from the wrong origin would give a
      // different torque.
      const Vector3 top(3.0f, 2.5f, -1.0f);
      if (c.torque) {
        body.AddTorque({0.0f, 3.0f, 0.0f}, c.mode);
      } else {
        body.AddForceAtPosition({4.0f, 0.0f, 0.0f}, top, c.mode);
      }
      StepFixed(rt, 1);
      const Vector3 expectedLinear(c.linearChange, 0.0f, 0.0f);
      const Vector3 expectedAngular =
          c.torque ? Vector3(0.0f, c.angularChange, 0.0f) : Vector3(0.0f, 0.0f, c.angularChange);
      EXPECT_NEAR(glm::length(body.Velocity() - expectedLinear), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(body.AngularVelocity() - expectedAngular), 0.0f, 1e-4f);
      // Nothing is left over for the next step.
      StepFixed(rt, 1);
      EXPECT_NEAR(glm::length(body.Velocity() - expectedLinear), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(body.AngularVelocity() - expectedAngular), 0.0f, 1e-4f);
    }
  }
}

// The pusher's Transform is the input here and its velocity is derived from the moves. There is no
// ground in the scene, so the last part can see the pusher fall.
TEST(RigidBody, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  Runtime rt;
  SceneObject& pusher = BoxObject(rt, "Pusher", {-2.0f, 0.0f, 0.0f});
  auto& kinematic = pusher.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 0.0f, 0.0f});
  box.AddComponent<RigidBody>(RigidBodyDef{.useGravity = false});
  StepFixed(rt, 1);
  // Sixty moves of 0.05 take the pusher from -2 to 1. Both cubes are 1 wide, so they meet when the
  // pusher reaches x = -1, and the remaining 2 units push the box ahead of it.
  for (int i = 0; i < 60; ++i) {
    pusher.GetTransform().Translate({0.05f, 0.0f, 0.0f}, true);
    StepFixed(rt, 1);
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f) << "the simulation does not move a kinematic body";
  // The speed comes from the distance moved in a step: 0.05 / 0.02 = 2.5 units per second.
  EXPECT_NEAR(kinematic.Velocity().x, 0.05f / 0.02f, 0.01f);
  // Touching cubes have their centres 1 apart; 0.9 leaves room for a little overlap in the
  // contact.
  EXPECT_GT(box.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f) << "pushed ahead of the pusher";
  kinematic.AddForce({1000.0f, 0.0f, 0.0f});
  StepFixed(rt, 1);
  EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f) << "forces do not move a kinematic body";
  // From here gravity acts on the pusher. Ten steps of free fall cover about 0.2 units, well past
  // the limit of 0.1.
  kinematic.SetKinematic(false);
  StepFixed(rt, 10);
  EXPECT_LT(pusher.GetTransform().Position().y, -0.1f) << "switched to dynamic, it falls";
}

// A position set by code must reach the body without resetting its motion.
TEST(RigidBody, ScriptMovePlacesADynamicBodyThatKeepsFalling) {
  Runtime rt;
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 0.0f, 0.0f});
  auto& body = box.AddComponent<RigidBody>();
  StepFixed(rt, 10);
  box.GetTransform().SetPosition({5.0f, 20.0f, 0.0f});
  StepFixed(rt, 1);
  EXPECT_NEAR(box.GetTransform().Position().x, 5.0f, 1e-4f);
  EXPECT_LT(box.GetTransform().Position().y, 20.0f);
  // Ten steps of gravity give a speed of 9.81 * 0.2 = 1.96 and the eleventh adds to it. Had the
  // move cleared the velocity, a single step would leave only about 0.2, so this limit tells the
  // two apart.
  EXPECT_LT(body.Velocity().y, -9.81f * 0.2f) << "the velocity it had is kept";
}

// Only the parent has a RigidBody; the child's collider becomes a second shape of that body. The
// pair lands flat because both boxes start at the same height and rest on the ground at both ends.
TEST(RigidBody, ChildColliderJoinsAndMovesWithItsParentBody) {
  Runtime rt;
  Ground(rt);
  SceneObject& parent = BoxObject(rt, "Parent", {0.0f, 3.0f, 0.0f});
  auto& body = parent.AddComponent<RigidBody>();
  SceneObject& part = BoxObject(rt, "Part", {2.0f, 3.0f, 0.0f}, engine::vec3::one, &parent);
  auto* own = parent.GetComponent<engine::BoxCollider>();
  auto* child = part.GetComponent<engine::BoxCollider>();
  // Checked before the first step: the collider finds the body above it as soon as it is created
  // there.
  EXPECT_EQ(child->AttachedRigidBody(), &body);
  StepFixed(rt, 150);
  EXPECT_NEAR(part.GetTransform().Position().y, 0.5f, 0.02f) << "the part fell with the body onto the ground";
  EXPECT_NEAR(part.GetTransform().Position().x, 2.0f, 0.02f);
  EXPECT_NEAR(body.WorldCenterOfMass().x, 1.0f, 0.02f) << "two equal boxes put the centre of mass between them";
  // A ray down at x = 2 must report the child's collider and one at x = 0 the parent's own, yet
  // both name the same body. The tops lie at 0.5 + 0.5 = 1.
  for (auto [x, expected] : {std::pair{2.0f, child}, std::pair{0.0f, own}}) {
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({x, 10.0f, 0.0f}, engine::vec3::down), hit));
    EXPECT_EQ(hit.collider.Get(), expected) << "each part answers for itself";
    EXPECT_EQ(hit.rigidBody.Get(), &body);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
  }
}

// Parenting at run time has to move a standing collider into the body's compound shape.
TEST(RigidBody, ColliderMovedUnderABodyJoinsIt) {
  Runtime rt;
  SceneObject& body = BoxObject(rt, "Body", {0.0f, 0.0f, 0.0f});
  body.AddComponent<RigidBody>(RigidBodyDef{.useGravity = false}).SetVelocity({0.0f, -1.0f, 0.0f});
  SceneObject& loose = BoxObject(rt, "Loose", {3.0f, 0.0f, 0.0f});
  StepFixed(rt, 5);
  EXPECT_EQ(loose.GetComponent<engine::BoxCollider>()->AttachedRigidBody(), nullptr);
  // By now the body has sunk 0.1 while the loose box stayed at y = 0. Parenting keeps the box's
  // world position, so ten more steps at 1 unit per second bring it to -0.2; keeping its local
  // position instead would have ended at -0.3.
  loose.SetParent(&body);
  StepFixed(rt, 10);
  EXPECT_NEAR(loose.GetTransform().Position().y, -0.2f, 1e-3f) << "it sinks with the body, 1 unit per second";
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({3.0f, 10.0f, 0.0f}, engine::vec3::down), hit));
  EXPECT_EQ(hit.rigidBody.Get(), body.GetComponent<RigidBody>());
}

TEST(RigidBody, DeactivationTakesTheBodyOutOfTheWorldAndReactivationPutsItBack) {
  Runtime rt;
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 0.0f, 0.0f});
  box.AddComponent<RigidBody>();
  Ray down({0.0f, 10.0f, 0.0f}, engine::vec3::down);
  // The ray must hit before any step has run, so the body is in the world from the moment it is
  // added. Switching the object off and on below takes effect just as immediately.
  ASSERT_TRUE(Physics::Raycast(down));
  box.SetActive(false);
  EXPECT_FALSE(Physics::Raycast(down));
  StepFixed(rt, 10);
  // Exact equality is intended: a body that is out of the world must not be written back at all,
  // not even with a rounding difference.
  EXPECT_EQ(box.GetTransform().Position().y, 0.0f) << "an inactive body is not simulated";
  box.SetActive(true);
  EXPECT_TRUE(Physics::Raycast(down));
  StepFixed(rt, 10);
  EXPECT_LT(box.GetTransform().Position().y, 0.0f);
  // The ray is tried again only after a Step, which gives the destruction its turn. The box has
  // fallen straight down, so the same ray would still hit it if it were left.
  engine::Destroy(box);
  rt.Step();
  EXPECT_FALSE(Physics::Raycast(down));
}

// With its body gone, the collider must stay where it is and still be found by queries, now
// belonging to no body.
TEST(RigidBody, RemovingTheBodyLeavesItsCollidersStatic) {
  Runtime rt;
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 0.0f, 0.0f});
  auto& body = box.AddComponent<RigidBody>();
  StepFixed(rt, 5);
  engine::Destroy(body);
  StepFixed(rt, 10);
  // The height is read only after the removal has had time to take effect; the box fell during the
  // first five steps, so its starting height is no use as a reference.
  float y = box.GetTransform().Position().y;
  StepFixed(rt, 10);
  EXPECT_EQ(box.GetTransform().Position().y, y);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 10.0f, 0.0f}, engine::vec3::down), hit));
  EXPECT_EQ(hit.rigidBody.Get(), nullptr);
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

// Builds a tumbling pile twice, each in its own Runtime, and compares the final positions exactly.
// Any dependence on addresses, on state left from the first run or on unordered iteration that
// reaches the solver can show up here.
TEST(RigidBody, SameSceneGivesTheSameRunBitForBit) {
  auto run = [] {
    Runtime rt;
    Ground(rt);
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 6; ++i) {
      // The offsets and tilts make the boxes hit one another unevenly, so small differences would
      // grow. Box 3, for example, starts at (0.3, 3.9, 0).
      SceneObject& box = BoxObject(rt, "Box", {0.3f * float(i % 2), 0.6f + 1.1f * float(i), 0.2f * float(i % 3)});
      box.GetTransform().SetEulerAngles({10.0f * float(i), 25.0f * float(i), 0.0f});
      box.AddComponent<RigidBody>();
      boxes.push_back(&box);
    }
    StepFixed(rt, 150);
    std::vector<Vector3> poses;
    for (SceneObject* b : boxes) poses.push_back(b->GetTransform().Position());
    return poses;
  };
  EXPECT_EQ(run(), run());
}

// At 150 units per second the ball covers 3 units a step, from x = 0 to 3 and then 6, so no step
// ends in contact with the 0.05 thick wall at x = 5. Only a sweep between the positions can find
// it.
TEST(RigidBody, ContinuousCollisionKeepsAFastBodyFromPassingAThinWall) {
  for (bool continuous : {false, true}) {
    Runtime rt;
    BoxObject(rt, "Wall", {5.0f, 0.0f, 0.0f}, {0.05f, 4.0f, 4.0f});
    SceneObject& bullet = rt.CreateObject("Bullet");
    bullet.AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.1f});
    auto& body = bullet.AddComponent<RigidBody>(RigidBodyDef{.useGravity = false, .continuousCollision = continuous});
    body.SetVelocity({150.0f, 0.0f, 0.0f});
    StepFixed(rt, 5);
    if (continuous)
      EXPECT_LT(bullet.GetTransform().Position().x, 5.0f);
    else
      EXPECT_GT(bullet.GetTransform().Position().x, 5.0f) << "without it the wall is missed (the case is a real one)";
  }
}

// The ball below the rig must follow the same world path as the one at the root. Writing the world
// pose straight into the local one, or undoing the parent's turn and scale wrongly, would separate
// them.
TEST(RigidBody, BodyBelowAMovedTurnedOrScaledParentIsWrittenBackInWorldSpace) {
  struct Case {
    const char* what;
    Vector3 scale;
  };
  for (const Case c : {Case{"unscaled parent", engine::vec3::one}, Case{"scaled parent", {2.0f, 0.5f, 1.0f}}}) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    SceneObject& rig = rt.CreateObject("Rig");
    rig.GetTransform().SetPosition({1.0f, 0.5f, -2.0f});
    rig.GetTransform().SetEulerAngles({0.0f, 60.0f, 10.0f});
    rig.GetTransform().SetLocalScale(c.scale);
    // Two spinning balls thrown alike, one at the root and one below the rig, far apart.
    const Vector3 apart{8.0f, 0.0f, 0.0f};
    SceneObject& alone = rt.CreateObject("Alone");
    SceneObject& below = rt.CreateObject("Below", &rig);
    for (SceneObject* o : {&alone, &below}) {
      // Positions and rotations are set in world space after parenting, so both balls start alike
      // except for the offset, which is subtracted again in the comparison.
      o->GetTransform().SetPosition(Vector3(4.0f, 3.0f, 1.0f) + (o == &below ? apart : engine::vec3::zero));
      o->GetTransform().SetRotation(engine::EulerToRotation({20.0f, 30.0f, 0.0f}));
      o->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
      auto& body = o->AddComponent<RigidBody>();
      body.SetAngularVelocity({1.0f, 2.0f, 0.5f});
      body.SetVelocity({0.5f, 2.0f, 0.0f});
    }
    StepFixed(rt, 40);
    EXPECT_LT(glm::distance(below.GetTransform().Position() - apart, alone.GetTransform().Position()), 1e-3f);
    EXPECT_LT(engine::Angle(below.GetTransform().Rotation(), alone.GetTransform().Rotation()), 0.1f);
    // Guards against both balls simply standing still. Thrown up at 2 from y = 3, they are at
    // about 1.4 after 0.8 seconds.
    EXPECT_LT(alone.GetTransform().Position().y, 2.0f) << "they fell";
  }
}

// Bodies nested in bodies, siblings among them, are written back parents first and each
// below its parent's new pose: they end where the same bodies thrown at the root end.
TEST(RigidBody, NestedAndSiblingBodiesAreWrittenBackBelowTheirParentsNewPose) {
  Runtime rt;
  SceneObject& rig = rt.CreateObject("Rig");
  rig.GetTransform().SetPosition({0.5f, 1.0f, 0.0f});
  rig.GetTransform().SetEulerAngles({0.0f, 40.0f, 0.0f});
  // Under the rig: a parent body with two child bodies, the first with a child body of its own.
  const char* names[] = {"Parent", "First", "Second", "Grandchild"};
  // Indexes into names; a parent must come before its children because the loop below looks up
  // objects already made. The -1 is never used as an index, since entry 0 hangs below the rig.
  const int parentOf[] = {-1, 0, 0, 1};
  const Vector3 apart{0.0f, 0.0f, 10.0f};
  SceneObject* nested[4] = {};
  SceneObject* alone[4] = {};
  for (int i = 0; i < 4; ++i) {
    nested[i] = &rt.CreateObject(names[i], i == 0 ? &rig : nested[parentOf[i]]);
    alone[i] = &rt.CreateObject(names[i]);
    for (SceneObject* o : {nested[i], alone[i]}) {
      // Far enough apart that the four never touch.
      const Vector3 offset = o == nested[i] ? apart : engine::vec3::zero;
      o->GetTransform().SetPosition(Vector3(3.0f * float(i), 5.0f, 0.0f) + offset);
      o->GetTransform().SetRotation(engine::EulerToRotation({10.0f * float(i), 25.0f, 0.0f}));
      o->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
      auto& body = o->AddComponent<RigidBody>();
      // Each body gets its own spin and throw, so the parent's pose changes differently from its
      // child's. A child written back against the parent's old pose would end up visibly
      // displaced.
      body.SetAngularVelocity({1.0f + float(i), -0.5f, 2.0f});
      body.SetVelocity({0.3f * float(i), 3.0f - float(i), 0.5f});
    }
  }
  StepFixed(rt, 30);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_LT(glm::distance(nested[i]->GetTransform().Position() - apart, alone[i]->GetTransform().Position()), 1e-3f);
    EXPECT_LT(engine::Angle(nested[i]->GetTransform().Rotation(), alone[i]->GetTransform().Rotation()), 0.1f);
  }
  // The last body is thrown with no upward speed and drops from 5 to about 3.2 in 0.6 seconds.
  EXPECT_LT(alone[3]->GetTransform().Position().y, 4.0f) << "they fell";
}

// A body that has fallen asleep on the ground is moved by code, directly or by moving the
// plain object it hangs below: it wakes where it was put and falls from there. One below a
// body the simulation moves is not moved by code, and stays where it sleeps.
TEST(RigidBody, ASleepingBodyGoesWhereTheCodePutsItAndOnlyThere) {
  // The moves are plain function pointers, so the lambdas can't capture and get the box and its
  // holder as arguments.
  struct Case {
    const char* what;
    bool belowABody;
    void (*move)(SceneObject& box, SceneObject& holder);
    Vector3 expected;  // where the box is a step after the move
  };
  // In the second case the box sits 0.5 above its holder, so a holder moved to y = 2.5 carries it
  // to y = 3. In the third the holder moves 20 * 0.02 = 0.4 along z in one step; a box dragged
  // along would miss the tolerance of 0.05.
  const Case cases[] = {
      {"moved itself", false, [](SceneObject& box, SceneObject&) { box.GetTransform().SetPosition({5.0f, 3.0f, 0.0f}); },
       {5.0f, 3.0f, 0.0f}},
      {"its holder moved", false,
       [](SceneObject&, SceneObject& holder) { holder.GetTransform().SetPosition({5.0f, 2.5f, 0.0f}); },
       {5.0f, 3.0f, 0.0f}},
      {"the body it hangs below flung away", true,
       [](SceneObject&, SceneObject& holder) { holder.GetComponent<RigidBody>()->SetVelocity({0.0f, 0.0f, 20.0f}); },
       {0.0f, 0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    Ground(rt);
    SceneObject& holder = rt.CreateObject("Holder");
    // Only the third case gives the holder a body, one without gravity so that it hovers clear of
    // the box until it is flung. In the others it is a plain object that just code can move.
    if (c.belowABody) {
      holder.GetTransform().SetPosition({-5.0f, 3.0f, 0.0f});
      holder.AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
      holder.AddComponent<RigidBody>(RigidBodyDef{.useGravity = false});
    }
    SceneObject& box = BoxObject(rt, "Box", {0.0f, 0.5f, 0.0f}, engine::vec3::one, &holder);
    auto& body = box.AddComponent<RigidBody>();
    // Stops as soon as the body sleeps; the limit of 500 steps keeps a body that never does from
    // hanging the test, and the assertion then reports it.
    for (int i = 0; i < 500 && !body.IsSleeping(); ++i) StepFixed(rt, 1);
    ASSERT_TRUE(body.IsSleeping());
    c.move(box, holder);
    // One step of falling costs only about 0.004 units, so the box must still be practically where
    // it was put.
    StepFixed(rt, 1);
    EXPECT_LT(glm::distance(box.GetTransform().Position(), c.expected), 0.05f);
    StepFixed(rt, 100);
    EXPECT_LT(glm::distance(box.GetTransform().Position(), Vector3(c.expected.x, 0.5f, 0.0f)), 0.02f)
        << "at rest on the ground below where it was put";
  }
}
