/*
 * Pins down the conventions the engine's math helpers promise: which way a positive angle turns,
 * the order of Euler turns, the range angles read back in, and closed bounds. Rotations are judged
 * by their effect on a vector or by the angle between them, since q and -q are the same turn but
 * differ in every component.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Math, TurnConventions) {
  ExpectNear(AngleAxis(90, vec3::right) * vec3::up, vec3::forward);
  ExpectNear(AngleAxis(90, vec3::forward) * vec3::up, vec3::left);
  ExpectNear(EulerToRotation({0, 90, 0}) * vec3::forward, vec3::right);
}

TEST(Math, EulerAppliesZThenXThenY) {
  Vector3 euler{30, 40, 50};
  Quaternion expected = AngleAxis(40, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(50, vec3::forward);
  // The components are nonzero and all different, so turns applied in another order give a visibly
  // different vector.
  Vector3 v{0.3f, -0.7f, 1.1f};
  ExpectNear(EulerToRotation(euler) * v, expected * v);
}

TEST(Math, EulerReadsBackInZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                        Case{{0, 370, 0}, {0, 10, 0}}, Case{{0, 0, 720}, {0, 0, 0}}, Case{{45, 180, 270}, {45, 180, 270}}}) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vector3 back = RotationToEuler(EulerToRotation(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compare as rotations where angles wrap, then the readings themselves.
    EXPECT_LT(Angle(EulerToRotation(back), EulerToRotation(c.in)), 1e-2f);
    ExpectNear(back, c.out, 2e-3f);
  }
}

TEST(Math, EulerRoundTripsAtGimbalLock) {
  // With x at 90° the y and z turns share one axis and cannot be told apart, so only x and the
  // whole rotation are checked.
  Quaternion q = EulerToRotation({90, 30, 0});
  Vector3 back = RotationToEuler(q);
  EXPECT_NEAR(back.x, 90.0f, 1e-2f);
  EXPECT_LT(Angle(EulerToRotation(back), q), 1e-2f);
}

TEST(Math, LookRotationPutsForwardOnTheDirectionAndUpUp) {
  Quaternion q = LookRotation({1, 0, 1});
  ExpectNear(q * vec3::forward, glm::normalize(Vector3{1, 0, 1}));
  ExpectNear(q * vec3::up, vec3::up);
}

TEST(Math, VectorSlerpInterpolatesDirectionAndLength) {
  // The length goes halfway from 2 to 4; a straight lerp would give (1, 0, 2), about 2.24 long.
  Vector3 mid = SlerpVector({2, 0, 0}, {0, 0, 4}, 0.5f);
  EXPECT_NEAR(glm::length(mid), 3.0f, 1e-4f);
  ExpectNear(glm::normalize(mid), glm::normalize(Vector3{1, 0, 1}));
}

TEST(Math, BoundsIntersectionIsClosed) {
  Bounds a{{0, 0, 0}, {1, 1, 1}};
  // The second vector is a half size: a spans -1 to 1 on x, the other 1 to 3.
  EXPECT_TRUE(a.Intersects(Bounds{{2, 0, 0}, {1, 1, 1}})) << "touching faces intersect";
  EXPECT_FALSE(a.Intersects(Bounds{{2.001f, 0, 0}, {1, 1, 1}}));
}

TEST(Math, RotateAroundAWorldPoint) {
  Quaternion turn = AngleAxis(90, vec3::up);
  Vector3 point{1, 0, 0};
  // The offset (1, 0, 0) turns to (0, 0, -1) before the point is added back.
  ExpectNear(point + turn * (Vector3{2, 0, 0} - point), Vector3{1, 0, -1});
}
