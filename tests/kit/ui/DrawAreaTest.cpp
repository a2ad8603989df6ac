/*
 * Checks the two jobs of DrawArea: drawing a line on whatever lies under the pointer, and
 * converting between world and UI positions. The wall gives drawn points a known depth, and since
 * points are added frame by frame, the tests follow the drawing by stepping frames and reading the
 * line's point count.
 */
#include "kit/ui/DrawArea.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiFixture.h"

namespace {

// The main camera at the origin looking along +z at a wall whose face is at z = 9.5; the
// drawing area covers the lower half of the screen and carries the line below it.
class DrawAreaTest : public uitest::UiFixture {
protected:
  DrawAreaTest() {
    engine::SceneObject& eye = rt.CreateObject("Main Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    camera = &eye.AddComponent<engine::Camera>();
    engine::SceneObject& wall = rt.CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 10});
    wall.AddComponent<engine::BoxCollider>().SetSize({40, 40, 1});
    areaObject.AddComponent<engine::Image>();
    // No test hands the line to the area, which has to find it among its own children, so it is
    // created before the first step.
    line = &rt.CreateObject("Line", &areaObject).AddComponent<engine::LineRenderer>();
    // Starts the line empty, so the count covers drawn points only.
    line->SetPositionCount(0);
    rt.Step();
  }

  engine::Camera* camera = nullptr;
  engine::SceneObject& areaObject = Element("Area", {0, 0, 1080, 960});
  DrawArea& area = areaObject.AddComponent<DrawArea>();
  engine::LineRenderer* line = nullptr;
};

TEST_F(DrawAreaTest, APressDrawsEveryFrameUntilThePointerLeavesTheArea) {
  EXPECT_EQ(area.Liner(), line);
  Press(540, 480);
  const int afterPress = line->PositionCount();
  EXPECT_GE(afterPress, 1);
  const engine::Vector3 first = line->GetPosition(0);
  // The wall is 1 thick and centred at z = 10, so its face is at 9.5 and the point lies 0.01
  // nearer the camera. Pixel 540 is the middle of a 1080 wide screen, hence x = 0.
  EXPECT_NEAR(first.z, 9.49f, 1e-3f) << "just in front of the wall";
  EXPECT_NEAR(first.x, 0.0f, 1e-3f);

  Release(540, 480);
  rt.StepFrames(3);
  // One point for the frame of the release and three for the frames stepped after it.
  EXPECT_EQ(line->PositionCount(), afterPress + 4) << "releasing inside the area does not stop drawing";

  // The area ends at y = 960, so this moves the pointer out of it, and that is what ends the
  // drawing.
  Move(540, 1500);
  const int afterExit = line->PositionCount();
  rt.StepFrames(3);
  EXPECT_EQ(line->PositionCount(), afterExit);
  EXPECT_FALSE(area.IsDragging());
}

TEST_F(DrawAreaTest, APointerOverNothingDrawsAtTheOrigin) {
  areaObject.GetComponent<engine::RectTransform>()->PlaceAt({0, 0, 1080, 1920});
  camera->GetTransform().SetEulerAngles({0, 180, 0});  // facing away from the wall
  Press(540, 480);
  ASSERT_GE(line->PositionCount(), 1);
  // A ray that hits nothing still adds a point, placed at the origin.
  EXPECT_EQ(line->GetPosition(0), engine::Vector3(0.0f));
}

TEST_F(DrawAreaTest, WorldPositionsBecomeOffsetsFromTheScreenCentreCorrectedForEdgePivots) {
  engine::SceneObject& target = rt.CreateObject("Target");
  target.GetTransform().SetPosition({0, 0, 10});
  engine::SceneObject& badge = Element("Badge", {0, 0, 100, 50});
  auto* rect = badge.GetComponent<engine::RectTransform>();
  struct Case {
    engine::Vector2 pivot;
    engine::Vector3 expected;
  };
  // The target projects to the screen centre, so what remains is the pivot's correction. On each
  // axis a pivot of 1 adds half the size, 50 or 25, and 0 takes half away; a value between, such
  // as 0.25, changes nothing.
  for (const Case& c : {Case{{0.5f, 0.5f}, {0, 0, 0}}, Case{{1, 1}, {50, 25, 0}}, Case{{0, 0}, {-50, -25, 0}},
                        Case{{0.5f, 1}, {0, 25, 0}}, Case{{0.25f, 0}, {0, -25, 0}}}) {
    rect->SetPivot(c.pivot);
    // Placed again after the pivot changes, so each case measures the same rectangle.
    rect->PlaceAt({0, 0, 100, 50});
    const engine::Vector3 got = area.GetWorldToUIPos(target, badge);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.pivot.x << "," << c.pivot.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.pivot.x << "," << c.pivot.y;
    EXPECT_EQ(got.z, 0.0f);
  }
}

TEST_F(DrawAreaTest, AUiPointMapsToTheWorldAtTheAreasDepth) {
  areaObject.GetTransform().SetPosition({0, 0, 6});
  engine::SceneObject& marker = rt.CreateObject("Marker");
  marker.GetTransform().SetPosition({1, 2, 3});
  // The camera is at the origin, so the ray through (1, 2, 3) reaches the area's depth of 6 at
  // twice that point, (2, 4, 6).
  const engine::Vector3 world = area.GetUIToWordPos(marker);
  EXPECT_NEAR(world.x, 2.0f, 1e-3f);
  EXPECT_NEAR(world.y, 4.0f, 1e-3f);
  EXPECT_NEAR(world.z, 6.0f, 1e-3f);
}

}  // namespace
