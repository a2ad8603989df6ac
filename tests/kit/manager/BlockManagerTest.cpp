#include "kit/manager/BlockManager.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/puzzle/PuzzleFixture.h"

namespace {

using namespace puzzletest;
using Scripts::KestGameKit::Manager::GameManagerApi;

// Stands in for the game's manager and counts the wins it is told of.
class WinCounter final : public GameManagerApi {
public:
  int victories = 0;
  Scripts::KestGameKit::Manager::PanelManager* PanelMgr() override { return nullptr; }
  std::shared_ptr<Scripts::KestGameKit::Data::GameConfig> Config() const override { return nullptr; }
  int Gold() const override { return 0; }
  bool IsLevelFirstTap() const override { return false; }
  void SetLevelFirstTap(bool) override {}
  void AddGoldText(Scripts::KestGameKit::UI::GoldPanel&) override {}
  void GameManagerLoadPanel(Scripts::KestGameKit::Data::PanelName) override {}
  void GameMangerGoldUpdate(int) override {}
  void GoldUpdateWithoutSave(int) override {}
  void LevelStarted() override {}
  void LevelVictory() override { ++victories; }
  void LevelFailed() override {}
  void NextLevel() override {}
  void RestartLevel() override {}
  const std::string& ProtectionStr() const override { return noItems; }
  const std::string& WeaponStr() const override { return noItems; }
  void GameManagerSaveEquipment(const std::vector<std::string>&,
                                const std::vector<std::string>&) override {}
  engine::Event<int>& DataUpdateEvent() override { return dataUpdate; }

private:
  // ProtectionStr and WeaponStr return this by reference, so it has to live as long as the object.
  std::string noItems;
  engine::Event<int> dataUpdate;
};

class BlockManagerTest : public PuzzleFixture {
protected:
  BlockManagerTest() {
    GameManagerApi::SetProvider([this]() -> GameManagerApi* { return &game; });
  }
  // Target goes in as the second list, which the manager keeps as its shadows and hides on a win.
  void Arm(std::initializer_list<BlockRoller*> blocks) {
    std::vector<engine::Ref<BlockRoller>> list;
    for (auto* b : blocks) list.emplace_back(b);
    manager.Init(list, {&target});
  }
  // Settling lets the roll finish, and only a finished roll changes the count, the undo stack and
  // the win.
  void Roll(BlockRoller& block) {
    manager.RotateBlock(block);
    Settle();
  }
  void Undo() {
    manager.BackToLastRotate();
    Settle();
  }

