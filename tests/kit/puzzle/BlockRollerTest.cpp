#include "kit/puzzle/BlockRoller.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TweenManager.h"
#include "kit/puzzle/PuzzleFixture.h"
#include "kit/tools/MaterialAnimation.h"

namespace {

using namespace puzzletest;
using engine::Bounds;

class BlockRollerTest : public PuzzleFixture {};

struct RollCase {
  RotateDir dir;
  float edge;
  Vector3 travel;  // where the centre goes, per edge length
  Vector3 axis;
  float degrees;
};

// Each direction tips over its own bottom edge: the block lands one edge length further on,
// turned a quarter about the matching world axis, back under its parent, counted and stacked.
TEST_F(BlockRollerTest, AForwardRollTipsOverTheBottomEdgeOfItsDirection) {
  const RollCase cases[] = {
      {RotateDir::Up, 1, {0, 0, -1}, {1, 0, 0}, -90},   {RotateDir::Right, 1, {-1, 0, 0}, {0, 0, 1}, 90},
      {RotateDir::Down, 1, {0, 0, 1}, {-1, 0, 0}, -90}, {RotateDir::Left, 1, {1, 0, 0}, {0, 0, -1}, 90},
      {RotateDir::Down, 2, {0, 0, 1}, {-1, 0, 0}, -90},
  };
  float x = -20;
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EnumToText(c.dir) + " edge " + std::to_string(c.edge));
    x += 10;
    BlockRoller& block = Block("B" + std::to_string(static_cast<int>(x)), x, 0, c.dir, 1, Vector3(c.edge));
    rt.Step();
    const Vector3 start = block.GetTransform().Position();
    block.Rotate();
    Settle();
    const Vector3 end = block.GetTransform().Position();
    EXPECT_NEAR(end.x, start.x + c.travel.x * c.edge, 1e-4f);
    EXPECT_NEAR(end.y, c.edge / 2, 1e-4f);
    EXPECT_NEAR(end.z, start.z + c.travel.z * c.edge, 1e-4f);
    EXPECT_TRUE(SameTurn(block.GetTransform().Rotation(), engine::AngleAxis(c.degrees, c.axis)));
    EXPECT_EQ(block.GetTransform().Parent(), &board.GetTransform());
    EXPECT_EQ(block.currentRotateCount, 1);
    EXPECT_TRUE(block.isRotateRightPosition);
    EXPECT_TRUE(block.rb->IsKinematic());
    ASSERT_FALSE(manager.rotatedBlockRollers.empty());
    EXPECT_EQ(manager.rotatedBlockRollers.back().Get(), &block);
    // The shadow already waits one more roll on.
    const Vector3 shadow = block.NextStepShadow()->Position();
    EXPECT_NEAR(shadow.x, end.x + c.travel.x * c.edge, 1e-4f);
    EXPECT_NEAR(shadow.z, end.z + c.travel.z * c.edge, 1e-4f);
  }
  EXPECT_TRUE(engine::Log::Contains("OnComplete!"));
  EXPECT_TRUE(engine::Log::Contains("---------------5"));
}

