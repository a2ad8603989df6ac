#include "kit/manager/BlockManager.h"

#include "engine/app/Log.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/puzzle/BlockRoller.h"
#include "kit/ui/ClickCheckPanel.h"

namespace Scripts::KestGameKit::Manager {

using UI::Panel::ClickCheckPanel;

engine::RuntimeStatic<bool> BlockManager::_applicationIsQuit;
engine::RuntimeStatic<engine::Ref<BlockManager>> BlockManager::instance;

BlockManager* BlockManager::Instance() { return _applicationIsQuit.Get() ? nullptr : instance.Get().Get(); }

void BlockManager::Reflect(engine::FieldVisitor& v) {
  v.Field("blockRollers", blockRollers);
  v.Field("rotatedBlockRollers", rotatedBlockRollers);
  v.Field("currentBlockRoller", currentBlockRoller);
  v.Field("shadows", shadows);
  v.Field("temporaryParent", temporaryParent);
  v.Field("shadowMat", shadowMat);
  v.Op("BackToLastRotate", this, &BlockManager::BackToLastRotate);
  v.Op("CheckAllBlockIsRotateRight", this, &BlockManager::CheckAllBlockIsRotateRight);
}

void BlockManager::OnCreate() {
  if (instance.Get()) return;
  instance = engine::Ref<BlockManager>(this);
  GameObject().SetKeptAcrossLoads(true);
}

// The lists arrive as copies, so handing back the very lists this manager holds re-arms the
// same blocks instead of emptying them; a block that is given again keeps a single listener.
void BlockManager::Init(std::vector<engine::Ref<BlockRoller>> blocks,
                        std::vector<engine::Ref<engine::SceneObject>> targets) {
  blockRollers.clear();
  rotatedBlockRollers.clear();
  shadows.clear();
  blockRollers = std::move(blocks);
  shadows = std::move(targets);
  for (auto& block : blockRollers) {
    if (!block) continue;
    block->OnRotateFinshed.Unsubscribe(this, &BlockManager::CheckAllBlockIsRotateRight);
    block->OnRotateFinshed.Subscribe(this, &BlockManager::CheckAllBlockIsRotateRight);
  }
}

void BlockManager::RotateBlock(BlockRoller& block) {
  if (auto* panel = ClickCheckPanel::Instance()) panel->isCanHitRay = false;
  currentBlockRoller.Reset(&block);
  block.Rotate();
}

void BlockManager::BackToLastRotate() {
  // A block destroyed since its roll cannot be rolled back; it drops off the stack.
  while (!rotatedBlockRollers.empty() && !rotatedBlockRollers.back()) rotatedBlockRollers.pop_back();
  if (rotatedBlockRollers.empty()) return;
  if (auto* panel = ClickCheckPanel::Instance()) {
    panel->isCanHitRay = false;
    panel->SetUndoButtonEnableValue(false);
  }
  currentBlockRoller = rotatedBlockRollers.back();
  rotatedBlockRollers.pop_back();
  currentBlockRoller->BackToLastRotate();
}

void BlockManager::ReleaseTemporaryRoot() {
  // A finishing step may touch the list; walk the steps as they stood.
  auto pending = doneList;
  for (auto& done : pending) done();
}

void BlockManager::CheckAllBlockIsRotateRight() {
  for (auto& block : blockRollers)
    if (block && !block->isRotateRightPosition) return;
  if (auto* panel = ClickCheckPanel::Instance()) {
    panel->SetUndoButtonEnableValue(false);
    panel->isCanHitRay = false;
    panel->GameObject().SetActive(false);
  }
  engine::Log::Info("All Block Is Rotate Right");
  ClosBlockShadow();
  HideShadows();
  if (auto* game = GameManagerApi::Current()) game->LevelVictory();
}

void BlockManager::ClosBlockShadow() {
  for (auto& block : blockRollers)
    if (block) block->SetShadowActive(false);
}

void BlockManager::HideShadows() {
  for (auto& target : shadows)
    if (target) target->SetActive(false);
}

}  // namespace Scripts::KestGameKit::Manager
