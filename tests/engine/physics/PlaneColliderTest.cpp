/*
 * Checks that a plane collider acts as an endless surface: it carries bodies far from its object,
 * meets rays, obeys layers and faces its object's up direction. Two helpers build the scene, a
 * plane with a chosen position and tilt and a heavy capsule with a body. The last test adds that a
 * plane placed under a body stays apart from it.
 */
#include "engine/physics/PlaneCollider.h"

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using engine::PlaneCollider;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::Runtime;
using engine::SceneObject;
using engine::Vector3;
using namespace physicstest;

namespace {

SceneObject& Floor(Runtime& rt, const Vector3& at, const Vector3& euler = {0, 0, 0}) {
  SceneObject& floor = rt.CreateObject("Floor");
  floor.GetTransform().SetPosition(at);
  floor.GetTransform().SetEulerAngles(euler);
  floor.AddComponent<PlaneCollider>();
  return floor;
}

SceneObject& Capsule(Runtime& rt, const Vector3& at) {
  SceneObject& o = rt.CreateObject("Capsule");
  o.GetTransform().SetPosition(at);
  o.AddComponent<engine::CapsuleCollider>();
  o.AddComponent<RigidBody>(RigidBodyDef{.mass = 80.0f});
  return o;
}

}  // namespace

TEST(PlaneCollider, ABodyFarFromTheOriginRestsOnItAndReportsOneTouch) {
  Runtime rt;
  SceneObject& floor = Floor(rt, {0, 1, 0});
  // 300 m out along x, where a ground box like the one in the other tests, 40 wide, would have
  // ended long before.
  SceneObject& capsule = Capsule(rt, {300, 4, -200});
  auto& probe = capsule.AddComponent<ContactProbe>();
  // The capsule's lower end starts at y = 3 and falls 2 m, about 0.64 s of the 4 s run, leaving
  // the rest to settle.
  StepFixed(rt, 200);
  // A capsule 2 high resting on y = 1 has its centre at 2.
  EXPECT_NEAR(capsule.GetTransform().Position().y, 2.0f, 0.02f);
  ASSERT_EQ(probe.begins.size(), 1u);
  EXPECT_EQ(probe.begins[0].OtherObject(), &floor);
  EXPECT_NEAR(probe.begins[0].GetContact(0).normal.y, 1.0f, 1e-3f);
}

TEST(PlaneCollider, RaysDownMeetItOnItsLayerOnly) {
  Runtime rt;
  SceneObject& floor = Floor(rt, {0, 0, 0});
  floor.SetLayer(10);
  engine::RaycastHit hit;
  // The ray starts 0.1 above the plane with a reach of 0.2, so it meets the surface halfway.
  ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({50, 0.1f, 7}, {0, -1, 0}), hit, 0.2f, engine::LayerMask{1u << 10}));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 0.1f, 1e-4f);
  EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({50, 0.1f, 7}, {0, -1, 0}), 0.2f, engine::LayerMask{1u << 3}));
  // From 0.3 above, the same reach ends 0.1 short of the plane.
  EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({50, 0.3f, 7}, {0, -1, 0}), 0.2f, engine::LayerMask{1u << 10}))
      << "out of reach";
}

TEST(PlaneCollider, ItFacesItsObjectsUpAndNeverJoinsABody) {
  Runtime rt;
  // Tilted 90 degrees about z: a wall at x = 0 facing -x.
  Floor(rt, {0, 0, 0}, {0, 0, 90});
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({-1, 0, 0}, {1, 0, 0}), hit, 2.0f));
  EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);

  // Placed 3 m in front of the wall, so the wall cannot disturb its fall.
  SceneObject& holder = Capsule(rt, {-3, 5, 3});
  SceneObject& carried = rt.CreateObject("Carried", &holder);
  // This puts the plane at y = 2, below the capsule's lower end at 4, so the two do not touch in
  // the five steps.
  carried.GetTransform().SetLocalPosition({0, -3, 0});
  carried.AddComponent<PlaneCollider>();
  StepFixed(rt, 5);
  // The mass is still the 80 it was given, so the carried plane added nothing to the body.
  EXPECT_EQ(holder.GetComponent<RigidBody>()->Mass(), 80.0f);
  EXPECT_LT(holder.GetTransform().Position().y, 5.0f) << "the body falls freely: the plane is no part of it";
}