// A long box lying along z stands up on its far edge: the shadow shows the upright box.
TEST_F(BlockRollerTest, TheShadowAndGroundPointsFollowTheBlocksOwnShape) {
  BlockRoller& block = Block("Long", 0, 0, RotateDir::Up, 1, Vector3(1, 1, 2));
  rt.Step();
  const auto ground = block.result;
  EXPECT_EQ(ground[0], Vector3(0, 0, -1));
  EXPECT_EQ(ground[1], Vector3(-0.5f, 0, 0));
  EXPECT_EQ(ground[2], Vector3(0, 0, 1));
  EXPECT_EQ(ground[3], Vector3(0.5f, 0, 0));
  EXPECT_EQ(block.nextPos, Vector3(0, 0, -1));
  const Bounds landing = block.shadow_bounds;
  EXPECT_NEAR(landing.center.y, 1.0f, 1e-4f);
  EXPECT_NEAR(landing.center.z, -1.5f, 1e-4f);
  EXPECT_NEAR(landing.extents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(landing.extents.z, 0.5f, 1e-4f);
  EXPECT_EQ(block.NextStepShadow()->Parent(), &managerObject.GetTransform());
  EXPECT_EQ(block.NextStepShadow()->GameObject().Name(), "Long_shadow");

  block.Rotate();
  Settle();
  const Bounds standing = block.meshRenderer->GetBounds();
  EXPECT_NEAR(standing.center.z, landing.center.z, 1e-4f);
  EXPECT_NEAR(standing.extents.y, 1.0f, 1e-4f);
}

// A roll into an occupied spot is played back to exactly where it started; the roll is not
// counted or stacked, and taps come back.
TEST_F(BlockRollerTest, ABlockedRollPlaysBackToExactlyItsStartPose) {
  BlockRoller& mover = Block("Mover", 0, 0, RotateDir::Down);
  BlockRoller& wall = Block("Wall", 0, 1, RotateDir::Up);
  auto& flash = wall.GameObject().AddComponent<Scripts::KestGameKit::Tools::MaterialAnimation>();
  int hitWhileRolling = 0, hitWhileResting = 0;
  mover.OnHitWhenRotating.Subscribe([&] { ++hitWhileRolling; });
  wall.OnHitWhenStay.Subscribe([&] { ++hitWhileResting; });
  rt.Step();
  const Vector3 startPos = mover.GetTransform().Position();
  const engine::Quaternion startRot = mover.GetTransform().Rotation();
  manager.RotateBlock(mover);
  EXPECT_FALSE(panel.isCanHitRay);
  Settle();

  EXPECT_EQ(mover.GetTransform().Position(), startPos);
  EXPECT_EQ(mover.GetTransform().Rotation(), startRot);
  EXPECT_EQ(mover.GetTransform().Parent(), &board.GetTransform());
  EXPECT_EQ(mover.currentRotateCount, 0);
  EXPECT_TRUE(manager.rotatedBlockRollers.empty());
  EXPECT_TRUE(manager.doneList.empty());
  EXPECT_TRUE(mover.rb->IsKinematic());
  EXPECT_TRUE(panel.isCanHitRay);
  EXPECT_EQ(hitWhileRolling, 1);
  EXPECT_EQ(hitWhileResting, 1);
  EXPECT_TRUE(engine::Log::Contains("------Wall Blocked"));
  EXPECT_TRUE(flash.CurrentSequence().IsActive());
  EXPECT_TRUE(engine::Log::Contains("OnRewind!"));
  EXPECT_TRUE(engine::Log::Contains("---------------rotatedBlockRollersMover"));
  EXPECT_FALSE(engine::Log::Contains("OnComplete!"));
  // The played-back roll tween is gone, and the block can roll again.
  EXPECT_FALSE(mover.currentTween.IsActive());
  manager.RotateBlock(mover);
  EXPECT_TRUE(mover.isRotate);
}

// Contacts with blocks that only touch the landing spot, or with untagged objects, let the roll
// go on; a grazed block is judged once per roll.
TEST_F(BlockRollerTest, AGrazeIsJudgedOncePerRollAndLetsTheRollFinish) {
  BlockRoller& mover = Block("Mover", 0, 0, RotateDir::Down);
  BlockRoller& side = Block("Side", 1, 1, RotateDir::Up);  // beside the landing spot, faces touching
  auto& plain = rt.CreateObject("Plain");
  rt.Step();
  mover.Rotate();
  const engine::Collision touch(nullptr, &side.GameObject(), nullptr, {}, Vector3(0));
  mover.OnCollisionBegin(touch);
  mover.OnCollisionBegin(touch);
  mover.OnCollisionBegin(engine::Collision(nullptr, &plain, nullptr, {}, Vector3(0)));
  EXPECT_EQ(mover.ignoreDict.size(), 1u);
  int judged = 0;
  for (const auto& line : engine::Log::Captured()) judged += line.text.starts_with("---Hit Side ==> iValue ==>0");
  EXPECT_EQ(judged, 1);
  EXPECT_TRUE(engine::Log::Contains("------Side Passed"));
  Settle();
  EXPECT_EQ(mover.currentRotateCount, 1);
  EXPECT_TRUE(mover.ignoreDict.empty());
}

// Through real contacts of colliders as large as the blocks: a block of either size may roll
// past another to stand face to face with it, and is sent back when the resting one stands
// where it would land (here face to face with it from the start, so the roll is stopped at once).
TEST_F(BlockRollerTest, BlocksOfAnySizeMayRollBesideAnotherButNotIntoIt) {
  struct Case {
    float edge;
    Vector3 wall;  // the resting block's offset, in edge lengths
    bool blocked;
  };
  const Case cases[] = {{1, {1, 0, 1}, false}, {2, {1, 0, 1}, false}, {1, {0, 0, 1}, true}, {2, {0, 0, 1}, true}};
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("edge " + std::to_string(c.edge) + (c.blocked ? ", in the landing spot" : ", beside it"));
    engine::Log::ClearCaptured();
    x += 10;
    const std::string wallName = "Wall" + std::to_string(static_cast<int>(x));
    BlockRoller& mover = Block("Mover" + std::to_string(static_cast<int>(x)), x, 0, RotateDir::Down, 1, Vector3(c.edge), 1.0f);
    Block(wallName, x + c.wall.x * c.edge, c.wall.z * c.edge, RotateDir::Up, 1, Vector3(c.edge), 1.0f);
    rt.Step();
    const Vector3 start = mover.GetTransform().Position();
    manager.RotateBlock(mover);
    Settle();
    EXPECT_TRUE(engine::Log::Contains("---Hit " + wallName)) << "the roll must meet the resting block";
    EXPECT_EQ(engine::Log::Contains("------" + wallName + " Blocked"), c.blocked);
    EXPECT_EQ(mover.currentRotateCount, c.blocked ? 0 : 1);
    EXPECT_NEAR(mover.GetTransform().Position().z, start.z + (c.blocked ? 0 : c.edge), 1e-4f);
  }
}

