/*
 * Checks which contact and trigger callbacks reach which objects, and how often, by letting bodies
 * fall or glide into each other for a set number of fixed steps. Each test puts ContactProbe
 * components on the objects, steps the runtime, then reads the names and records the probes
 * gathered. Both sides of a pair get their own callback, so probes usually sit on both. The step
 * counts matter: they are chosen so that the bodies have arrived, or are still inside, when the
 * probes are read.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using engine::BoxCollider;
using engine::BoxColliderDef;
using engine::Collision;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::Runtime;
using engine::SceneObject;
using engine::Vector3;
using namespace physicstest;

namespace {

// A trigger volume at the origin and a body on the x axis that glides through it.
struct TriggerScene {
  // Must stay the first member: the references below are initialised from it in declaration order,
  // and it is destroyed last.
  Runtime rt;
  SceneObject& volume = rt.CreateObject("Volume");
  SceneObject& mover = BoxObject(rt, "Mover", {-3.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
  ContactProbe& volumeProbe = volume.AddComponent<ContactProbe>();
  ContactProbe& moverProbe = mover.AddComponent<ContactProbe>();
  // Gravity is off so the body keeps its height and speed, which makes the times of entry and exit
  // predictable.
  RigidBody& body = mover.AddComponent<RigidBody>(RigidBodyDef{.useGravity = false});

  TriggerScene() {
    volume.AddComponent<BoxCollider>(BoxColliderDef{.size = {2.0f, 2.0f, 2.0f}, .isTrigger = true});
    // At 3 m/s the mover gains 0.06 m a step. The half sizes 1 and 0.25 add up to 1.25, so it
    // overlaps the volume from x = -1.25 to 1.25, roughly steps 29 to 71.
    body.SetVelocity({3.0f, 0.0f, 0.0f});
  }
};

}  // namespace

TEST(Collision, BeginFiresOncePerTouchWithContactsOnTheTouchingFaces) {
  Runtime rt;
  SceneObject& ground = Ground(rt);
  auto& groundProbe = ground.AddComponent<ContactProbe>();
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 1.0f, 0.0f});
  auto& boxProbe = box.AddComponent<ContactProbe>();
  auto& body = box.AddComponent<RigidBody>();
  // Long enough to land, settle and fall asleep: a resting touch is still one touch.
  StepFixed(rt, 300);
  EXPECT_TRUE(body.IsSleeping());
  ASSERT_EQ(boxProbe.begins.size(), 1u);
  ASSERT_EQ(groundProbe.begins.size(), 1u);

  // Each side sees the touch from its own point of view. Relative velocity is the other's minus
  // the receiver's: 0 for the ground minus about -3.13 for the box reads as +3.13.
  const Collision& seenByBox = boxProbe.begins[0];
  EXPECT_EQ(seenByBox.OtherObject(), &ground);
  EXPECT_EQ(seenByBox.OtherCollider(), ground.GetComponent<BoxCollider>());
  EXPECT_EQ(seenByBox.OtherBody(), nullptr) << "the ground is static";
  // Dropped from 0.5 m: the ground meets it at about sqrt(2 g h) from below.
  EXPECT_NEAR(seenByBox.RelativeVelocity().y, std::sqrt(2.0f * 9.81f * 0.5f), 0.2f);
  ASSERT_GT(seenByBox.ContactCount(), 0u);
  for (const auto& contact : seenByBox.Contacts()) {
    EXPECT_NEAR(contact.point.y, 0.0f, 0.03f) << "on the touching faces";
    // The box is 1 wide and centred on x = 0, so contacts lie within 0.5 of it, although the
    // ground reaches much further.
    EXPECT_LE(std::abs(contact.point.x), 0.51f);
    EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f) << "pointing from the ground toward the box";
    // Zero or less means that the faces touch or overlap; a positive value would be a gap.
    EXPECT_LE(contact.separation, 0.0f);
  }
  EXPECT_EQ(groundProbe.begins[0].OtherBody(), &body);
  // The same touch told to the ground has its normal flipped, because the normal points toward the
  // receiver.
  EXPECT_NEAR(groundProbe.begins[0].GetContact(0).normal.y, -1.0f, 1e-3f);

  // Lifted and dropped again: a new touch.
  box.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  // The 0.5 m fall takes about 0.32 s, or 16 steps, so 100 steps are ample to land again.
  StepFixed(rt, 100);
  EXPECT_EQ(boxProbe.begins.size(), 2u);
  EXPECT_EQ(groundProbe.begins.size(), 2u);
}

TEST(Collision, CallbacksReachTheBodyObjectOfAChildCollider) {
  Runtime rt;
  Ground(rt);
  SceneObject& root = rt.CreateObject("Root");
  root.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  auto& rootProbe = root.AddComponent<ContactProbe>();
  root.AddComponent<RigidBody>();
  // The root has the body but no collider, so a callback on the root can only come from this
  // child's box.
  SceneObject& foot = BoxObject(rt, "Foot", {0.0f, 2.0f, 0.0f}, engine::vec3::one, &root);
  auto& footProbe = foot.AddComponent<ContactProbe>();
  StepFixed(rt, 100);
  EXPECT_EQ(rootProbe.begins.size(), 1u);
  EXPECT_EQ(footProbe.begins.size(), 1u);
}

TEST(Collision, TriggerEnterAndExitFireOnceEachOnBothSides) {
  TriggerScene s;
  // After 40 steps the mover is near x = -0.6, well inside the volume.
  StepFixed(s.rt, 40);
  EXPECT_EQ(s.volumeProbe.enters, std::vector<std::string>{"Mover"});
  EXPECT_EQ(s.moverProbe.enters, std::vector<std::string>{"Volume"});
  EXPECT_TRUE(s.volumeProbe.exits.empty()) << "still inside";
  // 100 steps in all bring it to about x = 3, past the exit at 1.25.
  StepFixed(s.rt, 60);
  EXPECT_EQ(s.volumeProbe.enters.size(), 1u);
  EXPECT_EQ(s.volumeProbe.exits, std::vector<std::string>{"Mover"});
  EXPECT_EQ(s.moverProbe.exits, std::vector<std::string>{"Volume"});
  EXPECT_TRUE(s.volumeProbe.begins.empty()) << "a trigger makes no contact";
  EXPECT_NEAR(s.body.Velocity().x, 3.0f, 1e-4f) << "and does not slow what passes through";
}

TEST(Collision, TriggerOnABodyRidesWithItAndReportsWhatItEnters) {
  Runtime rt;
  SceneObject& ground = Ground(rt);
  auto& groundProbe = ground.AddComponent<ContactProbe>();
  SceneObject& fighter = BoxObject(rt, "Fighter", {0.0f, 3.0f, 0.0f});
  auto& fighterProbe = fighter.AddComponent<ContactProbe>();
  fighter.AddComponent<RigidBody>();
  SceneObject& probe = rt.CreateObject("GroundProbe", &fighter);
  probe.GetTransform().SetLocalPosition({0.0f, -0.6f, 0.0f});
  // The trigger spans 0.4 to 0.8 below the fighter's centre while the fighter's own box ends at
  // 0.5. With the fighter at rest it reaches 0.3 into the ground, so a trigger that held weight
  // would leave the fighter standing too high.
  probe.AddComponent<BoxCollider>(BoxColliderDef{.size = {0.5f, 0.4f, 0.5f}, .isTrigger = true});
  StepFixed(rt, 100);
  EXPECT_EQ(fighterProbe.enters, std::vector<std::string>{"Ground"}) << "the body's object hears its trigger";
  // The ground is told of the trigger collider itself, so the name is the child's, not that of the
  // fighter which owns the body.
  EXPECT_EQ(groundProbe.enters, std::vector<std::string>{"GroundProbe"});
  EXPECT_NEAR(fighter.GetTransform().Position().y, 0.5f, 0.02f) << "the trigger holds nothing up";
  EXPECT_EQ(fighterProbe.begins.size(), 1u) << "the body's own box landed";
  // Moving the body carries the child trigger out of the ground, and two steps are enough for the
  // exit to be reported.
  fighter.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  StepFixed(rt, 2);
  EXPECT_EQ(groundProbe.exits, std::vector<std::string>{"GroundProbe"});
}

TEST(Collision, DisabledColliderLeavesWithoutExitAndEntersAgainWhenEnabled) {
  TriggerScene s;
  StepFixed(s.rt, 40);
  ASSERT_EQ(s.volumeProbe.enters.size(), 1u);
  // Stopped inside the volume, the mover cannot leave by drifting, so an exit recorded later could
  // only come from disabling the collider.
  s.body.SetVelocity(engine::vec3::zero);
  auto* collider = s.mover.GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  StepFixed(s.rt, 5);
  EXPECT_TRUE(s.volumeProbe.exits.empty());
  collider->SetEnabled(true);
  StepFixed(s.rt, 5);
  // The second enter comes with no exit before it, so a listener that counts enters against exits
  // will not balance when colliders are disabled.
  EXPECT_EQ(s.volumeProbe.enters.size(), 2u);
  EXPECT_TRUE(s.volumeProbe.exits.empty());
}

TEST(Collision, WhoIsReportedDependsOnTheBodiesOfThePair) {
  // Contacts need a dynamic body on one side; triggers need any body.
  struct Case {
    const char* name;
    bool moverHasBody;
    bool moverKinematic;
    bool trigger;
    bool reported;
  };
  const Case cases[] = {
      {"dynamic into static", true, false, false, true},
      {"kinematic into static", true, true, false, false},
      {"static overlapping static", false, false, false, false},
      {"kinematic into static trigger", true, true, true, true},
      {"static inside static trigger", false, false, true, false},
  };
  for (const Case& c : cases) {
    Runtime rt;
    SceneObject& fixed = BoxObject(rt, "Fixed", engine::vec3::zero);
    fixed.GetComponent<BoxCollider>()->SetTrigger(c.trigger);
    auto& probe = fixed.AddComponent<ContactProbe>();
    // The boxes are 1 wide and 0.5 apart, so they overlap from the start and a pair can be
    // reported without motion.
    SceneObject& mover = BoxObject(rt, "Mover", {0.5f, 0.0f, 0.0f});
    if (c.moverHasBody) mover.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = c.moverKinematic, .useGravity = false});
    StepFixed(rt, 3);
    // Both kinds are added up so that one expectation serves the solid rows and the trigger rows.
    size_t reports = probe.begins.size() + probe.enters.size();
    EXPECT_EQ(reports, c.reported ? 1u : 0u) << c.name;
  }
}

namespace {

// Destroys whatever it touches, at once.
class Crusher final : public engine::Behaviour {
  ENGINE_COMPONENT(Crusher)

public:
  void OnCollisionBegin(const Collision& c) override {
    // Destroys during delivery rather than after the step, so records still waiting to be
    // delivered can name an object that no longer exists.
    if (SceneObject* other = c.OtherObject()) engine::DestroyNow(*other);
  }
};

}  // namespace

TEST(Collision, RecordsOfAnObjectDestroyedByAnEarlierCallbackAreSkipped) {
  Runtime rt;
  // Made first, so its side of each pair is delivered first.
  SceneObject& ground = Ground(rt);
  ground.AddComponent<Crusher>();
  // A Ref reads as false once its object is destroyed, whereas a plain reference would dangle
  // after the crushing.
  std::vector<engine::Ref<SceneObject>> boxes;
  for (int i = 0; i < 3; ++i) {
    // The boxes stand 2 m apart so they never touch each other, and fall only 0.1 m, which takes
    // about 7 of the 20 steps.
    SceneObject& box = BoxObject(rt, "Box", {float(i) * 2.0f, 0.6f, 0.0f});
    box.AddComponent<RigidBody>();
    box.AddComponent<ContactProbe>();
    boxes.emplace_back(&box);
  }
  StepFixed(rt, 20);
  for (auto& box : boxes) EXPECT_FALSE(box) << "crushed on landing, before its own callbacks ran";
}

TEST(Collision, TouchesAreTrackedWhileSomeoneHearsThemSoALateListenerHearsTheBegin) {
  // Nothing on either side takes contact hooks: the touch is not followed. A listener that
  // arrives during it hears it begin, and only once.
  Runtime rt;
  Ground(rt);
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 1.0f, 0.0f});
  box.AddComponent<RigidBody>();
  StepFixed(rt, 100);
  // Added once the box has been lying on the ground for well over a second; no new impact follows,
  // so the begin must come from the touch already there.
  auto& probe = box.AddComponent<ContactProbe>();
  StepFixed(rt, 50);
  ASSERT_EQ(probe.begins.size(), 1u);
  EXPECT_EQ(probe.begins[0].OtherCollider(), rt.Find("Ground")->GetComponent<BoxCollider>());
  EXPECT_EQ(probe.begins[0].OtherBody(), nullptr);
}
