#include "kit/scene/PuzzleScene.h"

#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "kit/manager/BlockManager.h"
#include "kit/puzzle/BlockRoller.h"
#include "kit/ui/ClickCheckPanel.h"

namespace {

using Scripts::KestGameKit::Manager::BlockManager;
using Scripts::KestGameKit::OPhysics::BlockRoller;
using Scripts::KestGameKit::Scene::PuzzleScene;
using Scripts::KestGameKit::UI::Panel::ClickCheckPanel;
using Cell = std::pair<int, int>;

// The rules of the board as a player sees them: every block is a unit cube on a grid cell
// that moves one cell per roll in its own direction, and a roll onto a cell that another block
// (or a fixed obstacle) stands on is played back. Counts never need to pass their targets,
// since only an undo brings a count down again.
struct Board {
  struct Piece {
    Cell start;
    Cell step;
    int target;
  };
  std::vector<Piece> pieces;
  std::set<Cell> fixed;

  Cell At(size_t i, int count) const {
    const Piece& p = pieces[i];
    return {p.start.first + p.step.first * count, p.start.second + p.step.second * count};
  }
  bool Free(const std::vector<int>& counts, Cell cell) const {
    if (fixed.contains(cell)) return false;
    for (size_t i = 0; i < pieces.size(); ++i)
      if (At(i, counts[i]) == cell) return false;
    return true;
  }
  /// The shortest sequence of blocks to roll that brings every block to its target.
  std::optional<std::vector<size_t>> Solve() const {
    const std::vector<int> start(pieces.size(), 0);
    std::map<std::vector<int>, std::pair<std::vector<int>, size_t>> from{{start, {{}, 0}}};
    std::deque<std::vector<int>> open{start};
    while (!open.empty()) {
      std::vector<int> counts = open.front();
      open.pop_front();
      bool won = true;
      for (size_t i = 0; i < pieces.size(); ++i) won = won && counts[i] == pieces[i].target;
      if (won) {
        std::vector<size_t> moves;
        for (auto s = counts; s != start; s = from.at(s).first) moves.insert(moves.begin(), from.at(s).second);
        return moves;
      }
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (counts[i] >= pieces[i].target || !Free(counts, At(i, counts[i] + 1))) continue;
        auto next = counts;
        ++next[i];
        if (from.emplace(next, std::make_pair(counts, i)).second) open.push_back(next);
      }
    }
    return std::nullopt;
  }
};

Cell CellOf(const engine::Vector3& p) { return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))}; }

Cell StepOf(BlockRoller::RotateDir dir) {
  switch (dir) {
    case BlockRoller::RotateDir::Up: return {0, -1};
    case BlockRoller::RotateDir::Right: return {-1, 0};
    case BlockRoller::RotateDir::Down: return {0, 1};
    case BlockRoller::RotateDir::Left: return {1, 0};
  }
  return {0, 0};
}

// The shipped puzzle scene, run headless.
class PuzzleSceneTest : public testing::Test {
protected:
  PuzzleSceneTest() {
    engine::Resources::LoadScene("scenes/Puzzle", rt);
    // The scene builds the first level on its first frame, the blocks set up on theirs.
    rt.StepFrames(2);
  }
  PuzzleScene& Scene() const { return *rt.Find("PuzzleManager")->GetComponent<PuzzleScene>(); }
  std::vector<BlockRoller*> Blocks() const {
    std::vector<BlockRoller*> blocks;
    for (auto& ref : BlockManager::Instance()->blockRollers) blocks.push_back(ref.Get());
    return blocks;
  }
  Board Read() const {
    Board board;
    for (BlockRoller* block : Blocks()) {
      EXPECT_EQ(block->GetTransform().LossyScale(), engine::Vector3(1.0f)) << block->Name();
      EXPECT_EQ(block->GetComponent<engine::MeshRenderer>()->GetBounds().Size(), engine::Vector3(1.0f)) << block->Name();
      board.pieces.push_back({CellOf(block->GetTransform().Position()), StepOf(block->dir), block->targetRotateCount});
    }
    Scene().currentLevel->ForEachInSubtree([&board](engine::SceneObject& object) {
      if (object.CompareTag("RollerBlock") && !object.GetComponent<BlockRoller>())
        board.fixed.insert(CellOf(object.GetTransform().Position()));
    });
    return board;
  }
  /// A player's tap on the block, through the puzzle camera and the click panel.
  void Tap(BlockRoller& block) {
    ClickCheckPanel& panel = *ClickCheckPanel::Instance();
    const engine::Vector3 screen = panel.cur_camera->WorldToScreenPoint(block.GetTransform().Position());
    panel.RaycastHitCarsite(engine::Vector3(screen.x, screen.y, 0.0f));
    ASSERT_TRUE(block.isRotate) << "the tap on " << block.Name() << " did not reach it";
    for (int i = 0; i < 120 && block.isRotate; ++i) rt.Step();
    ASSERT_FALSE(block.isRotate);
  }

