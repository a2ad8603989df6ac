/*
 * Checks where a horizontal row puts three children of different widths, comparing screen
 * rectangles whose y grows upwards. Row builds the children first and adds the layout last; RectOf
 * then reads a child's rectangle back by its path. The first two tests call Rebuild for an
 * immediate result, while the other two rely on rt.Step, so they cover the layout a frame does
 * unasked.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayout.h"
#include "UiFixture.h"

using engine::Alignment;
using engine::HorizontalLayout;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using uitest::UiFixture;

namespace {

class HorizontalLayouts : public UiFixture {
protected:
  /// A 300 × 100 row at (100, 200) with children 40, 60 and 20 pixels wide, 30 high.
  HorizontalLayout& Row() {
    SceneObject& row = Element("Row", {100, 200, 300, 100});
    for (float width : {40.0f, 60.0f, 20.0f})
      Element("Item" + std::to_string(static_cast<int>(width)), {0, 0, width, 30}, &row);
    return row.AddComponent<HorizontalLayout>();
  }
  Rect RectOf(const std::string& item) {
    return rt.Find("Canvas/Row/" + item)->GetComponent<RectTransform>()->ScreenRect();
  }
};

}  // namespace

TEST_F(HorizontalLayouts, PlacesChildrenLeftToRightInsidePaddingByAlignment) {
  struct Case {
    Alignment alignment;
    // The 260 − 140 = 120 spare pixels decide firstLeft: none before the first child at the left,
    // half (60) in the centre, all at the right.
    float firstLeft, bottom;
  };
  // Row content is 40 + 60 + 20 + 2 × 10 = 140 wide inside 300 − 10 − 30 = 260.
  const Case cases[] = {
      {Alignment::UpperLeft, 110, 200 + 100 - 5 - 30},
      {Alignment::MiddleCenter, 110 + 60, 200 + 15 + (100 - 20 - 30) / 2.0f},
      {Alignment::LowerRight, 110 + 120, 215},
  };
  HorizontalLayout& layout = Row();
  layout.SetPadding({.left = 10, .right = 30, .top = 5, .bottom = 15});
  layout.SetSpacing(10);
  for (const Case& c : cases) {
    layout.SetChildAlignment(c.alignment);
    layout.Rebuild();
    EXPECT_EQ(RectOf("Item40"), (Rect{c.firstLeft, c.bottom, 40, 30})) << engine::EnumToText(c.alignment);
    // The second child starts 40 + 10 = 50 after the first, the third 50 + 60 + 10 = 120 after it.
    EXPECT_EQ(RectOf("Item60"), (Rect{c.firstLeft + 50, c.bottom, 60, 30})) << engine::EnumToText(c.alignment);
    EXPECT_EQ(RectOf("Item20"), (Rect{c.firstLeft + 120, c.bottom, 20, 30})) << engine::EnumToText(c.alignment);
  }
}

TEST_F(HorizontalLayouts, ExpandingSpreadsChildrenEvenlyAndControllingSizesThem) {
  HorizontalLayout& layout = Row();
  layout.SetChildAlignment(Alignment::MiddleCenter);
  layout.SetChildForceExpandWidth(true);
  layout.Rebuild();
  // Each child is centred in an equal slot of 300 / 3 = 100. Sharing out only the spare width
  // would put the last two centres at 260 and 360.
  EXPECT_FLOAT_EQ(RectOf("Item40").Center().x, 150);
  EXPECT_FLOAT_EQ(RectOf("Item60").Center().x, 250);
  EXPECT_FLOAT_EQ(RectOf("Item20").Center().x, 350);

  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  layout.Rebuild();
  EXPECT_EQ(RectOf("Item60"), (Rect{200, 200, 100, 100}));
}

TEST_F(HorizontalLayouts, HiddenChildrenLeaveNoGapAndShownOnesAreTakenInAfterTheFrame) {
  Row();
  SceneObject& middle = *rt.Find("Canvas/Row/Item60");
  middle.SetActive(false);
  rt.Step();
  EXPECT_EQ(RectOf("Item20").x, 140) << "the third child closes up on the first";
  middle.SetActive(true);
  rt.Step();
  EXPECT_EQ(RectOf("Item20").x, 200);
}

// The row is placed again after a frame only when something it depends on changed; each of
// these changes must still reach the children by the next frame.
TEST_F(HorizontalLayouts, AnyChangeToTheRowOrItsChildrenIsLaidOutAfterTheFrame) {
  struct Case {
    const char* what;
    std::function<void(HorizontalLayout&)> change;
    Rect item20;
  };
  // Item20 starts at x = 100 + 40 + 60 = 200 and must return there after a script moves it.
  // Narrowing Item60 to 10 gives 150, two gaps of 5 give 210, and right alignment gives 400 − 20 =
  // 380.
  const Case cases[] = {
      {"a script moves a child", [this](HorizontalLayout&) {
         rt.Find("Canvas/Row/Item20")->GetComponent<RectTransform>()->SetAnchoredPosition({5, 5});
       }, {200, 270, 20, 30}},
      {"a child is resized", [this](HorizontalLayout&) {
         rt.Find("Canvas/Row/Item60")->GetComponent<RectTransform>()->SetSizeDelta({10, 30});
       }, {150, 270, 20, 30}},
      {"the row moves", [this](HorizontalLayout&) {
         rt.Find("Canvas/Row")->GetComponent<RectTransform>()->PlaceAt({0, 0, 300, 100});
       }, {100, 70, 20, 30}},
      {"the spacing changes", [](HorizontalLayout& layout) { layout.SetSpacing(5); }, {210, 270, 20, 30}},
      {"the alignment changes",
       [](HorizontalLayout& layout) { layout.SetChildAlignment(Alignment::UpperRight); }, {380, 270, 20, 30}},
  };
  for (const Case& c : cases) {
    HorizontalLayout& layout = Row();
    // Settles the new row first, so that the second step tests the reaction to the change and not
    // the initial layout.
    rt.Step();
    ASSERT_EQ(RectOf("Item20"), (Rect{200, 270, 20, 30})) << c.what;
    c.change(layout);
    rt.Step();
    EXPECT_EQ(RectOf("Item20"), c.item20) << c.what;
    // Frees the path for the next case's row, which has the same name; `layout` is dead from here.
    rt.DestroyNow(*rt.Find("Canvas/Row"));
  }
}
