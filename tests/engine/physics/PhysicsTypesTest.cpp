/*
 * Loads a small object tree from JSON, makes a copy of it and reads the fields back through the
 * components' getters, to show that content reaches the physics types and survives copying. The
 * route is JSON text to template, template to live copy, then a few steps of simulation on the
 * copy.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "PhysicsTestScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using engine::Runtime;
using engine::SceneObject;
using namespace physicstest;

TEST(PhysicsTypes, ContentSetsEveryFieldAndACopyKeepsItsJointsInside) {
  // Numbers that could be mixed up differ from one another, such as the swing and twist limits 50,
  // 40 and 20, so a value landing in the wrong field is noticed.
  auto tmpl = engine::ContentLoader("templates/Limb").LoadTemplate(nlohmann::json::parse(R"({
    "name": "Body",
    "components": [
      { "type": "RigidBody", "mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5,
        "angularDrag": 0.25, "freezeRotation": true, "continuousCollision": true },
      { "type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 3], "isTrigger": false } ],
    "children": [ { "name": "Arm", "components": [
      { "type": "RigidBody" },
      { "type": "CapsuleCollider", "center": [0.5, 0, 0], "radius": 0.2, "height": 1.5, "isTrigger": true },
      { "type": "SphereCollider", "radius": 0.3 },
      { "type": "ConeTwistJoint", "connectedBody": { "ref": "", "component": "RigidBody" }, "anchor": [0, 0.5, 0],
        "enableCollision": true, "twistAxis": [0, 1, 0], "swingAxis": [1, 0, 0], "swingLimit": 50,
        "swingLimit2": 40, "twistLimit": 20, "useMotor": true, "targetRotation": [0, 0, 0, 1], "motorStrength": 80 },
      { "type": "HingeJoint", "axis": [0, 0, 1], "useLimits": true, "lowerLimit": -10, "upperLimit": 15 } ] } ]
  })"));
  Runtime rt;
  // No runtime is passed in, so the one declared just above has to exist by now; the template
  // itself was loaded without one.
  SceneObject& copy = engine::Instantiate(*tmpl);
  auto* body = copy.GetComponent<engine::RigidBody>();
  // Exact comparison works because the values are only stored and copied, with no arithmetic to
  // round them.
  EXPECT_EQ(body->Mass(), 3.0f);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(body->UseGravity());
  EXPECT_EQ(body->Drag(), 0.5f);
  EXPECT_EQ(body->AngularDrag(), 0.25f);
  EXPECT_TRUE(body->FreezeRotation());
  EXPECT_TRUE(body->ContinuousCollision());
  auto* box = copy.GetComponent<engine::BoxCollider>();
  EXPECT_EQ(box->Center(), engine::Vector3(0, 1, 0));
  EXPECT_EQ(box->Size(), engine::Vector3(1, 2, 3));

  // Looked up from the copy, so the components read below are the copy's own and not the
  // template's.
  SceneObject& arm = *copy.Find("Arm");
  auto* capsule = arm.GetComponent<engine::CapsuleCollider>();
  EXPECT_TRUE(capsule->IsTrigger());
  EXPECT_EQ(capsule->Center(), engine::Vector3(0.5f, 0, 0));
  EXPECT_EQ(capsule->Radius(), 0.2f);
  EXPECT_EQ(capsule->Height(), 1.5f);
  EXPECT_EQ(arm.GetComponent<engine::SphereCollider>()->Radius(), 0.3f);
  auto* cone = arm.GetComponent<engine::ConeTwistJoint>();
  // Compares addresses: a joint still tied to the template's body would hold a different pointer,
  // even with equal fields.
  EXPECT_EQ(cone->ConnectedBody(), body) << "the copy's joint holds the copy's body";
  EXPECT_EQ(cone->Anchor(), engine::Vector3(0, 0.5f, 0));
  EXPECT_TRUE(cone->EnableCollision());
  // The arrays in the JSON read as x, y, z, so [0, 1, 0] must equal up and [1, 0, 0] right.
  EXPECT_EQ(cone->TwistAxis(), engine::vec3::up);
  EXPECT_EQ(cone->SwingAxis(), engine::vec3::right);
  EXPECT_EQ(cone->SwingLimit(), 50.0f);
  EXPECT_EQ(cone->SwingLimit2(), 40.0f);
  EXPECT_EQ(cone->TwistLimit(), 20.0f);
  EXPECT_TRUE(cone->UseMotor());
  EXPECT_EQ(cone->MotorStrength(), 80.0f);
  auto* hinge = arm.GetComponent<engine::HingeJoint>();
  EXPECT_EQ(hinge->Axis(), engine::vec3::forward);
  EXPECT_TRUE(hinge->UseLimits());
  EXPECT_EQ(hinge->LowerLimit(), -10.0f);
  EXPECT_EQ(hinge->UpperLimit(), 15.0f);
  // Nothing is measured afterwards; the steps make the simulation run with the loaded bodies,
  // colliders and joints together.
  StepFixed(rt, 5);
}
