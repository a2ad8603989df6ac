#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "kit/OrderedMap.h"
#include "kit/data/LevelUpSheetData.h"
#include "kit/tools/LevelUpdater.h"

namespace Scripts::KestGameKit::Manager {

/// The level-up table of the run: two units of the same kind and level merge into one unit of
/// the next level, up to level 3. Built once from "Data/LevelUpSheet" on first use, which
/// also registers one merge recipe per row with the merge table; unchanged afterwards.
class LevelUpManager {
public:
  /// The top level: units there merge no further.
  static constexpr int kTopLevel = 3;

  static LevelUpManager* Instance();

  /// Neither unit at the top level, and both of the same level and kind (`extra` is not
  /// compared).
  bool IsCanMerge(const Tools::LevelUpdater& obj1, const Tools::LevelUpdater& obj2) const;
  /// The template the two units merge into, in either order; null when they cannot merge or
  /// the table has no row for them (two units whose `extra` words differ).
  engine::SceneObject* MergeTwoSoldier(const Tools::LevelUpdater& obj1, const Tools::LevelUpdater& obj2) const;
  /// The template of `obj`'s kind at `level` (1 is the first); null when the table has no
  /// such kind or no such level of it.
  engine::SceneObject* GetLevelSoldier(const Tools::LevelUpdater& obj, int level) const;

  const std::shared_ptr<Data::LevelUpSheetData>& SheetData() const { return _sheetData; }

private:
  LevelUpManager();
  void AddRow(const Data::LevelUpSheetRow& row);

  static engine::RuntimeStatic<std::unique_ptr<LevelUpManager>> _instance;

  std::shared_ptr<Data::LevelUpSheetData> _sheetData;
  /// Unit key to the unit's template; the first row that names a key wins.
  kit::OrderedMap<std::string, engine::Ref<engine::SceneObject>> _objDict;
  /// Kind key to the kind's templates: element 0 is level 1, element 1 level 2, and so on.
  kit::OrderedMap<std::string, std::vector<engine::Ref<engine::SceneObject>>> _lvDict;
};

}  // namespace Scripts::KestGameKit::Manager
