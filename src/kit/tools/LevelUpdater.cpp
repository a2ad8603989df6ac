/*
 * Builds text keys from a unit's fields and looks up its neighbouring templates by handing the
 * manager this component with a shifted level.
 */
#include "kit/tools/LevelUpdater.h"

#include "engine/app/Text.h"
#include "kit/manager/LevelUpManager.h"

namespace Scripts::KestGameKit::Tools {

void LevelUpdater::Reflect(engine::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("type", type);
  v.Field("extra", extra);
  v.Field("attribute", attribute);
}

std::string LevelUpdater::ToString() const {
  return engine::text::Format("{0} {1} {2}", engine::EnumToText(type), level, extra);
}

// Leaves out `level`, so the key stays the same across upgrades.
std::string LevelUpdater::GetTypeString() const {
  return engine::text::Format("{0} {1}", engine::EnumToText(type), extra);
}

// No range check here: level 3 asks for 4.
engine::SceneObject* LevelUpdater::UpgradeModel() const {
  return Manager::LevelUpManager::Instance()->GetLevelSoldier(*this, level + 1);
}

// Likewise, level 1 asks for 0.
engine::SceneObject* LevelUpdater::DowngradeModel() const {
  return Manager::LevelUpManager::Instance()->GetLevelSoldier(*this, level - 1);
}

}  // namespace Scripts::KestGameKit::Tools
