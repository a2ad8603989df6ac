#include "kit/manager/LevelUpManager.h"

#include "engine/content/Resources.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/MergeManager.h"

namespace Scripts::KestGameKit::Manager {

using LoggerSTD::MyLogger;

engine::RuntimeStatic<std::unique_ptr<LevelUpManager>> LevelUpManager::_instance;

LevelUpManager* LevelUpManager::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<LevelUpManager>(new LevelUpManager());
  return _instance.Get().get();
}

LevelUpManager::LevelUpManager() {
  // A missing or broken table is reported by the loader; the manager then merges nothing.
  _sheetData = engine::Resources::LoadAsset<Data::LevelUpSheetData>("Data/LevelUpSheet");
  if (_sheetData)
    for (const Data::LevelUpSheetRow& row : _sheetData->Table) AddRow(row);
  MyLogger::Log("Done _lvDict");
}

void LevelUpManager::AddRow(const Data::LevelUpSheetRow& row) {
  const Tools::LevelUpdater* base = row.baseObj.Get();
  const Tools::LevelUpdater* upper = row.upperObj.Get();
  // The loader refuses such rows; one made in code is skipped rather than followed.
  if (!base || !upper) return;
  const std::string baseKey = base->ToString();
  const std::string upperKey = upper->ToString();
  _objDict.Insert(baseKey, engine::Ref<engine::SceneObject>(&base->GameObject()));
  _objDict.Insert(upperKey, engine::Ref<engine::SceneObject>(&upper->GameObject()));

  std::vector<std::string> materials{baseKey, baseKey};
  std::vector<std::string> results{upperKey};
  MergeManager::Instance()->AddStringDataIntoDict(MergeManager::FormattingItemArrToStr(materials, true),
                                                  MergeManager::FormattingItemArrToStr(results, true));

  std::vector<engine::Ref<engine::SceneObject>>* levels = _lvDict.Find(base->GetTypeString());
  if (!levels) {
    _lvDict.Insert(base->GetTypeString(), {});
    levels = _lvDict.Find(base->GetTypeString());
  }
  // Only entries are counted, so rows listed per kind in rising level order give the list
  // level 1, level 2, level 3.
  if (static_cast<int>(levels->size()) < base->level) levels->emplace_back(&base->GameObject());
  levels->emplace_back(&upper->GameObject());
}

bool LevelUpManager::IsCanMerge(const Tools::LevelUpdater& obj1, const Tools::LevelUpdater& obj2) const {
  if (obj1.level >= kTopLevel || obj2.level >= kTopLevel) return false;
  return obj1.level == obj2.level && obj1.type == obj2.type;
}

engine::SceneObject* LevelUpManager::MergeTwoSoldier(const Tools::LevelUpdater& obj1,
                                                     const Tools::LevelUpdater& obj2) const {
  if (!IsCanMerge(obj1, obj2)) return nullptr;
  std::vector<std::string> units{obj1.ToString(), obj2.ToString()};
  const std::vector<std::string> merged = MergeManager::Instance()->ExchangeItem(units);
  // Units of one kind and level with different `extra` words pass IsCanMerge but have no
  // recipe: they merge into nothing.
  if (merged.empty()) return nullptr;
  const engine::Ref<engine::SceneObject>* found = _objDict.Find(merged.front());
  return found ? found->Get() : nullptr;
}

engine::SceneObject* LevelUpManager::GetLevelSoldier(const Tools::LevelUpdater& obj, int level) const {
  const std::vector<engine::Ref<engine::SceneObject>>* levels = _lvDict.Find(obj.GetTypeString());
  if (!levels || level < 1 || level > static_cast<int>(levels->size())) return nullptr;
  return (*levels)[static_cast<size_t>(level - 1)].Get();
}

}  // namespace Scripts::KestGameKit::Manager
