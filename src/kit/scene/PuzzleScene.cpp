/*
 * Plays a list of block puzzle levels in an endless loop, one live copy of a level template at a
 * time. LoadLevel is the single way in: the first frame, a restart and the step to the next level
 * all go through it, and it clears the old level before building the new one. LevelVictory marks
 * the level solved and schedules NextLevel, which loads the following index.
 */
#include "kit/scene/PuzzleScene.h"

#include "engine/app/Log.h"
#include "engine/app/Text.h"
#include "engine/core/Runtime.h"
#include "kit/manager/BlockManager.h"
#include "kit/manager/PanelManager.h"
#include "kit/puzzle/BlockRoller.h"
#include "kit/ui/ClickCheckPanel.h"

namespace Scripts::KestGameKit::Scene {

using OPhysics::BlockRoller;
using UI::Panel::ClickCheckPanel;

void PuzzleScene::Reflect(engine::FieldVisitor& v) {
  v.Field("levels", levels);
  v.Field("levelRoot", levelRoot);
  v.Field("puzzleCamera", puzzleCamera);
  v.Field("clickPanel", clickPanel);
  v.Field("levelText", levelText);
  v.Field("solvedBanner", solvedBanner);
  v.Field("gameConfig", gameConfig);
  v.Field("nextLevelDelay", nextLevelDelay);
  v.Field("curLevel", curLevel);
  v.Field("currentLevel", currentLevel);
  v.Field("isSolved", isSolved);
  v.Field("solvedCount", solvedCount);
  // "NextLevel" is also the string passed to Invoke and CancelInvoke below, so rename them
  // together.
  v.Op("LoadLevel", this, &PuzzleScene::LoadLevel);
  v.Op("LevelVictory", this, &PuzzleScene::LevelVictory);
  v.Op("NextLevel", this, &PuzzleScene::NextLevel);
  v.Op("RestartLevel", this, &PuzzleScene::RestartLevel);
}

void PuzzleScene::OnCreate() {
  // The block manager reports its win to whoever stands in for the game manager.
  Manager::GameManagerApi::SetProvider([self = engine::Ref<PuzzleScene>(this)]() -> Manager::GameManagerApi* {
    return self.Get();
  });
}

void PuzzleScene::OnFirstFrame() { LoadLevel(curLevel); }

Manager::PanelManager* PuzzleScene::PanelMgr() { return Manager::PanelManager::Instance(); }

void PuzzleScene::LoadLevel(int index) {
  // Leaving early also keeps count above zero for the remainder below.
  if (levels.empty()) {
    engine::Log::Warning("PuzzleScene: no puzzle levels to play");
    return;
  }
  const int count = static_cast<int>(levels.size());
  // Wraps any index into 0..count-1, negatives included: with 5 levels, 5 gives 0 and -1 gives (-1
  // + 5) % 5 = 4.
  curLevel = ((index % count) + count) % count;
  // A restart during the delay after a win would otherwise be followed by the pending jump to the
  // next level.
  CancelInvoke("NextLevel");
  if (currentLevel) engine::Destroy(currentLevel.Get());
  currentLevel.Reset();
  isSolved = false;
  if (solvedBanner) solvedBanner->SetActive(false);
  engine::SceneObject* level = levels[static_cast<size_t>(curLevel)].Get();
  // By now the old level is gone and curLevel has moved, so an empty entry leaves no level in
  // play.
  if (!level) {
    engine::Log::Warning(engine::text::Format("PuzzleScene: puzzle level {0} has no template", curLevel + 1));
    return;
  }
  engine::SceneObject& copy = engine::Instantiate(*level, levelRoot ? &levelRoot->GameObject() : nullptr);
  currentLevel.Reset(&copy);

  std::vector<engine::Ref<BlockRoller>> blocks;
  // Blocks and targets are gathered from the copy, not the template, so the manager works on the
  // objects in play.
  for (BlockRoller* block : copy.GetComponentsInChildren<BlockRoller>()) blocks.emplace_back(block);
  std::vector<engine::Ref<engine::SceneObject>> targets;
  copy.ForEachInSubtree([&targets](engine::SceneObject& object) {
    if (object.CompareTag(kTargetTag)) targets.emplace_back(&object);
  });
  if (auto* manager = Manager::BlockManager::Instance()) manager->Init(std::move(blocks), std::move(targets));
  OpenForTaps();
  ShowLevelText();
  engine::Log::Info(engine::text::Format("Puzzle level {0} of {1}: {2}", curLevel + 1, count, level->Name()));
}

void PuzzleScene::OpenForTaps() {
  ClickCheckPanel* panel = clickPanel ? clickPanel.Get() : ClickCheckPanel::Instance();
  if (!panel) return;
  panel->GameObject().SetActive(true);
  panel->SetSceneParameter(puzzleCamera.Get());
  panel->SetUndoButtonEnableValue(true);
  panel->isCanHitRay = true;
}

void PuzzleScene::ShowLevelText() {
  if (levelText)
    levelText->SetText(engine::text::Format("PUZZLE {0}/{1}", curLevel + 1, static_cast<int>(levels.size())));
}

void PuzzleScene::LevelVictory() {
  // Counts a win once per load; LoadLevel clears the flag.
  if (isSolved) return;
  isSolved = true;
  ++solvedCount;
  engine::Log::Info(engine::text::Format("Puzzle level {0} solved", curLevel + 1));
  if (solvedBanner) solvedBanner->SetActive(true);
  Invoke("NextLevel", nextLevelDelay);
}

void PuzzleScene::NextLevel() { LoadLevel(curLevel + 1); }

void PuzzleScene::RestartLevel() { LoadLevel(curLevel); }

}  // namespace Scripts::KestGameKit::Scene
