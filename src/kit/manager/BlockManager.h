#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/render/Material.h"

namespace Scripts::KestGameKit::OPhysics {
class BlockRoller;
}

namespace Scripts::KestGameKit::Manager {

/// The scene-wide controller of the block-rolling puzzle: it knows the level's blocks, starts
/// the roll of the block the player chose, keeps the stack of finished rolls for undo, owns the
/// pivot object and the shadow material the blocks share, and declares the level won once every
/// block stands at its target count. The first manager made becomes `Instance` and survives
/// scene loads; a later one is left alone.
class BlockManager final : public engine::Behaviour {
  ENGINE_COMPONENT(BlockManager)

public:
  using BlockRoller = OPhysics::BlockRoller;

  /// The manager, or null when none exists (or it is gone).
  static BlockManager* Instance();

  /// The level's blocks; the win check walks them in order.
  std::vector<engine::Ref<BlockRoller>> blockRollers;
  /// Blocks in the order of their finished forward rolls, top last: the top is undone first.
  std::vector<engine::Ref<BlockRoller>> rotatedBlockRollers;
  /// The block last told to roll or undo.
  engine::Ref<BlockRoller> currentBlockRoller;
  /// The level's target indicators, hidden once the puzzle is solved.
  std::vector<engine::Ref<engine::SceneObject>> shadows;
  /// The shared pivot under which a rolling block is turned.
  engine::Ref<engine::SceneObject> temporaryParent;
  /// Material of every block's next-step shadow.
  std::shared_ptr<engine::Material> shadowMat;
  /// Finishing steps of blocked rolls, waiting for their rewind to end.
  std::vector<std::function<void()>> doneList;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  /// Takes the level's blocks and target indicators in place of the ones held so far, and
  /// has every block run the win check after each of its finished rolls and undos.
  void Init(std::vector<engine::Ref<BlockRoller>> blocks, std::vector<engine::Ref<engine::SceneObject>> targets);
  /// Starts the roll of `block`; taps stay off until it has finished.
  void RotateBlock(BlockRoller& block);
  /// Undoes the last finished roll; nothing when there is none.
  void BackToLastRotate();
  /// Runs every pending finishing step in order, keeping them in the list.
  void ReleaseTemporaryRoot();
  /// The win check: when every block stands at its target count, closes the puzzle's input and
  /// reports the level as won.
  void CheckAllBlockIsRotateRight();

private:
  void ClosBlockShadow();
  void HideShadows();

  static engine::RuntimeStatic<bool> _applicationIsQuit;
  static engine::RuntimeStatic<engine::Ref<BlockManager>> instance;
};

}  // namespace Scripts::KestGameKit::Manager
