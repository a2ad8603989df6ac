#include "kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "kit/data/GameConfig.h"
#include "kit/data/LevelSceneData.h"
#include "kit/data/LevelUpSheetData.h"
#include "kit/data/PanelData.h"
#include "kit/manager/BlockManager.h"
#include "kit/puzzle/BlockRoller.h"
#include "kit/puzzle/Car.h"
#include "kit/puzzle/CarSite.h"
#include "kit/scene/BaseScene.h"
#include "kit/scene/PuzzleScene.h"
#include "kit/tools/LevelUpdater.h"
#include "kit/tools/MaterialAnimation.h"
#include "kit/ui/ClickCheckPanel.h"
#include "kit/ui/FailurePanel.h"
#include "kit/ui/GoldPanel.h"
#include "kit/ui/MainMenuPanel.h"
#include "kit/ui/VictoryPanel.h"

namespace kit {

void RegisterKitTypes(engine::TypeRegistry& registry) {
  using namespace Scripts::KestGameKit;
  registry.RegisterComponent<Scene::BaseScene>();
  registry.RegisterComponent<UI::GoldPanel>();
  registry.RegisterComponent<UI::Panel::MainMenuPanel>();
  registry.RegisterComponent<UI::Panel::VictoryPanel>();
  registry.RegisterComponent<UI::Panel::FailurePanel>();
  registry.RegisterComponent<UI::Panel::ClickCheckPanel>();
  registry.RegisterComponent<Manager::BlockManager>();
  registry.RegisterComponent<OPhysics::BlockRoller>();
  registry.RegisterComponent<OPhysics::Car>();
  registry.RegisterComponent<OPhysics::CarSite>();
  registry.RegisterComponent<Scene::PuzzleScene>();
  registry.RegisterComponent<Tools::MaterialAnimation>();
  registry.RegisterComponent<Tools::LevelUpdater>();
  registry.RegisterDataAsset<Data::LevelSceneData>();
  registry.RegisterDataAsset<Data::PanelData>();
  registry.RegisterDataAsset<Data::GameConfig>();
  registry.RegisterDataAsset<Data::LevelUpSheetData>();
}

}  // namespace kit
