/*
 * Checks how anchors, pivot, size delta and anchored position combine into a screen rectangle, and
 * that the setters working backwards from a wanted size or place arrive at it. Placed sets all
 * five inputs on an element the fixture made, replacing its initial placement. Expected values are
 * in pixels with the origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "UiFixture.h"

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using uitest::UiFixture;

namespace {

using RectTransforms = UiFixture;

// Needs an object that already has a RectTransform. Since no input is left over from an earlier
// call, one object can serve a whole table of cases.
RectTransform& Placed(SceneObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 position) {
  auto& r = *o.GetComponent<RectTransform>();
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return r;
}

}  // namespace

TEST_F(RectTransforms, AnchorsPivotSizeAndPositionGiveTheScreenRectangle) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, size, position;
    Rect expected;
  };
  // Size is the anchor span plus the size delta, and the position offsets the pivot from the
  // anchors. For the inset case the width is 1080 − 20 = 1060 and the left edge 540 − 1060 / 2 =
  // 10; for the top right one the pivot is at 1080 − 10 = 1070, so the left edge is 1070 − 50 =
  // 1020.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {490, 910, 100, 100}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, -20}, {500, 890, 100, 100}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 1060, 1880}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {10, 20}, {10, 20, 50, 60}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {50, 60}, {-10, -10}, {1020, 1850, 50, 60}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 30}, {0, 30, 1080, 200}},
  };
  SceneObject& o = Element("E", {0, 0, 1, 1});
  for (const Case& c : cases) {
    auto& r = Placed(o, c.anchorMin, c.anchorMax, c.pivot, c.size, c.position);
    EXPECT_EQ(r.ScreenRect(), c.expected) << c.what;
  }
}

TEST_F(RectTransforms, ChildrenAnchorInTheirParentAndRootCanvasesCoverTheScreen) {
  canvas.GetComponent<RectTransform>()->SetSizeDelta({10, 10});
  EXPECT_EQ(canvas.GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 1080, 1920})) << "own size is ignored";
  engine::Screen::SetResolution(540, 960);
  EXPECT_EQ(canvas.GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 540, 960}));

  SceneObject& parent = Element("Parent", {100, 200, 300, 400});
  SceneObject& child = Element("Child", {0, 0, 1, 1}, &parent);
  auto& r = Placed(child, {0, 0.5f}, {1, 0.5f}, {0, 0}, {-10, 40}, {5, 0});
  // Width is 300 − 10 = 290, left is 100 + 5 and bottom is 200 + 400 / 2, so the right edge tested
  // below is 105 + 290 = 395.
  EXPECT_EQ(r.ScreenRect(), (Rect{105, 400, 290, 40}));
  EXPECT_EQ(r.ParentScreenRect(), (Rect{100, 200, 300, 400}));
  EXPECT_EQ(r.LocalRect(), (Rect{0, 0, 290, 40}));
  EXPECT_TRUE(r.ContainsScreenPoint({105, 400}));
  EXPECT_FALSE(r.ContainsScreenPoint({395, 400})) << "the far edges are outside";

  SceneObject& loose = rt.CreateObject("Loose");
  SceneObject& inLoose = rt.CreateObject("InLoose", &loose);
  EXPECT_EQ(inLoose.AddComponent<RectTransform>().ScreenRect(), (Rect{0, 0, 540, 960}))
      << "by default it fills its parent, and a parent without a rectangle counts as the screen";
}

TEST_F(RectTransforms, PlacingAndResizingKeepWhatWasAsked) {
  SceneObject& parent = Element("Parent", {100, 200, 300, 400});
  SceneObject& child = Element("Child", {0, 0, 1, 1}, &parent);
  auto& r = Placed(child, {0.2f, 0.1f}, {0.7f, 0.9f}, {0.25f, 0.75f}, {0, 0}, {3, 4});
  // The anchors span 0.5 × 300 = 150 by 0.8 × 400 = 320, so reaching 50 by 70 takes a negative
  // size delta on both axes.
  r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  r.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 70);
  EXPECT_FLOAT_EQ(r.Width(), 50);
  EXPECT_FLOAT_EQ(r.Height(), 70);
  EXPECT_EQ(r.AnchorMin(), Vector2(0.2f, 0.1f));
  r.PlaceAt({150, 250, 60, 80});
  EXPECT_EQ(r.ScreenRect(), (Rect{150, 250, 60, 80}));
  // The pivot lies at 150 + 0.25 × 60 = 165 and 250 + 0.75 × 80 = 310.
  EXPECT_EQ(r.ScreenPivot(), Vector2(165, 310));
}