  engine::Runtime rt;
};

// Every shipped level is solved by a search over roll sequences, and the solution is then
// played by taps on the real blocks, which must follow the search's board roll by roll. On
// the way, every block the search holds stopped is tapped too: the real one must be played
// back to where it stood.
TEST_F(PuzzleSceneTest, EveryShippedLevelIsSolvableByTaps) {
  PuzzleScene& scene = Scene();
  const int levels = static_cast<int>(scene.levels.size());
  ASSERT_GE(levels, 3);
  size_t previousLength = 0;
  int stopped = 0;
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("puzzle level " + std::to_string(level + 1));
    ASSERT_EQ(scene.curLevel, level);
    const Board board = Read();
    const auto solution = board.Solve();
    ASSERT_TRUE(solution) << "no sequence of rolls solves it";
    // Later levels ask for more rolls.
    EXPECT_GT(solution->size(), previousLength);
    previousLength = solution->size();

    std::vector<int> counts(board.pieces.size(), 0);
    const auto blocks = Blocks();
    for (size_t move : *solution) {
      ASSERT_FALSE(scene.isSolved);
      for (size_t i = 0; i < blocks.size(); ++i) {
        if (counts[i] >= board.pieces[i].target || board.Free(counts, board.At(i, counts[i] + 1))) continue;
        Tap(*blocks[i]);
        ASSERT_EQ(blocks[i]->currentRotateCount, counts[i]) << blocks[i]->Name() << " was not stopped";
        ASSERT_EQ(CellOf(blocks[i]->GetTransform().Position()), board.At(i, counts[i])) << blocks[i]->Name();
        ++stopped;
      }
      Tap(*blocks[move]);
      ++counts[move];
      for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(blocks[i]->currentRotateCount, counts[i]) << blocks[i]->Name();
        ASSERT_EQ(CellOf(blocks[i]->GetTransform().Position()), board.At(i, counts[i])) << blocks[i]->Name();
      }
    }
    EXPECT_TRUE(scene.isSolved);
    EXPECT_EQ(scene.solvedCount, level + 1);
    rt.StepSeconds(scene.nextLevelDelay + 0.1);
  }
  EXPECT_GT(stopped, 0);
  // After the last level the first comes again.
  EXPECT_EQ(scene.curLevel, 0);
  EXPECT_FALSE(scene.isSolved);
}

TEST_F(PuzzleSceneTest, LevelsWrapAroundAndARestartBuildsAFreshCopy) {
  PuzzleScene& scene = Scene();
  const int levels = static_cast<int>(scene.levels.size());
  scene.LoadLevel(-1);
  EXPECT_EQ(scene.curLevel, levels - 1);
  rt.Step();
  scene.NextLevel();
  EXPECT_EQ(scene.curLevel, 0);
  rt.Step();
  auto blocks = Blocks();
  Tap(*blocks[0]);
  scene.RestartLevel();
  rt.Step();
  EXPECT_EQ(Blocks()[0]->currentRotateCount, 0);
  EXPECT_TRUE(BlockManager::Instance()->rotatedBlockRollers.empty());
  EXPECT_TRUE(ClickCheckPanel::Instance()->isCanHitRay);
  EXPECT_EQ(rt.Find("LevelRoot")->ChildCount(), 1u);
}

}  // namespace
