/*
 * Checks that the different ways to write and read a transform agree. Setting position and
 * rotation in one call must store the same local values as two separate calls, and reading the
 * world pose at once must match the separate getters. Both tests use rotated and scaled parents,
 * so the conversion between local and world space has real work to do.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Runtime.h"

using engine::Quaternion;
using engine::Runtime;
using engine::Transform;
using engine::Vector3;

namespace {

// Stricter than ==, since 0.0 and -0.0 count as different. It suits types without padding, whose
// bytes are all value.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

TEST(Transform, SettingPositionAndRotationTogetherEqualsSettingThemInTurn) {
  Runtime rt;
  Transform& parent = rt.CreateObject("Parent").GetTransform();
  parent.SetPosition({1.0f, 2.0f, 3.0f});
  parent.SetRotation(engine::AngleAxis(33.0f, glm::normalize(Vector3(1.0f, 2.0f, 0.5f))));
  parent.SetLocalScale({2.0f, 0.5f, 1.5f});
  Transform& inTurn = rt.CreateObject("InTurn", &parent.GameObject()).GetTransform();
  Transform& together = rt.CreateObject("Together", &parent.GameObject()).GetTransform();
  Transform& root = rt.CreateObject("Root").GetTransform();

  const Vector3 position{-0.7f, 4.1f, 2.2f};
  const Quaternion rotation = engine::AngleAxis(-71.0f, glm::normalize(Vector3(0.2f, 1.0f, -0.4f)));
  inTurn.SetPosition(position);
  inTurn.SetRotation(rotation);
  // Read just before the write, so the later comparison shows that the combined setter raises the
  // version.
  const uint64_t before = together.Version();
  together.SetPositionAndRotation(position, rotation);
  EXPECT_TRUE(SameBits(together.LocalPosition(), inTurn.LocalPosition()));
  EXPECT_TRUE(SameBits(together.LocalRotation(), inTurn.LocalRotation()));
  EXPECT_GT(together.Version(), before);

  root.SetPositionAndRotation(position, rotation * 2.0f);  // an unnormalised rotation is normalised
  // Without a parent, local and world position coincide, so the stored value must be exact.
  EXPECT_EQ(root.LocalPosition(), position);
  EXPECT_LT(engine::Angle(root.Rotation(), rotation), 1e-3f);
}

TEST(Transform, WorldPoseAgreesWithPositionRotationAndScale) {
  Runtime rt;
  Transform& a = rt.CreateObject("A").GetTransform();
  a.SetPosition({1.0f, -2.0f, 0.5f});
  a.SetRotation(engine::AngleAxis(50.0f, glm::normalize(Vector3(0.0f, 1.0f, 1.0f))));
  a.SetLocalScale({1.5f, 1.5f, 1.5f});
  // B's uneven scale sits under A's rotation, and C hangs below both, so C's pose depends on two
  // levels of parents.
  Transform& b = rt.CreateObject("B", &a.GameObject()).GetTransform();
  b.SetLocalPosition({0.3f, 1.0f, -2.0f});
  b.SetLocalRotation(engine::AngleAxis(-20.0f, engine::vec3::right));
  b.SetLocalScale({2.0f, 1.0f, 0.5f});
  Transform& c = rt.CreateObject("C", &b.GameObject()).GetTransform();
  c.SetLocalPosition({-1.0f, 0.25f, 0.75f});
  for (const Transform* t : {&a, &b, &c}) {
    Vector3 position, scale;
    Quaternion rotation;
    t->WorldPose(position, rotation, scale);
    EXPECT_LT(glm::distance(position, t->Position()), 1e-5f) << t->Name();
    EXPECT_LT(engine::Angle(rotation, t->Rotation()), 1e-3f) << t->Name();
    // Scale is compared exactly, while position and rotation are allowed small rounding
    // differences.
    EXPECT_EQ(scale, t->LossyScale()) << t->Name();
  }
}
