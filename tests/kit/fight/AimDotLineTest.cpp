/*
 * Checks that UpdateLineRender draws a two-point line between world points and puts the arrow at
 * its end, turned back toward the start. The fixture builds a line object that is moved and
 * turned, plus a separate arrow; each test then calls UpdateLineRender and reads the result back
 * in world space.
 */
#include "kit/fight/AimDotLine.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using engine::Vector3;
using Scripts::KestGameKit::Lobline::AimDotLine;

namespace {

constexpr float kTolerance = 1e-4f;

bool Near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < kTolerance; }

class AimDotLineTest : public testing::Test {
protected:
  AimDotLineTest() {
    // The line's object is moved and turned, so its points must be kept in its own space.
    lineObject.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    lineObject.GetTransform().SetRotation(engine::EulerToRotation({0.0f, 90.0f, 0.0f}));
    line.bindArrow = &arrow.GetTransform();
  }

  // Must stay first: the references below are initialised from it in declaration order.
  engine::Runtime rt;
  engine::SceneObject& lineObject = rt.CreateObject("AimLine");
  engine::LineRenderer& renderer = lineObject.AddComponent<engine::LineRenderer>();
  AimDotLine& line = lineObject.AddComponent<AimDotLine>();
  engine::SceneObject& arrow = rt.CreateObject("Arrow");
};

TEST_F(AimDotLineTest, TheLineRunsBetweenTheWorldPointsAndTheArrowSitsAtTheTipFacingBack) {
  const Vector3 start{1.0f, 2.0f, 3.0f};
  const Vector3 end{4.0f, 2.0f, 3.0f};
  line.UpdateLineRender(start, end);
  ASSERT_EQ(renderer.PositionCount(), 2);
  // The points are stored in the object's own space, so they are compared through WorldPosition.
  EXPECT_FALSE(renderer.UseWorldSpace());
  EXPECT_TRUE(Near(renderer.WorldPosition(0), start));
  EXPECT_TRUE(Near(renderer.WorldPosition(1), end));
  EXPECT_TRUE(Near(arrow.GetTransform().Position(), end));
  EXPECT_TRUE(Near(arrow.GetTransform().Forward(), Vector3(-1.0f, 0.0f, 0.0f))) << "pointing back at the start";
}

TEST_F(AimDotLineTest, AnArrowCloserThanATenthToTheStartMovesButKeepsItsTurn) {
  line.UpdateLineRender({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  const engine::Quaternion turned = arrow.GetTransform().Rotation();
  // This end is about 0.07 from the start (the root of 0.05² + 0.05²), under the tenth, so only
  // the position may change.
  line.UpdateLineRender({0.0f, 0.0f, 0.0f}, {0.05f, 0.05f, 0.0f});
  EXPECT_TRUE(Near(arrow.GetTransform().Position(), Vector3(0.05f, 0.05f, 0.0f)));
  EXPECT_EQ(arrow.GetTransform().Rotation(), turned);
}

TEST_F(AimDotLineTest, WithoutAnArrowOnlyTheLineIsDrawn) {
  line.bindArrow = nullptr;
  line.UpdateLineRender({0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f});
  EXPECT_TRUE(Near(renderer.WorldPosition(1), Vector3(0.0f, 3.0f, 0.0f)));
  // Never moved, the unbound arrow is still at the origin.
  EXPECT_TRUE(Near(arrow.GetTransform().Position(), Vector3(0.0f)));
}

}  // namespace
