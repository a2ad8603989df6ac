#include "kit/fight/AimDotLine.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Lobline::AimDotLine;

namespace {

class AimDotLineTest : public fighttest::FightTest {
protected:
  AimDotLine& Line(const char* json) { return *Spawn(json).GetComponent<AimDotLine>(); }
};

constexpr const char* kWithArrow = R"({ "name": "Aim", "transform": { "position": [1, 0, 0] },
  "components": [ { "type": "LineRenderer" }, { "type": "AimDotLine", "bindArrow": { "ref": "Arrow" } } ],
  "children": [ { "name": "Arrow" } ] })";

TEST_F(AimDotLineTest, TheLineIsDrawnInItsOwnSpaceAndTheArrowPointsBackAtTheStart) {
  AimDotLine& aim = Line(kWithArrow);
  aim.UpdateLineRender({1, 0, 0}, {1, 0, 3});
  EXPECT_EQ(aim.MLine()->GetPosition(1), engine::Vector3(0, 0, 3)) << "local to the line's object at x = 1";
  engine::Transform& arrow = *aim.bindArrow;
  EXPECT_EQ(arrow.Position(), engine::Vector3(1, 0, 3));
  EXPECT_NEAR(arrow.Forward().z, -1.0f, 1e-5f);

  aim.UpdateLineRender({5, 0, 0}, {5.05f, 0, 0.05f});
  EXPECT_EQ(arrow.Position(), engine::Vector3(5.05f, 0, 0.05f)) << "moved";
  EXPECT_NEAR(arrow.Forward().z, -1.0f, 1e-5f) << "closer than 0.1: the old rotation stays";
}

TEST_F(AimDotLineTest, WithoutAnArrowOnlyTheLineIsUpdated) {
  AimDotLine& aim = Line(R"({ "name": "Aim", "components": [ { "type": "LineRenderer" }, { "type": "AimDotLine" } ] })");
  aim.UpdateLineRender({0, 0, 0}, {2, 1, 0});
  EXPECT_EQ(aim.MLine()->GetPosition(0), engine::Vector3(0, 0, 0));
  EXPECT_EQ(aim.MLine()->GetPosition(1), engine::Vector3(2, 1, 0));
}

}  // namespace
