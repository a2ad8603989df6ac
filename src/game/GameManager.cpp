#include "game/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/anim/AnimationController.h"
#include "engine/core/Enum.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Sequence.h"
#include "game/SaveKey.h"
#include "kit/data/MyPlayerPref.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/PrefabsPoolManager.h"
#include "kit/scene/BaseScene.h"
#include "kit/ui/FailurePanel.h"
#include "kit/ui/MainMenuPanel.h"
#include "kit/ui/VictoryPanel.h"

using Scripts::KestGameKit::Data::MyPlayerPref;
using Scripts::KestGameKit::Data::PanelDataRow;
using Scripts::KestGameKit::LoggerSTD::MyLogger;
using Scripts::KestGameKit::Manager::GameManagerApi;
using Scripts::KestGameKit::Manager::PanelManager;
using Scripts::KestGameKit::Manager::PrefabsPoolManager;
using Scripts::KestGameKit::Manager::SceneManager;
using Scripts::KestGameKit::Scene::BaseScene;
using Scripts::KestGameKit::UI::GoldPanel;
using Scripts::KestGameKit::UI::Panel::FailurePanel;
using Scripts::KestGameKit::UI::Panel::MainMenuPanel;
using Scripts::KestGameKit::UI::Panel::VictoryPanel;

engine::RuntimeStatic<bool> GameManager::_applicationIsQuit;
engine::RuntimeStatic<engine::Ref<GameManager>> GameManager::instance;

namespace {

std::string Join(const std::vector<std::string>& keys) {
  std::string text;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) text += GameManager::divideChar;
    text += keys[i];
  }
  return text;
}

// Gold stops at the ends of an int rather than wrapping: a reward on a full purse must not
// turn it into a debt, nor a refund of the most negative change into one.
int SaturatingAdd(int base, int value, int sign = 1) {
  long long sum = static_cast<long long>(base) + sign * static_cast<long long>(value);
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

engine::SceneObject* MainMenuObject() {
  MainMenuPanel* menu = MainMenuPanel::Instance();
  return menu ? &menu->GameObject() : nullptr;
}

}  // namespace

GameManager* GameManager::Instance() { return _applicationIsQuit.Get() ? nullptr : instance.Get().Get(); }

void GameManager::Reflect(engine::FieldVisitor& v) {
  v.Field("UIRoot", UIRoot);
  v.Field("sceneRoot", sceneRoot);
  v.Field("otherRoot", otherRoot);
  v.Field("panels", panels);
  v.Field("panelSheet", panelSheet);
  v.Field("scenes", scenes);
  v.Field("sceneSheet", sceneSheet);
  v.Field("gameConfig", gameConfig);
  v.Field("isLevelFirstTap", isLevelFirstTap);
  v.Field("isFirstGame", isFirstGame);
  v.Field("goldText", goldText);
  v.Field("gold", gold);
  v.Field("curLevel", curLevel);
  v.Field("protectionStr", protectionStr);
  v.Field("weaponStr", weaponStr);
  v.Field("isAccount", isAccount);
  v.Field("templateGold", templateGold);
  v.Op("GameManagerLoadPanel", this, &GameManager::LoadPanelNamed);
  v.Op("GameMangerLoadScene", this, &GameManager::GameMangerLoadScene);
  v.Op("LevelStarted", this, &GameManager::LevelStarted);
  v.Op("LevelVictory", this, &GameManager::LevelVictory);
  v.Op("LevelFailed", this, &GameManager::LevelFailed);
  v.Op("ReportSceneVictory", this, &GameManager::ReportSceneVictory);
  v.Op("ReportSceneFail", this, &GameManager::ReportSceneFail);
  v.Op("NextLevel", this, &GameManager::NextLevel);
  v.Op("RestartLevel", this, &GameManager::RestartLevel);
  v.Op("GameMangerGoldUpdate", this, &GameManager::GameMangerGoldUpdate);
  v.Op("GoldUpdateWithoutSave", this, &GameManager::GoldUpdateWithoutSave);
}

void GameManager::OnCreate() {
  // The registries exist from the manager's creation, so a panel that calls in before the
  // first frame finds them; a stray duplicate gets them too, so that a button bound to it
  // acts on the one panel stack instead of on nothing.
  panelMgr = PanelManager::Instance();
  sceneMgr = SceneManager::Instance();
  if (instance.Get()) return;
  instance = engine::Ref<GameManager>(this);
  GameObject().SetKeptAcrossLoads(true);
  GameManagerApi::SetProvider([]() -> GameManagerApi* { return GameManager::Instance(); });
  PrefabsPoolManager::SetRootProvider([]() -> engine::Transform* {
    GameManager* game = GameManager::Instance();
    return game ? game->otherRoot.Get() : nullptr;
  });
}

