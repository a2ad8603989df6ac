#include "kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "kit/data/GameConfig.h"
#include "kit/data/LevelSceneData.h"
#include "kit/data/LevelUpSheetData.h"
#include "kit/data/PanelData.h"
#include "kit/scene/BaseScene.h"
#include "kit/tools/AnimatorTool.h"
#include "kit/tools/BlockHPBar.h"
#include "kit/tools/BulletPool.h"
#include "kit/tools/CFXRoot.h"
#include "kit/tools/CollisionTrigger.h"
#include "kit/tools/EventListener.h"
#include "kit/tools/EventTrigger.h"
#include "kit/tools/ExplosionRoot.h"
#include "kit/tools/GradientBlockRoot.h"
#include "kit/tools/HealthObject.h"
#include "kit/tools/LevelUpdater.h"
#include "kit/tools/MaterialAnimation.h"
#include "kit/tools/ObjectAutoFadeout.h"
#include "kit/tools/RegularMovingBody.h"
#include "kit/tools/RendererColorful.h"
#include "kit/tools/ShotTower.h"
#include "kit/tools/SimpleAnimatorNPC.h"
#include "kit/tools/TransfromAnimation.h"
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
  registry.RegisterComponent<::CollisionTrigger>();
  registry.RegisterComponent<MyEvent::EventTrigger>();
  registry.RegisterComponent<MyEvent::EventListener>();
  registry.RegisterComponent<Tools::ExplosionRoot>();
  registry.RegisterComponent<Utils::CFXRoot>();
  registry.RegisterComponent<Utils::ObjectAutoFadeout>();
  registry.RegisterComponent<Tools::GradientBlockRoot>();
  registry.RegisterComponent<::RendererColorful>();
  registry.RegisterComponent<Tools::TransfromAnimation>();
  registry.RegisterComponent<Tools::AnimatorTool>();
  registry.RegisterComponent<Utils::SimpleAnimatorNPC>();
  registry.RegisterDataAsset<Data::LevelSceneData>();
  registry.RegisterDataAsset<Data::PanelData>();
  registry.RegisterDataAsset<Data::GameConfig>();
  registry.RegisterDataAsset<Data::LevelUpSheetData>();
}

}  // namespace kit
