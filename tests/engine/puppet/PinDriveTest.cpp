#include "engine/puppet/internal/PinDrive.h"

#include <gtest/gtest.h>

using engine::bullet::RotationVector;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

// A quaternion and its negation are the same rotation, and which of the two a frame's
// rotation comes as is up to the matrix it was read from; either way the pins must turn the
// body the short way, by the angle between the frames.
TEST(PinDrive, TheTurnBetweenTwoFramesIsTheShortWayWhicheverSignTheRotationCarries) {
  const btVector3 axis = btVector3(1.0f, 2.0f, -0.5f).normalized();
  const btQuaternion start(btVector3(0.0f, 1.0f, 0.0f), 40.0f * kDegToRad);
  for (float degrees : {1.0f, 30.0f, 100.0f, 150.0f, 179.0f}) {
    const btQuaternion turn(axis, degrees * kDegToRad);
    for (const btQuaternion& from : {btQuaternion::getIdentity(), start}) {
      for (float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees, " << (sign > 0 ? "q" : "-q")
                                        << (from == start ? ", from a turned frame" : ""));
        const btQuaternion to = (turn * from) * sign;
        const btVector3 v = RotationVector(from, to);
        const btVector3 expected = axis * (degrees * kDegToRad);
        EXPECT_NEAR(v.x(), expected.x(), 1e-4f);
        EXPECT_NEAR(v.y(), expected.y(), 1e-4f);
        EXPECT_NEAR(v.z(), expected.z(), 1e-4f);
        // The frame it starts from may come negated too.
        const btVector3 fromNegated = RotationVector(-from, to);
        EXPECT_NEAR((fromNegated - expected).length(), 0.0f, 1e-4f);
      }
    }
  }
  EXPECT_LT(RotationVector(start, start).length(), 1e-6f) << "no turn between equal frames";
}