// A second manager would build a second level and menu over the first; only the registered
// one starts the game.
void GameManager::OnFirstFrame() {
  if (instance.Get().Get() == this) GameManagerInitData();
}

void GameManager::OnAppQuit() {
  if (OnGameExit.HasListeners()) OnGameExit.Raise();
}

// Only the registered manager's end ends the game's manager: a stray duplicate going away
// must not leave the running game without one.
void GameManager::OnDestroy() {
  if (instance.Get().Get() == this) _applicationIsQuit = true;
}

void GameManager::GameManagerInitData() {
  isFirstGame = !MyPlayerPref::IsHaveKey(SaveKey::IsFirstLoad);
  panelMgr = PanelManager::Instance();
  sceneMgr = SceneManager::Instance();
  curLevel = SavedLevel();

  engine::SceneObject* level = InstantiateLevel(curLevel);
  LoadMainMenu();
  if (level) {
    scenes.emplace_back(level);
    // The level enters before any saved gold or equipment is read below.
    EnterLevel(*level);
  }
  templateGold = 0;
  if (isFirstGame) {
    MyPlayerPref::SetInt(SaveKey::IsFirstLoad, 1);
    gold = 100;
    GameMangerGoldUpdate(0);
    return;
  }
  ReadSavedProgress();
}

// The menu goes on the stack as a full page whatever its row says: it is the bottom page.
void GameManager::LoadMainMenu() { BuildPanel(MainMenuPanel::panelName, true); }

// Every panel is made here: from its row, under the UI root, remembered, and pushed.
void GameManager::BuildPanel(PanelName name, bool asPage) {
  const PanelDataRow* row = panelSheet ? panelSheet->Find(name) : nullptr;
  if (!row || !row->prefeb) {
    MyLogger::LogError("GameManager==>no panel row for " + engine::EnumToText(name));
    return;
  }
  engine::SceneObject& panel = engine::Instantiate(*row->prefeb, UIRoot ? &UIRoot->GameObject() : nullptr);
  panels.emplace_back(&panel);
  panelMgr->LoadPanel(name, engine::Ref<engine::SceneObject>(&panel), !asPage && row->isPopup);
}

void GameManager::ReadSavedProgress() {
  gold = MyPlayerPref::IsHaveKey(SaveKey::CurrentGold) ? MyPlayerPref::GetInt(SaveKey::CurrentGold) : 100;
  protectionStr = MyPlayerPref::GetString(SaveKey::CurrentProtection);
  weaponStr = MyPlayerPref::GetString(SaveKey::CurrentWeapon);
  GameMangerGoldUpdate(0);
  if (OnDataUpdate.HasListeners()) OnDataUpdate.Raise(curLevel);
}

// A save can name a level that the level list no longer has (levels were removed); the
// player then starts again from the first level rather than on nothing.
int GameManager::SavedLevel() {
  const int saved = MyPlayerPref::GetInt(SaveKey::CurrentLevel);
  const int count = LevelCount();
  if (saved >= 0 && saved < count) return saved;
  if (count == 0) {
    MyLogger::LogError("GameManager==>there are no level rows");
    return 0;
  }
  MyLogger::LogError("GameManager==>saved level " + std::to_string(saved) + " has no level row (" +
                     std::to_string(count) + " rows); playing level 0");
  MyPlayerPref::SetInt(SaveKey::CurrentLevel, 0);
  return 0;
}

int GameManager::LevelCount() const { return sceneSheet ? static_cast<int>(sceneSheet->Table.size()) : 0; }

engine::SceneObject* GameManager::InstantiateLevel(int index) {
  if (index < 0 || index >= LevelCount()) return nullptr;
  const auto& row = sceneSheet->Table[static_cast<size_t>(index)];
  const engine::SceneObject* level = row.prefeb.Get();
  if (!level) {
    MyLogger::LogError("GameManager==>level row " + std::to_string(index) + " has no template");
    return nullptr;
  }
  return &engine::Instantiate(*level, sceneRoot ? &sceneRoot->GameObject() : nullptr);
}

