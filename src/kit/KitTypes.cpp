/*
 * Tells the type registry which kit classes it can work with: first the components that sit on
 * scene objects, then the data assets that hold shared tables and settings. The work is one
 * straight run of template calls on the registry passed in, with no branches and no state kept
 * here. `game::RegisterAllTypes` calls it after the engine's types and before the game's own, and
 * its once-only static is what keeps the list from running twice, since nothing here checks for an
 * earlier call.
 */
#include "kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "kit/data/GameConfig.h"
#include "kit/data/LevelSceneData.h"
#include "kit/data/LevelUpSheetData.h"
#include "kit/data/PanelData.h"
#include "kit/fight/AimDotLine.h"
#include "kit/fight/AutoMeleeAttack.h"
#include "kit/fight/BlindBox.h"
#include "kit/fight/EquipmentAnimation.h"
#include "kit/fight/EquipmentData.h"
#include "kit/fight/EquipmentPuppet.h"
#include "kit/fight/EquipmentSolution.h"
#include "kit/fight/ItemSlotData.h"
#include "kit/fight/RagdollAttackAnimation.h"
#include "kit/fight/RagdollPunch.h"
#include "kit/fight/RagdollPuppet.h"
#include "kit/fight/ViewEquipmentSlot.h"
#include "kit/manager/BlockManager.h"
#include "kit/puzzle/BlockRoller.h"
#include "kit/puzzle/Car.h"
#include "kit/puzzle/CarSite.h"
#include "kit/scene/BaseScene.h"
#include "kit/scene/OriginScene.h"
#include "kit/scene/PuzzleScene.h"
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
#include "kit/ui/AttributeBar.h"
#include "kit/ui/ClickCheckPanel.h"
#include "kit/ui/FailurePanel.h"
#include "kit/ui/GamePanel.h"
#include "kit/ui/GoldPanel.h"
#include "kit/ui/LifeBar.h"
#include "kit/ui/MainMenuPanel.h"
#include "kit/ui/VictoryPanel.h"

namespace kit {

void RegisterKitTypes(engine::TypeRegistry& registry) {
  using namespace Scripts::KestGameKit;
  // The using-directive above lets these names start below `Scripts::KestGameKit`, so
  // `Scene::BaseScene` means `Scripts::KestGameKit::Scene::BaseScene`. A new type from another
  // namespace needs its full name.
  registry.RegisterComponent<Scene::BaseScene>();
  registry.RegisterComponent<Scene::OriginScene>();
  registry.RegisterComponent<Tumblebout::BlindBox>();
  registry.RegisterComponent<Tumblebout::ItemSlotData>();
  registry.RegisterComponent<Tumblebout::EquipmentPuppet>();
  registry.RegisterComponent<Tumblebout::EquipmentSolution>();
  registry.RegisterComponent<Tumblebout::EquipmentAnimation>();
  registry.RegisterComponent<Tumblebout::ViewEquipmentSlot>();
  registry.RegisterComponent<Tumblebout::RagdollPuppet>();
  registry.RegisterComponent<Tumblebout::RagdollPunch>();
  registry.RegisterComponent<Tumblebout::RagdollAttackAnimation>();
  registry.RegisterComponent<Tumblebout::AutoMeleeAttack>();
  // The namespace follows the class, not the header's folder: this bar comes from `kit/ui` but
  // lives in `Tumblebout`, while `LifeBar` below sits directly in `Scripts::KestGameKit`.
  registry.RegisterComponent<Tumblebout::AttributeBar>();
  registry.RegisterComponent<LifeBar>();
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
  registry.RegisterComponent<UI::Panel::GamePanel>();
  registry.RegisterComponent<Lobline::AimDotLine>();
  registry.RegisterComponent<Tools::LevelUpdater>();
  registry.RegisterComponent<Tools::HealthObject>();
  registry.RegisterComponent<Tools::BlockHPBar>();
  registry.RegisterComponent<Tools::Trap>();
  registry.RegisterComponent<Tools::RegularMovingBody>();
  registry.RegisterComponent<Tools::ShotTower>();
  registry.RegisterComponent<Tools::BulletPool>();
  // The leading `::` looks the name up in the global namespace, where this class is declared, and
  // the function's using-directive has no part in that lookup. `RendererColorful` below is named
  // the same way.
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
  // From here on the types are data assets, which go through `RegisterDataAsset` instead of
  // `RegisterComponent`. The game manager holds the level sheet, the panel sheet and the
  // configuration through shared pointers.
  registry.RegisterDataAsset<Data::LevelSceneData>();
  registry.RegisterDataAsset<Data::PanelData>();
  registry.RegisterDataAsset<Data::GameConfig>();
  // An asset too, although it lives beside the fight components in `Tumblebout` and not in `Data`.
  registry.RegisterDataAsset<Tumblebout::EquipmentData>();
  registry.RegisterDataAsset<Data::LevelUpSheetData>();
}

}  // namespace kit
