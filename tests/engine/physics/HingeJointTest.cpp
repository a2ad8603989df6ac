#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "PhysicsTestScene.h"
#include "engine/physics/RigidBody.h"

using engine::HingeJoint;
using engine::HingeJointDef;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::Runtime;
using engine::SceneObject;
using engine::Vector3;
using namespace physicstest;

TEST(HingeJoint, DoorTurnsAboutItsAxisOnlyWithinItsLimits) {
  struct Case {
    bool useLimits;
    float minimumTurn;
    float maximumTurn;
  };
  for (const Case c : {Case{false, 60.0f, 180.0f}, Case{true, 28.0f, 32.0f}}) {
    Runtime rt;
    // A door 1 wide hung on its left edge, the hinge along y.
    SceneObject& door = BoxObject(rt, "Door", {0.5f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.1f});
    auto& body = door.AddComponent<RigidBody>(RigidBodyDef{.useGravity = false});
    door.AddComponent<HingeJoint>(HingeJointDef{
        .anchor = {-0.5f, 0.0f, 0.0f}, .axis = engine::vec3::up, .useLimits = c.useLimits, .lowerLimit = -30.0f, .upperLimit = 30.0f});
    StepFixed(rt, 1);
    // Pushed at the free edge, partly off the hinge's plane of turn.
    body.AddForceAtPosition({0.0f, 1.0f, -2.0f}, {1.0f, 1.0f, 0.0f}, engine::ForceMode::Impulse);
    StepFixed(rt, 10);
    const engine::Transform& t = door.GetTransform();
    Vector3 hinge = t.TransformPoint({-0.5f, 0.0f, 0.0f});
    EXPECT_LT(glm::length(hinge), 0.02f) << "the hinge stays put";
    EXPECT_NEAR(t.Up().y, 1.0f, 1e-3f) << "no turn off the axis";
    // The angle between two directions has no sign, so this measures how far the door turned, not
    // which way.
    float turn = engine::Angle(t.Right(), engine::vec3::right);
    EXPECT_GE(turn, c.minimumTurn) << c.useLimits;
    EXPECT_LE(turn, c.maximumTurn) << c.useLimits;
  }
}

// A joint that has been simulated for a while is made again when its anchor or axis changes:
// the door then turns about its new hinge.
TEST(HingeJoint, ASettledHingeWhoseAnchorOrAxisChangesTurnsAboutTheNewOne) {
  struct Case {
    const char* what;
    void (*change)(HingeJoint&);
    Vector3 anchor;  // the point of the door that must stay put, in its own space
    Vector3 at;      // where the door is pushed, in its own space: a corner away from the hinge
    Vector3 push;
  };
  const Case cases[] = {
      {"anchor moved to the right edge", [](HingeJoint& j) { j.SetAnchor({0.5f, 0.0f, 0.0f}); }, {0.5f, 0.0f, 0.0f},
       {-0.5f, 1.0f, 0.0f}, {0.0f, 0.0f, -2.0f}},
      {"axis turned to z", [](HingeJoint& j) { j.SetAxis(engine::vec3::forward); }, {-0.5f, 0.0f, 0.0f},
       {0.5f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    SceneObject& door = BoxObject(rt, "Door", {0.5f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.1f});
    auto& body = door.AddComponent<RigidBody>(RigidBodyDef{.useGravity = false});
    auto& hinge = door.AddComponent<HingeJoint>(HingeJointDef{.anchor = {-0.5f, 0.0f, 0.0f}, .axis = engine::vec3::up});
    StepFixed(rt, 20);
    c.change(hinge);
    const engine::Transform& t = door.GetTransform();
    const Vector3 pivot = t.TransformPoint(c.anchor);
    body.AddForceAtPosition(c.push, t.TransformPoint(c.at), engine::ForceMode::Impulse);
    StepFixed(rt, 10);
    EXPECT_LT(glm::length(t.TransformPoint(c.anchor) - pivot), 0.02f) << "the new hinge stays put";
    EXPECT_GT(engine::Angle(t.Right(), engine::vec3::right), 20.0f) << "the push turned the door about it";
  }
}