TEST_F(BlockRollerTest, OverlapValueIsTheSharedVolumeAndTouchingIsNone) {
  struct Case {
    const char* what;
    Bounds a, b;
    float value;
  };
  const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  const Case cases[] = {
      {"apart", unit, {{2, 0, 0}, {0.5f, 0.5f, 0.5f}}, 0},
      {"corners touching", unit, {{1, 1, 1}, {0.5f, 0.5f, 0.5f}}, 0},
      {"unit faces touching", unit, {{0, 0, 1}, {0.5f, 0.5f, 0.5f}}, 0},
      {"unit faces touching, boxes rounded", unit, {{0, 0, 1.0000001f}, {0.50000006f, 0.49999997f, 0.50000006f}}, 0},
      {"half a unit apart along x", unit, {{0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}}, 0.5f},
      {"a 1 x 2 face touching", {{0, 0, 0}, {0.5f, 1, 0.5f}}, {{0, 0, 1}, {0.5f, 1, 0.5f}}, 0},
      {"faces of edge 2 touching", {{0, 1, 0}, {1, 1, 1}}, {{0, 1, 2}, {1, 1, 1}}, 0},
      {"edges of edge 2 touching", {{0, 1, 0}, {1, 1, 1}}, {{2, 1, 2}, {1, 1, 1}}, 0},
      {"edge 2 cubes half overlapping", {{0, 1, 0}, {1, 1, 1}}, {{0, 1, 1}, {1, 1, 1}}, 4},
      // A full unit of overlap is a real overlap, not a touch.
      {"the same unit cube", unit, unit, 1},
      {"the same cube of edge 2", {{3, 1, 0}, {1, 1, 1}}, {{3, 1, 0}, {1, 1, 1}}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(BlockRoller::CheckBoundsIntersectValue(c.a, c.b), c.value);
  }
}

TEST_F(BlockRollerTest, AnUndoRollGoesBackToTheLastSpotAndDirection) {
  BlockRoller& block = Block("Block", 0, 0, RotateDir::Left, 1);
  rt.Step();
  const Vector3 startPos = block.GetTransform().Position();
  const engine::Quaternion startRot = block.GetTransform().Rotation();
  block.Rotate();
  Settle();
  manager.BackToLastRotate();
  EXPECT_EQ(block.dir, RotateDir::Right);
  engine::SceneObject& shadow = block.NextStepShadow()->GameObject();
  rt.Step();
  // The shadow keeps out of sight for the length of the undo.
  EXPECT_EQ(shadow.Layer(), engine::Layers::NameToLayer("Invisible") < 0 ? 0 : engine::Layers::NameToLayer("Invisible"));
  EXPECT_FLOAT_EQ(block.shadow_meshRenderer->GetMaterial()->GetColor().a, 0.0f);
  EXPECT_FALSE(undoObject.ActiveSelf());
  Settle();

  EXPECT_LT(glm::distance(block.GetTransform().Position(), startPos), 1e-4f);
  EXPECT_TRUE(SameTurn(block.GetTransform().Rotation(), startRot));
  EXPECT_EQ(block.dir, RotateDir::Left);
  EXPECT_EQ(block.currentRotateCount, 0);
  EXPECT_FALSE(block.isRotateRightPosition);
  EXPECT_TRUE(manager.rotatedBlockRollers.empty());
  EXPECT_TRUE(undoObject.ActiveSelf());
  EXPECT_TRUE(panel.isCanHitRay);
  EXPECT_EQ(shadow.Layer(), 0);
  EXPECT_NEAR(block.NextStepShadow()->Position().x, startPos.x + 1, 1e-4f);
  rt.StepSeconds(0.35);
  EXPECT_NEAR(block.shadow_meshRenderer->GetMaterial()->GetColor().a, 89.0f / 255.0f, 1e-4f);
  EXPECT_TRUE(engine::Log::Contains("---------------Back0"));

  // An undo with nothing counted still rolls back, but the count stays at 0.
  block.BackToLastRotate();
  Settle();
  EXPECT_EQ(block.currentRotateCount, 0);
  EXPECT_NEAR(block.GetTransform().Position().x, startPos.x - 1, 1e-4f);
}

// An undo that cannot get back (something now stands where the block came from) is played
// back like a blocked roll, and the block stays that roll's block: back on the undo stack, in
// its own direction, its shadow and the undo button showing.
TEST_F(BlockRollerTest, ABlockedUndoLeavesTheRollInPlaceAndUndoable) {
  BlockRoller& block = Block("Block", 0, 0, RotateDir::Down, 1);
  rt.Step();
  block.Rotate();
  Settle();
  const Vector3 rolledTo = block.GetTransform().Position();
  Block("Intruder", 0, 0, RotateDir::Up);
  rt.Step();
  manager.BackToLastRotate();
  Settle();

  EXPECT_EQ(block.GetTransform().Position(), rolledTo);
  EXPECT_EQ(block.dir, RotateDir::Down);
  EXPECT_EQ(block.currentRotateCount, 1);
  ASSERT_EQ(manager.rotatedBlockRollers.size(), 1u);
  EXPECT_EQ(manager.rotatedBlockRollers.back().Get(), &block);
  EXPECT_TRUE(undoObject.ActiveSelf());
  EXPECT_TRUE(panel.isCanHitRay);
  EXPECT_EQ(block.NextStepShadow()->GameObject().Layer(), 0);
  EXPECT_NEAR(block.NextStepShadow()->Position().z, rolledTo.z + 1, 1e-4f);
}

TEST_F(BlockRollerTest, ARollAskedForDuringARollIsIgnored) {
  BlockRoller& block = Block("Block", 0, 0, RotateDir::Up, 2);
  rt.Step();
  block.Rotate();
  rt.StepFrames(5);
  block.Rotate();
  block.BackToLastRotate();
  Settle();
  EXPECT_EQ(block.currentRotateCount, 1);
  EXPECT_NEAR(block.GetTransform().Position().z, -1.0f, 1e-4f);
  EXPECT_EQ(block.dir, RotateDir::Up);
}

// Without the manager's pivot a roll cannot start; the block must not be left marked as
// rolling, which would refuse every roll after the pivot is set.
TEST_F(BlockRollerTest, NoRollStartsWithoutThePivot) {
  BlockRoller& block = Block("Block", 0, 0, RotateDir::Up, 1);
  rt.Step();
  manager.temporaryParent = nullptr;
  block.Rotate();
  block.BackToLastRotate();
  EXPECT_FALSE(block.isRotate);
  EXPECT_EQ(block.dir, RotateDir::Up);
  EXPECT_TRUE(block.rb->IsKinematic());
  EXPECT_TRUE(engine::Log::Contains("Block: cannot roll, the block manager has no temporaryParent"));

  manager.temporaryParent = &pivot;
  block.Rotate();
  Settle();
  EXPECT_EQ(block.currentRotateCount, 1);
}

TEST_F(BlockRollerTest, TheAuthoringStepMarksEveryEdgeMidpointOnce) {
  BlockRoller& block = Block("Block", 3, 2, RotateDir::Up);
  ASSERT_EQ(block.refVertices.size(), 12u);
  int onGround = 0;
  for (const auto& point : block.refVertices) {
    ASSERT_TRUE(point);
    EXPECT_EQ(point->Parent(), &block.GetTransform());
    EXPECT_TRUE(point->GameObject().Name().starts_with("Vertice "));
    const Vector3 local = point->Position() - Vector3(3, 0.5f, 2);
    // An edge midpoint has one coordinate 0 and the other two at the half-size.
    int halves = 0;
    for (int a = 0; a < 3; ++a) halves += std::abs(std::abs(local[a]) - 0.5f) < 1e-6f;
    EXPECT_EQ(halves, 2);
    onGround += std::abs(point->Position().y) < 0.01f;
  }
  EXPECT_EQ(onGround, 4);

  // Again, the midpoints are known: nothing new is made. In editor mode the list is kept.
  const size_t children = block.GameObject().ChildCount();
  block.isEditorMode = true;
  block.DrawVertices();
  EXPECT_EQ(block.GameObject().ChildCount(), children);
  EXPECT_EQ(block.refVertices.size(), 12u);

  EXPECT_TRUE(BlockRoller::Vector3MatchLine({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(BlockRoller::Vector3MatchLine({1, 2, 3}, {1, 2, 3}));
  EXPECT_FALSE(BlockRoller::Vector3MatchLine({0, 0, 0}, {0, 1, 1}));
}

TEST_F(BlockRollerTest, TheShadowGoesWithItsBlock) {
  BlockRoller& block = Block("Block", 0, 0, RotateDir::Up);
  rt.Step();
  engine::Ref<engine::SceneObject> shadow(&block.NextStepShadow()->GameObject());
  block.SetShadowActive(false);
  EXPECT_FALSE(shadow->ActiveSelf());
  engine::Destroy(&block.GameObject());
  rt.Step();
  EXPECT_FALSE(shadow);
}

TEST_F(BlockRollerTest, FlipAxisTurnsEachDirectionAround) {
  EXPECT_EQ(BlockRoller::FlipAxis(RotateDir::Up), RotateDir::Down);
  EXPECT_EQ(BlockRoller::FlipAxis(RotateDir::Down), RotateDir::Up);
  EXPECT_EQ(BlockRoller::FlipAxis(RotateDir::Right), RotateDir::Left);
  EXPECT_EQ(BlockRoller::FlipAxis(RotateDir::Left), RotateDir::Right);
}

}  // namespace
