/*
 * Covers ray queries and layer rules. Rays are cast along a fixed row of three boxes and the hits
 * compared by name, distance and order; bodies dropped on a ground show which layer pairs collide.
 * The Physics calls take no runtime argument, and the layer matrix and names last only as long as
 * the Runtime, so each test creates one before calling them. The ray tests never step the
 * simulation, so queries must see new and changed colliders at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

using engine::BoxCollider;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::Runtime;
using engine::SceneObject;
using engine::Vector3;
using namespace physicstest;

namespace {

constexpr int kPlayerLayer = 8;
// Turns a layer number into a mask with that single bit set: layer 8 gives 256.
LayerMask Only(int layer) { return LayerMask{1u << layer}; }

// Boxes along +z: "Near" (face at z = 4.5, layer 0), "Middle" (a trigger, face at 7.5) and
// "Far" (face at 9.5, player layer), hit by a ray from the origin along +z.
struct RayScene {
  Runtime rt;
  // Made farthest first, so hits listed in order of creation would come out reversed and fail the
  // nearest-first check.
  SceneObject& far = BoxObject(rt, "Far", {0.0f, 0.0f, 10.0f});
  SceneObject& middle = BoxObject(rt, "Middle", {0.0f, 0.0f, 8.0f});
  SceneObject& near = BoxObject(rt, "Near", {0.0f, 0.0f, 5.0f});
  Ray ray{engine::vec3::zero, engine::vec3::forward};

  RayScene() {
    far.SetLayer(kPlayerLayer);
    // A trigger in the middle of the row shows that rays report triggers as well as solid boxes.
    middle.GetComponent<BoxCollider>()->SetTrigger(true);
  }
};

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.GameObject()->Name());
  return names;
}

}  // namespace

TEST(Physics, RaycastFindsTheNearestColliderWithPointNormalAndDistance) {
  RayScene s;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(s.ray, hit));
  EXPECT_EQ(hit.GameObject(), &s.near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidBody.Get(), nullptr);
  EXPECT_EQ(Names(Physics::RaycastAll(s.ray)), (std::vector<std::string>{"Near", "Middle", "Far"}))
      << "nearest first, whatever the order they were made in, triggers included";
}

TEST(Physics, ColliderFollowsChangesOfItsSizeAndScale) {
  RayScene s;
  auto nearest = [&s] {
    RaycastHit hit;
    // A miss gives -1, which no real distance can equal.
    return Physics::Raycast(s.ray, hit) ? hit.distance : -1.0f;
  };
  // The box is centred on z = 5, so a depth of 3 puts its near face at 5 - 1.5 = 3.5.
  s.near.GetComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 3.0f});
  EXPECT_NEAR(nearest(), 3.5f, 1e-3f);
  // Scale multiplies the size already set: 3 × 2 = 6 deep, with the near face at 5 - 3 = 2.
  s.near.GetTransform().SetLocalScale({1.0f, 1.0f, 2.0f});
  EXPECT_NEAR(nearest(), 2.0f, 1e-3f);
  s.near.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_NEAR(nearest(), 7.5f, 1e-3f) << "the trigger behind it";
}

TEST(Physics, MaximumDistanceCutsTheRayShort) {
  RayScene s;
  struct Case {
    float maxDistance;
    std::vector<std::string> hits;
  };
  // The lengths fall either side of the faces at 4.5, 7.5 and 9.5: 4.4 stops just short of the
  // first, and 8.0 passes the second but not the third.
  const Case cases[] = {{4.4f, {}}, {4.6f, {"Near"}}, {8.0f, {"Near", "Middle"}}, {Physics::kUnbounded, {"Near", "Middle", "Far"}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics::RaycastAll(s.ray, c.maxDistance)), c.hits) << c.maxDistance;
    EXPECT_EQ(Physics::Raycast(s.ray, c.maxDistance), !c.hits.empty()) << c.maxDistance;
  }
}

TEST(Physics, LayerMaskFiltersRaycasts) {
  RayScene s;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(s.ray, hit, 100.0f, Only(kPlayerLayer)));
  EXPECT_EQ(hit.GameObject(), &s.far) << "the nearer boxes are on another layer";
  // An empty mask matches no layer, so nothing is hit even with boxes in the way.
  EXPECT_FALSE(Physics::Raycast(s.ray, 100.0f, LayerMask{0}));
  s.near.SetLayer(2);
  EXPECT_EQ(Names(Physics::RaycastAll(s.ray)), (std::vector<std::string>{"Middle", "Far"}))
      << "the default mask leaves out the \"Ignore Raycast\" layer";
}

TEST(Physics, RayStartingInsideAColliderDoesNotHitIt) {
  RayScene s;
  // The ray starts at the centre of "Near", which is therefore missing from the hits while the
  // boxes beyond it are found.
  EXPECT_EQ(Names(Physics::RaycastAll(Ray({0.0f, 0.0f, 5.0f}, engine::vec3::forward))), (std::vector<std::string>{"Middle", "Far"}));
}

TEST(Physics, IgnoredLayerPairsDoNotCollide) {
  for (bool ignore : {false, true}) {
    Runtime rt;
    Ground(rt);
    SceneObject& box = BoxObject(rt, "Box", {0.0f, 1.0f, 0.0f});
    box.SetLayer(kPlayerLayer);
    auto& probe = box.AddComponent<ContactProbe>();
    box.AddComponent<RigidBody>();
    Physics::IgnoreLayerCollision(0, kPlayerLayer, ignore);
    // Read with the layers swapped, so a rule stored for one order only would fail.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(kPlayerLayer, 0), ignore) << "the matrix is symmetric";
    StepFixed(rt, 50);
    EXPECT_EQ(probe.begins.empty(), ignore);
    EXPECT_EQ(box.GetTransform().Position().y < -1.0f, ignore) << "fell through the ground";
  }
  Runtime fresh;
  // The last pass of the loop left the pair ignored, so a false here shows that the rule went away
  // with its runtime.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, kPlayerLayer)) << "the matrix resets with the runtime";
}

TEST(Physics, IgnoringLayersEndsATouchAlreadyMade) {
  Runtime rt;
  Ground(rt);
  SceneObject& box = BoxObject(rt, "Box", {0.0f, 0.5f, 0.0f});
  box.SetLayer(kPlayerLayer);
  box.AddComponent<RigidBody>();
  StepFixed(rt, 20);
  // Confirms that the box is resting on the ground first; otherwise the drop below could be a fall
  // that never met it.
  ASSERT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
  Physics::IgnoreLayerCollision(0, kPlayerLayer);
  StepFixed(rt, 30);
  EXPECT_LT(box.GetTransform().Position().y, 0.0f) << "a resting touch ends too";
}

TEST(Physics, LayerNamesComeFromAListAndResetWithTheRuntime) {
  {
    Runtime rt;
    // The index is the layer number: ten entries cover layers 0 to 9, and all but the last two
    // stay empty.
    std::vector<std::string> names(10);
    names[8] = "Player";
    names[9] = "Enemy";
    Physics::SetLayerNames(names);
    EXPECT_EQ(engine::Layers::NameToLayer("Enemy"), 9);
    EXPECT_EQ(engine::Layers::LayerToName(0), "Default") << "empty entries leave a layer's name";
  }
  Runtime fresh;
  // A name that belongs to no layer gives -1.
  EXPECT_EQ(engine::Layers::NameToLayer("Enemy"), -1);
}

TEST(Physics, EachPartOfABodyIsFilteredByItsOwnLayer) {
  Runtime rt;
  Ground(rt);
  SceneObject& body = BoxObject(rt, "Body", {0.0f, 0.5f, 0.0f});
  body.AddComponent<RigidBody>();
  // A child collider of the same body, 2 m to the side, so one body has parts on two layers.
  SceneObject& ghost = BoxObject(rt, "Ghost", {2.0f, 0.5f, 0.0f}, engine::vec3::one, &body);
  ghost.SetLayer(kPlayerLayer);
  Physics::IgnoreLayerCollision(0, kPlayerLayer);
  Ray down({2.0f, 10.0f, 0.0f}, engine::vec3::down);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f, Only(kPlayerLayer)));
  EXPECT_EQ(hit.GameObject(), &ghost);
  // The ray passes through the ghost first, so hitting the ground proves that the mask skipped it.
  ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f, Only(0)));
  EXPECT_EQ(hit.GameObject()->Name(), "Ground") << "the ghost part is not on layer 0";
  StepFixed(rt, 60);
  // Only the layer 0 box is held up, so the body tips over toward the ghost's side.
  EXPECT_LT(ghost.GetTransform().Position().y, body.GetTransform().Position().y - 0.5f)
      << "the ghost part sinks through the ground while the other part rests on it";
}
