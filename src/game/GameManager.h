#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "kit/data/GameConfig.h"
#include "kit/data/LevelSceneData.h"
#include "kit/data/PanelData.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/manager/PanelManager.h"
#include "kit/manager/SceneManager.h"
#include "kit/ui/GoldPanel.h"

/// The one long-lived controller of the game, placed once in the boot scene. On its first
/// frame it reads the saved progress, builds the current level and the main menu, enters the
/// level and pushes the menu. Afterwards it owns the player's gold and equipment saves,
/// settles each level once as won or lost, opens the result pages and builds the next level,
/// or the same one again.
class GameManager final : public engine::Behaviour, public Scripts::KestGameKit::Manager::GameManagerApi {
  ENGINE_COMPONENT(GameManager)

public:
  using PanelName = Scripts::KestGameKit::Data::PanelName;
  using GameStatuEventHandler = std::function<void()>;
  using GameLevelStatuEventHandler = std::function<void(int levelIndex)>;

  /// Separator of the saved equipment strings.
  static constexpr char divideChar = ';';

  /// The registered manager; null once a registered manager has been destroyed. Never makes one.
  static GameManager* Instance();

  engine::Ref<engine::Transform> UIRoot;
  engine::Ref<engine::Transform> sceneRoot;
  /// Parent of the pooled objects, which outlive levels.
  engine::Ref<engine::Transform> otherRoot;
  /// Every panel this manager made.
  std::vector<engine::Ref<engine::SceneObject>> panels;
  std::shared_ptr<Scripts::KestGameKit::Data::PanelData> panelSheet;
  /// The level made at start-up.
  std::vector<engine::Ref<engine::SceneObject>> scenes;
  /// Row order is level order.
  std::shared_ptr<Scripts::KestGameKit::Data::LevelSceneData> sceneSheet;
  std::shared_ptr<Scripts::KestGameKit::Data::GameConfig> gameConfig;
  /// True while the current level has not been started from the main menu yet.
  bool isLevelFirstTap = true;
  /// True in a run whose save held no first-load mark.
  bool isFirstGame = false;
  std::vector<engine::Ref<Scripts::KestGameKit::UI::GoldPanel>> goldText;
  int gold = 0;
  /// Zero-based index into the level rows.
  int curLevel = 0;
  /// Owned protection-item keys joined by ";".
  std::string protectionStr;
  /// Owned weapon keys joined by ";".
  std::string weaponStr;
  /// The runtime's panel stack and scene registry, which outlive every component.
  Scripts::KestGameKit::Manager::PanelManager* panelMgr = nullptr;
  Scripts::KestGameKit::Manager::SceneManager* sceneMgr = nullptr;

  engine::Event<> OnGameFirstLoaded;
  engine::Event<> OnGameLoaded;
  engine::Event<> OnGameStart;
  /// Raised when the app quits.
  engine::Event<> OnGameExit;
  engine::Event<int> OnLevelStart;
  engine::Event<int> OnLevelRestart;
  engine::Event<int> OnLevelComplete;
  engine::Event<int> OnLevelFailure;
  engine::Event<int> OnLevelVictory;
  /// Raised at the start-up of a later run, once the saved equipment has been read.
  engine::Event<int> OnDataUpdate;

  /// True once the current level has been settled as won or lost.
  bool isAccount = false;
  /// The negated amount of the last gold change that was not saved; a restart gives it back.
  int templateGold = 0;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAppQuit() override;
  void OnDestroy() override;

  /// Shows the panel: again when it was made before, else made from its row.
  void GameManagerLoadPanel(PanelName name) override;
  bool GameMangerLoadScene() { return true; }
  void LevelStarted() override {}
  /// Settles the level as won, once; the victory page opens on the tween library's next update.
  void LevelVictory() override;
  /// Settles the level as lost, once, and opens the failure page at once.
  void LevelFailed() override;
  void ReportSceneVictory();
  void ReportSceneFail();
  /// Saves and enters the next level (the first after the last) and shows the main menu again.
  void NextLevel() override;
  /// Gives back the last unsaved spending and enters a fresh copy of the same level.
  void RestartLevel() override;
  /// Adds `value` to the gold, refreshes every gold display and saves the gold.
  void GameMangerGoldUpdate(int value = 0) override;
  /// Adds `value` to the gold and refreshes the displays without saving; a restart gives
  /// the change back.
  void GoldUpdateWithoutSave(int value = 0) override;
  void GoldRefund(int value) override;
  /// Saves both lists of item keys joined by ";" (the empty text for no items).
  void GameManagerSaveEquipment(const std::vector<std::string>& weapons,
                                const std::vector<std::string>& protections) override;

  // GameManagerApi
  Scripts::KestGameKit::Manager::PanelManager* PanelMgr() override { return panelMgr; }
  std::shared_ptr<Scripts::KestGameKit::Data::GameConfig> Config() const override { return gameConfig; }
  int Gold() const override { return gold; }
  int TemplateGold() const override { return templateGold; }
  int CurrentLevelIndex() const override { return curLevel; }
  int LevelCount() const override;
  bool IsLevelFirstTap() const override { return isLevelFirstTap; }
  void SetLevelFirstTap(bool firstTap) override { isLevelFirstTap = firstTap; }
  void AddGoldText(Scripts::KestGameKit::UI::GoldPanel& display) override { goldText.emplace_back(&display); }
  const std::string& ProtectionStr() const override { return protectionStr; }
  const std::string& WeaponStr() const override { return weaponStr; }
  engine::Event<int>& DataUpdateEvent() override { return OnDataUpdate; }

private:
  void GameManagerInitData();
  /// The saved level index, or 0 (saved) when no level row has that index.
  int SavedLevel();
  /// Builds the level of row `index` under the scene root; null (logged) when it cannot be made.
  engine::SceneObject* InstantiateLevel(int index);
  void EnterLevel(engine::SceneObject& level);
  void LoadMainMenu();
  /// Makes the panel of `name` from its row and pushes it; as a full page when `asPage`,
  /// else as its row says. Logged and nothing made when there is no such row.
  void BuildPanel(PanelName name, bool asPage);
  /// Shows the current gold on every gold display.
  void RefreshGoldTexts();
  void ReloadLevel();
  void ShowMainMenu();
  void ReadSavedProgress();
  void LoadPanelNamed(const std::string& name);
  void Retry() { RestartLevel(); }
  /// Deletes every key of the store, not only this game's.
  void ClearAllPreferences();

  static engine::RuntimeStatic<bool> _applicationIsQuit;
  static engine::RuntimeStatic<engine::Ref<GameManager>> instance;
};
