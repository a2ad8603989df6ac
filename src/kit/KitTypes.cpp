#include "kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "kit/data/GameConfig.h"
#include "kit/data/LevelSceneData.h"
#include "kit/data/LevelUpSheetData.h"
#include "kit/data/PanelData.h"
#include "kit/scene/BaseScene.h"
#include "kit/tools/BlockHPBar.h"
#include "kit/tools/BulletPool.h"
#include "kit/tools/HealthObject.h"
#include "kit/tools/LevelUpdater.h"
#include "kit/tools/MaterialAnimation.h"
#include "kit/tools/RegularMovingBody.h"
#include "kit/tools/ShotTower.h"
#include "kit/tools/Trap.h"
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
  registry.RegisterComponent<Tools::LevelUpdater>();
  registry.RegisterComponent<Tools::MaterialAnimation>();
  registry.RegisterComponent<Tools::HealthObject>();
  registry.RegisterComponent<Tools::BlockHPBar>();
  registry.RegisterComponent<Tools::Trap>();
  registry.RegisterComponent<Tools::RegularMovingBody>();
  registry.RegisterComponent<Tools::ShotTower>();
  registry.RegisterComponent<Tools::BulletPool>();
  registry.RegisterDataAsset<Data::LevelSceneData>();
  registry.RegisterDataAsset<Data::PanelData>();
  registry.RegisterDataAsset<Data::GameConfig>();
  registry.RegisterDataAsset<Data::LevelUpSheetData>();
}

}  // namespace kit