  WinCounter game;
  engine::SceneObject& target = rt.CreateObject("Target");
};

TEST_F(BlockManagerTest, UndoTakesRollsBackNewestFirstAcrossBlocks) {
  // The target counts of 5 are out of reach here, with two rolls of A and one of B, so no win
  // interferes with the undos.
  BlockRoller& a = Block("A", 0, 0, RotateDir::Up, 5);
  BlockRoller& b = Block("B", 3, 0, RotateDir::Left, 5);
  Arm({&a, &b});
  rt.Step();
  Roll(a);
  Roll(b);
  Roll(a);
  // One entry for each roll, so A stands in the stack twice.
  ASSERT_EQ(manager.rotatedBlockRollers.size(), 3u);
  std::vector<std::string> undone;
  for (int i = 0; i < 3; ++i) {
    Undo();
    undone.push_back(manager.currentBlockRoller->Name());
  }
  EXPECT_EQ(undone, (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(a.currentRotateCount, 0);
  EXPECT_EQ(b.currentRotateCount, 0);
  EXPECT_NEAR(a.GetTransform().Position().z, 0.0f, 1e-4f);
  EXPECT_NEAR(b.GetTransform().Position().x, 3.0f, 1e-4f);

  // With nothing left, an undo leaves taps and the button alone.
  panel.isCanHitRay = true;
  manager.BackToLastRotate();
  EXPECT_TRUE(panel.isCanHitRay);
  EXPECT_TRUE(undoObject.ActiveSelf());
  EXPECT_FALSE(a.isRotate);
}

// The level is won at the finished roll that brings the last block to its exact count; a
// block rolled past its count holds the win off until it is undone back to it.
TEST_F(BlockManagerTest, TheWinComesAtExactTargetCountsOnly) {
  // The last argument is the exact count a block needs. B needs 0 and is right without a roll, so
  // the win hangs on A and C.
  BlockRoller& a = Block("A", 0, 0, RotateDir::Up, 1);
  BlockRoller& b = Block("B", 3, 0, RotateDir::Left, 0);
  BlockRoller& c = Block("C", 6, 0, RotateDir::Left, 1);
  Arm({&a, &b, &c});
  rt.Step();
  Roll(a);
  // A now stands at 2 with a target of 1, so C reaching its own target below does not win.
  Roll(a);
  EXPECT_FALSE(a.isRotateRightPosition);
  Roll(c);
  EXPECT_EQ(game.victories, 0);
  // Undo takes back c first: still no win.
  Undo();
  EXPECT_EQ(game.victories, 0);
  Roll(c);
  EXPECT_EQ(game.victories, 0);
  // The first undo takes back C, the second A's extra roll. A is then right at 1 but C is at 0, so
  // the win still waits for C's next roll.
  Undo();
  Undo();
  EXPECT_TRUE(a.isRotateRightPosition);
  EXPECT_EQ(game.victories, 0);
  Roll(c);

  EXPECT_EQ(game.victories, 1);
  EXPECT_TRUE(engine::Log::Contains("All Block Is Rotate Right"));
  EXPECT_FALSE(panelObject.ActiveSelf());
  EXPECT_FALSE(panel.isCanHitRay);
  EXPECT_FALSE(undoObject.ActiveSelf());
  EXPECT_FALSE(target.ActiveSelf());
  // Winning also puts away the next-step shadow of every block, including B, which was never
  // rolled.
  for (BlockRoller* block : {&a, &b, &c}) {
    EXPECT_FALSE(block->isShowShadow);
    EXPECT_FALSE(block->NextStepShadow()->GameObject().ActiveSelf());
  }
}

TEST_F(BlockManagerTest, InitWithTheListsItHoldsKeepsOneListenerPerBlock) {
  BlockRoller& a = Block("A", 0, 0, RotateDir::Up, 1);
  Arm({&a});
  // The arguments are the manager's own lists, so Init must not empty them before it has read
  // them. It also has to drop the listener it added the first time, or one finished roll would be
  // handled twice.
  manager.Init(manager.blockRollers, manager.shadows);
  ASSERT_EQ(manager.blockRollers.size(), 1u);
  EXPECT_EQ(manager.shadows.size(), 1u);
  EXPECT_EQ(a.OnRotateFinshed.ListenerCount(), 1u);
  rt.Step();
  Roll(a);
  EXPECT_EQ(game.victories, 1);
}

TEST_F(BlockManagerTest, InitStartsAFreshUndoStack) {
  BlockRoller& a = Block("A", 0, 0, RotateDir::Up, 3);
  Arm({&a});
  rt.Step();
  Roll(a);
  // The earlier roll left one entry on the stack; without a reset, an undo in the new level would
  // take back a roll from the old one.
  Arm({&a});
  EXPECT_TRUE(manager.rotatedBlockRollers.empty());
}

// Taps stay off from the roll request until that block's running roll has finished, even when
// the request came while it already rolled.
TEST_F(BlockManagerTest, ARollRequestDuringARollKeepsTapsOffUntilTheRollEnds) {
  BlockRoller& a = Block("A", 0, 0, RotateDir::Up, 3);
  Arm({&a});
  rt.Step();
  manager.RotateBlock(a);
  // Five frames leave the roll still under way when the second request comes.
  rt.StepFrames(5);
  // Taps are switched on by hand so that the second request can be seen switching them off again.
  panel.isCanHitRay = true;
  manager.RotateBlock(a);
  EXPECT_FALSE(panel.isCanHitRay);
  Settle();
  EXPECT_TRUE(panel.isCanHitRay);
  // The second request added no roll of its own, so the count is 1 and not 2.
  EXPECT_EQ(a.currentRotateCount, 1);
}

TEST_F(BlockManagerTest, PendingFinishingStepsRunOnEveryPivotReadAndStay) {
  int runs = 0;
  // Each read of the pivot runs both steps and adds 1 + 10 = 11, so two reads give 22. The steps
  // stay in the list afterwards.
  manager.doneList.push_back([&] { ++runs; });
  manager.doneList.push_back([&] { runs += 10; });
  BlockRoller& a = Block("A", 0, 0, RotateDir::Up);
  EXPECT_EQ(a.TemporaryParent(), &pivot.GetTransform());
  a.TemporaryParent();
  EXPECT_EQ(runs, 22);
  EXPECT_EQ(manager.doneList.size(), 2u);
}

TEST_F(BlockManagerTest, TheFirstManagerStaysTheInstanceAndOutlivesSceneLoads) {
  EXPECT_EQ(BlockManager::Instance(), &manager);
  EXPECT_TRUE(managerObject.KeptAcrossLoads());
  // A second manager takes over neither the instance nor the protection from scene loads.
  auto& second = rt.CreateObject("Second").AddComponent<BlockManager>();
  EXPECT_EQ(BlockManager::Instance(), &manager);
  EXPECT_FALSE(second.GameObject().KeptAcrossLoads());
}

}  // namespace
