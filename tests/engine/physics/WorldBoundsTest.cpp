/*
 * Checks that a local box, carried through a transform with a parent offset, turn and scale,
 * yields the upright world box that encloses it.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/WorldBounds.h"

using engine::Bounds;
using engine::Vector3;

namespace {

// Compares each component by itself, so a failure shows which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

TEST(WorldBounds, HoldsTheMovedTurnedAndScaledBox) {
  engine::Runtime rt;
  engine::SceneObject& parent = rt.CreateObject("Parent");
  parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  engine::SceneObject& block = rt.CreateObject("Block", &parent);
  // A 2 × 1 × 1 mesh whose local box is off its pivot by +1 along x.
  Bounds local{{1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.5f}};

  block.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Bounds quarter = engine::WorldBounds(local, block.GetTransform());
  ExpectNear(quarter.center, {10.0f, 0.0f, -2.0f}, "a quarter turn about y carries +x onto -z");
  ExpectNear(quarter.extents, {1.0f, 1.0f, 2.0f}, "its long side now lies along z, doubled by the parent");

  block.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  Bounds eighth = engine::WorldBounds(local, block.GetTransform());
  // The half sizes 1 and 0.5 both project onto x and z by 1/√2, and the parent doubles them: 2 *
  // (1 + 0.5) / √2, about 2.12. Height stays 1, since the turn is about y.
  float spread = (2.0f + 1.0f) / std::sqrt(2.0f);
  ExpectNear(eighth.extents, {spread, 1.0f, spread}, "a turned box needs a larger upright box");
  EXPECT_TRUE(eighth.Intersects(quarter));
}