void GameManager::EnterLevel(engine::SceneObject& level) {
  auto* scene = level.GetComponent<BaseScene>();
  if (!scene) {
    MyLogger::LogError("GameManager==>level " + level.Name() + " has no scene on its root");
    return;
  }
  sceneMgr->LoadScene(scene->SceneKey(), engine::Ref<BaseScene>(scene), true);
}

void GameManager::GameManagerLoadPanel(PanelName name) {
  if (panelMgr->PanelDict().Contains(name)) {
    panelMgr->PopupPanel(name, false);
    return;
  }
  BuildPanel(name, false);
}

void GameManager::LoadPanelNamed(const std::string& name) {
  if (auto panel = engine::EnumFromText<PanelName>(name)) {
    GameManagerLoadPanel(*panel);
    return;
  }
  MyLogger::LogError("GameManager==>no panel is named " + name);
}

void GameManager::LevelVictory() {
  if (isAccount) return;
  isAccount = true;
  engine::Ref<GameManager> self(this);
  engine::Sequence::Create().OnComplete([self] {
    if (self) self->GameManagerLoadPanel(VictoryPanel::panelName);
  });
}

void GameManager::LevelFailed() {
  if (isAccount) return;
  isAccount = true;
  GameManagerLoadPanel(FailurePanel::panelName);
}

void GameManager::ReportSceneVictory() {
  if (panelMgr->CurrentPanel() != MainMenuObject()) panelMgr->PopoutPanel();
}

void GameManager::ReportSceneFail() {
  if (panelMgr->CurrentPanel() != MainMenuObject()) panelMgr->PopoutPanel();
}

void GameManager::NextLevel() {
  isAccount = false;
  curLevel = curLevel < LevelCount() - 1 ? curLevel + 1 : 0;
  MyPlayerPref::SetInt(SaveKey::CurrentLevel, curLevel);
  ReloadLevel();
}

void GameManager::RestartLevel() {
  GoldUpdateWithoutSave(templateGold);
  isAccount = false;
  ReloadLevel();
}

void GameManager::ReloadLevel() {
  if (engine::SceneObject* level = InstantiateLevel(curLevel)) EnterLevel(*level);
  if (panelMgr->CurrentPanel() != MainMenuObject()) panelMgr->PopoutPanel();
  ShowMainMenu();
  // Saving here keeps gold spent on the level just left spent (and a refund given back).
  GameMangerGoldUpdate(0);
  isLevelFirstTap = true;
  templateGold = 0;
}

void GameManager::ShowMainMenu() {
  MainMenuPanel* menu = MainMenuPanel::Instance();
  if (!menu) return;
  if (auto* anim = menu->My_Animator()) anim->SetBool("isShow", true);
  if (menu->tapToStartButton) menu->tapToStartButton->SetActive(true);
  menu->ShowLevelProgress();
}

void GameManager::GameMangerGoldUpdate(int value) {
  gold = SaturatingAdd(gold, value);
  RefreshGoldTexts();
  MyPlayerPref::SetInt(SaveKey::CurrentGold, gold);
}

void GameManager::GoldUpdateWithoutSave(int value) {
  templateGold = SaturatingAdd(0, value, -1);
  gold = SaturatingAdd(gold, value);
  RefreshGoldTexts();
}

void GameManager::GoldRefund(int value) {
  // Paid back out of the box's price: a retry gives back only the rest of it, so a lost level
  // nets nothing and losing on purpose is no way to earn.
  templateGold = std::max(0, templateGold - std::max(0, value));
  gold = SaturatingAdd(gold, value);
  RefreshGoldTexts();
  const int saved = MyPlayerPref::IsHaveKey(SaveKey::CurrentGold) ? MyPlayerPref::GetInt(SaveKey::CurrentGold) : gold;
  MyPlayerPref::SetInt(SaveKey::CurrentGold, SaturatingAdd(saved, value));
}

void GameManager::RefreshGoldTexts() {
  for (const auto& display : goldText)
    if (display) display->UpdateGoldText(gold);
}

void GameManager::GameManagerSaveEquipment(const std::vector<std::string>& weapons,
                                           const std::vector<std::string>& protections) {
  weaponStr = Join(weapons);
  MyPlayerPref::SetString(SaveKey::CurrentWeapon, weaponStr);
  protectionStr = Join(protections);
  MyPlayerPref::SetString(SaveKey::CurrentProtection, protectionStr);
}

void GameManager::ClearAllPreferences() { engine::Prefs::DeleteAll(); }
