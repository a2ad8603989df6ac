/*
 * Checks how ClickCheckPanel turns a press into a roll of the block under it, how a hold ends, and
 * which of its two undo switches reaches the button. PressOn projects a world point through the
 * test camera, so the panel's ray back from the screen runs through that point. The panel, the
 * manager and the undo object come from PuzzleFixture.
 */
#include "kit/ui/ClickCheckPanel.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "kit/puzzle/PuzzleFixture.h"

namespace {

using namespace puzzletest;

class ClickCheckPanelTest : public PuzzleFixture {
protected:
  ClickCheckPanelTest() {
    // From a height of 10, looking 60 degrees down toward -z, the middle of the view meets the
    // ground near z = 0.2, so points around the origin are on screen.
    camera.GameObject().GetTransform().SetPosition(Vector3(0, 10, 6));
    camera.GameObject().GetTransform().SetEulerAngles(Vector3(60, 180, 0));
  }
  engine::PointerEventData PressOn(const Vector3& world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    engine::PointerEventData event;
    event.position = {screen.x, screen.y};
    event.held = true;
    return event;
  }

  engine::Camera& camera = rt.CreateObject("Camera").AddComponent<engine::Camera>();
};

TEST_F(ClickCheckPanelTest, APressAndReleaseInOneFrameEndTheHoldAtThatFramesStep) {
  panel.OnPointerDown(PressOn(Vector3(0, 0, 0)));
  EXPECT_TRUE(panel.isPress);
  // The release arrives before any frame has run since the press, so the hold must end in the very
  // next step.
  engine::Input::InjectRelease({0, 0});
  rt.Step();
  EXPECT_FALSE(panel.isPress);
}

// A press rolls the block its ray meets, and only while taps are on; presses beside every
// block, or before the scene gave a camera, roll nothing.
TEST_F(ClickCheckPanelTest, APressRollsTheBlockUnderItWhileTapsAreOn) {
  BlockRoller& block = Block("Block", 1, 0, RotateDir::Up);
  rt.Step();
  const Vector3 centre = block.GetTransform().Position();

  panel.OnPointerDown(PressOn(centre));
  EXPECT_FALSE(block.isRotate);  // no camera yet

  panel.SetSceneParameter(&camera);
  panel.isCanHitRay = false;
  panel.OnPointerDown(PressOn(centre));
  EXPECT_FALSE(block.isRotate);

  panel.isCanHitRay = true;
  // A press that meets no block leaves the switch on, so the press after it can still roll one.
  panel.OnPointerDown(PressOn(Vector3(-2, 0, 0)));
  EXPECT_FALSE(block.isRotate);
  EXPECT_TRUE(panel.isCanHitRay);

  panel.OnPointerDown(PressOn(centre));
  EXPECT_TRUE(block.isRotate);
  // Rolling a block turns taps off, which keeps a further press from starting another roll.
  EXPECT_FALSE(panel.isCanHitRay);
  EXPECT_EQ(manager.currentBlockRoller.Get(), &block);
}

TEST_F(ClickCheckPanelTest, OnlyTheRealUndoSwitchMovesTheButton) {
  // The real switch is set first and the other then asks for the opposite, in both directions, so
  // a button moved by the wrong one would show up.
  panel.SetUndoButtonEnableValue(false);
  panel.SetUndoButtonEnableValueFake(true);
  EXPECT_FALSE(undoObject.ActiveSelf());
  panel.SetUndoButtonEnableValue(true);
  panel.SetUndoButtonEnableValueFake(false);
  EXPECT_TRUE(undoObject.ActiveSelf());
  EXPECT_EQ(ClickCheckPanel::Instance(), &panel);
  EXPECT_EQ(ClickCheckPanel::panelName, Scripts::KestGameKit::Data::PanelName::ClickedCheck);
}

}  // namespace
