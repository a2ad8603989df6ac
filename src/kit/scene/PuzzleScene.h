#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"
#include "kit/data/GameConfig.h"
#include "kit/manager/GameManagerApi.h"

namespace Scripts::KestGameKit::UI::Panel {
class ClickCheckPanel;
}

namespace Scripts::KestGameKit::Scene {

/// Hosts the block-rolling puzzle as a scene of its own: it builds the puzzle levels one after
/// another under `levelRoot`, hands each level's blocks and target markers to the block
/// manager, points the click panel at the puzzle camera and opens it for taps. The block
/// manager reports a solved puzzle as a won level through the game-manager interface, which
/// this scene provides: the win is announced and, after `nextLevelDelay` seconds, the next
/// level follows (the first again after the last). The puzzle keeps no gold and no panels, so
/// the interface's gold and panel requests have nothing to do here.
class PuzzleScene final : public engine::Behaviour, public Manager::GameManagerApi {
  ENGINE_COMPONENT(PuzzleScene)

public:
  /// Objects of a level tagged so are its target markers, hidden once it is solved.
  static constexpr const char* kTargetTag = "PuzzleTarget";

  /// The level templates in play order.
  std::vector<engine::Ref<engine::SceneObject>> levels;
  engine::Ref<engine::Transform> levelRoot;
  engine::Ref<engine::Camera> puzzleCamera;
  engine::Ref<UI::Panel::ClickCheckPanel> clickPanel;
  /// Shows which level is in play.
  engine::Ref<engine::TextLabel> levelText;
  /// Shown from a win until the next level is built.
  engine::Ref<engine::SceneObject> solvedBanner;
  /// The configuration whose animations the blocks flash with.
  std::shared_ptr<Data::GameConfig> gameConfig;
  float nextLevelDelay = 1.5f;
  /// Zero-based index into `levels` of the level in play.
  int curLevel = 0;
  engine::Ref<engine::SceneObject> currentLevel;
  /// True from the win of the level in play until the next one is built.
  bool isSolved = false;
  /// Levels won in this run.
  int solvedCount = 0;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  /// Replaces the level in play with a fresh copy of level `index` (wrapping around).
  void LoadLevel(int index);

  // GameManagerApi
  Manager::PanelManager* PanelMgr() override;
  std::shared_ptr<Data::GameConfig> Config() const override { return gameConfig; }
  int Gold() const override { return 0; }
  bool IsLevelFirstTap() const override { return false; }
  void SetLevelFirstTap(bool) override {}
  void AddGoldText(UI::GoldPanel&) override {}
  void GameManagerLoadPanel(Data::PanelName) override {}
  void GameMangerGoldUpdate(int) override {}
  void GoldUpdateWithoutSave(int) override {}
  void LevelStarted() override {}
  /// Announces the win once per level and builds the next level after `nextLevelDelay`.
  void LevelVictory() override;
  /// A puzzle cannot be lost; a failure report starts the level again.
  void LevelFailed() override { RestartLevel(); }
  void NextLevel() override;
  void RestartLevel() override;
  // The puzzle owns no equipment: both lists stay empty and nothing is saved.
  const std::string& ProtectionStr() const override { return noItems; }
  const std::string& WeaponStr() const override { return noItems; }
  void GameManagerSaveEquipment(const std::vector<std::string>&,
                                const std::vector<std::string>&) override {}
  engine::Event<int>& DataUpdateEvent() override { return dataUpdate; }

private:
  std::string noItems;
  engine::Event<int> dataUpdate;

  void OpenForTaps();
  void ShowLevelText();
};

}  // namespace Scripts::KestGameKit::Scene
