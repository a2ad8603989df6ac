/*
 * Checks that two units of the same kind and level merge into the template the level table names.
 * The table becomes text recipes in MergeManager's dictionary, and a merge looks up the recipe
 * built from both units' keys. The first fixture runs against the shipped content. The second
 * points the content root at a temporary folder, where a test writes its units and sheet before it
 * asks for the manager. Expected results are compared as template pointers, so a merge yields the
 * loaded template itself and not a new scene object.
 */
#include "kit/manager/LevelUpManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"
#include "kit/KitTestSupport.h"
#include "kit/manager/MergeManager.h"

using Scripts::KestGameKit::Data::CharacterType;
using Scripts::KestGameKit::Manager::LevelUpManager;
using Scripts::KestGameKit::Manager::MergeManager;
using Scripts::KestGameKit::Tools::LevelUpdater;

namespace {

// A unit as the game holds one: a scene object with its kind and level.
LevelUpdater& Unit(engine::Runtime& rt, CharacterType type, int level, const std::string& extra = "") {
  // Each call makes another scene object, so two calls with equal arguments give two distinct
  // units to merge. The runtime owns them, not the caller.
  auto& unit = rt.CreateObject("Unit").AddComponent<LevelUpdater>();
  unit.type = type;
  unit.level = level;
  unit.extra = extra;
  return unit;
}

const engine::SceneObject* Template(const std::string& name) {
  return engine::Resources::LoadTemplate("templates/units/" + name);
}

// The shipped table: melee and ranged soldiers, each from level 1 to 3.
class LevelUpManagerTest : public testing::Test {
protected:
  // The member rt is built before this body runs. Types are registered before any test loads a
  // template, because content names its components by text such as "LevelUpdater".
  LevelUpManagerTest() {
    game::RegisterAllTypes();
    engine::Application::SetDevelopmentBuild(true);
  }
  engine::Runtime rt;
};

TEST_F(LevelUpManagerTest, TwoEqualUnitsMergeIntoTheNextLevelUpToTheTop) {
  LevelUpManager& levels = *LevelUpManager::Instance();
  ASSERT_TRUE(levels.SheetData());
  EXPECT_TRUE(engine::Log::Contains("Done _lvDict"));
  // A recipe key is both unit keys in brackets, joined by a comma. The blank before each "]"
  // belongs to the unit key: it separates the level from the extra word, which is empty here.
  EXPECT_EQ(*MergeManager::Instance()->mergeDict.Find("[MeleeSoldier 1 ],[MeleeSoldier 1 ]"), "[MeleeSoldier 2 ]");

  EXPECT_EQ(levels.MergeTwoSoldier(Unit(rt, CharacterType::MeleeSoldier, 1), Unit(rt, CharacterType::MeleeSoldier, 1)),
            Template("MeleeSoldier2"));
  EXPECT_EQ(levels.MergeTwoSoldier(Unit(rt, CharacterType::RangedSoldier, 2), Unit(rt, CharacterType::RangedSoldier, 2)),
            Template("RangedSoldier3"));

  struct Case {
    CharacterType type1;
    int level1;
    CharacterType type2;
    int level2;
  };
  // In turn: a pair already at the top level, two different levels, two different kinds, and a
  // top-level unit with a lower one.
  const Case never[] = {
      {CharacterType::MeleeSoldier, 3, CharacterType::MeleeSoldier, 3},
      {CharacterType::MeleeSoldier, 1, CharacterType::MeleeSoldier, 2},
      {CharacterType::MeleeSoldier, 1, CharacterType::RangedSoldier, 1},
      {CharacterType::MeleeSoldier, 3, CharacterType::MeleeSoldier, 2},
  };
  for (const Case& c : never) {
    SCOPED_TRACE(testing::Message() << c.level1 << " with " << c.level2);
    LevelUpdater& a = Unit(rt, c.type1, c.level1);
    LevelUpdater& b = Unit(rt, c.type2, c.level2);
    EXPECT_FALSE(levels.IsCanMerge(a, b));
    // Asked in both orders, since the refusal must not depend on which unit is passed first.
    EXPECT_FALSE(levels.IsCanMerge(b, a));
    EXPECT_EQ(levels.MergeTwoSoldier(a, b), nullptr);
  }
}

TEST_F(LevelUpManagerTest, EachKindListsItsTemplatesByLevel) {
  // Level 2 has a neighbour on either side, so one unit can check both upgrading and downgrading.
  // The component is read from the template, with no unit placed in the scene.
  const LevelUpdater& second = *Template("MeleeSoldier2")->GetComponent<LevelUpdater>();
  LevelUpManager& levels = *LevelUpManager::Instance();
  for (int level = 1; level <= 3; ++level)
    EXPECT_EQ(levels.GetLevelSoldier(second, level), Template("MeleeSoldier" + std::to_string(level))) << level;
  EXPECT_EQ(second.UpgradeModel(), Template("MeleeSoldier3"));
  EXPECT_EQ(second.DowngradeModel(), Template("MeleeSoldier1"));

  // Beyond the table there is nothing, rather than a read past the list.
  const LevelUpdater& top = *Template("MeleeSoldier3")->GetComponent<LevelUpdater>();
  EXPECT_EQ(top.UpgradeModel(), nullptr);
  EXPECT_EQ(Template("MeleeSoldier1")->GetComponent<LevelUpdater>()->DowngradeModel(), nullptr);
  EXPECT_EQ(levels.GetLevelSoldier(Unit(rt, CharacterType::Boss, 1), 1), nullptr) << "no row uses the kind";
  // The kind key becomes "MeleeSoldier Elite", which differs from the "MeleeSoldier " of the
  // shipped rows, so even level 1 finds nothing.
  EXPECT_EQ(levels.GetLevelSoldier(Unit(rt, CharacterType::MeleeSoldier, 1, "Elite"), 1), nullptr)
      << "the extra word is part of the kind key";

  EXPECT_EQ(top.attribute.hp, 28);
  // The weapon reference resolves to the Sword child inside this same template.
  EXPECT_EQ(top.attribute.weapon.Get(), Template("MeleeSoldier3")->Find("Sword"));
}

TEST_F(LevelUpManagerTest, UnitKeysNameKindLevelAndExtra) {
  LevelUpdater& plain = Unit(rt, CharacterType::RangedSoldier, 2);
  // The key is kind, blank, level, blank, extra. With no extra word the last blank stays, and any
  // code that builds recipe keys by hand must keep it.
  EXPECT_EQ(plain.ToString(), "RangedSoldier 2 ");
  EXPECT_EQ(plain.GetTypeString(), "RangedSoldier ");
  LevelUpdater& elite = Unit(rt, CharacterType::Wall, 1, "Elite");
  EXPECT_EQ(elite.ToString(), "Wall 1 Elite");
  EXPECT_EQ(elite.GetTypeString(), "Wall Elite");
  // Unit() sets no attributes, so 7 and 1 are what a component made in code starts with.
  EXPECT_EQ(elite.attribute.hp, 7);
  EXPECT_EQ(elite.attribute.damagePerHit, 1);
}

// Rows order by their base level and never compare equal; a row made in code without its
// base unit sorts first instead of being read through.
TEST_F(LevelUpManagerTest, RowsOrderByBaseLevelAndNeverCompareEqual) {
  using Scripts::KestGameKit::Data::LevelUpSheetRow;
  LevelUpSheetRow low{&Unit(rt, CharacterType::Wall, 1), {}};
  LevelUpSheetRow high{&Unit(rt, CharacterType::Wall, 2), {}};
  LevelUpSheetRow bare;
  EXPECT_EQ(high.CompareTo(low), 1);
  EXPECT_EQ(low.CompareTo(high), -1);
  // A row compared with itself gives -1, the same answer as for a lower row against a higher one,
  // so -1 alone does not prove a lower level.
  EXPECT_EQ(low.CompareTo(low), -1);
  EXPECT_EQ(low.CompareTo(bare), 1);
  EXPECT_EQ(bare.CompareTo(low), -1);
}

// A table of its own, in a content folder of the test's own.
class OwnSheetTest : public LevelUpManagerTest {
protected:
  // The old root is saved before the body replaces it. The destructor body puts it back while
  // folder_ still exists, since members are destroyed only after that body.
  OwnSheetTest() : previousRoot_(engine::Resources::ContentRoot()) { engine::Resources::SetContentRoot(folder_.Path()); }
  ~OwnSheetTest() override { engine::Resources::SetContentRoot(previousRoot_); }

  // The texts are pasted into the JSON without escaping, so a name, type or extra word must not
  // contain quotes or backslashes.
  void WriteUnit(const std::string& name, const std::string& type, int level, const std::string& extra = "") {
    Write("units/" + name, R"({ "name": ")" + name + R"(", "components": [ { "type": "LevelUpdater", "level": )" +
                               std::to_string(level) + R"(, "extra": ")" + extra + R"(", "fields": { "type": ")" + type +
                               R"(" } } ] })");
  }
  // Rows keep the order given, which matters when two share a base unit. The comma goes in front
  // of each row but the first, as JSON allows none after the last.
  void WriteSheet(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string table;
    for (const auto& [base, upper] : rows) {
      if (!table.empty()) table += ",";
      table += R"({ "baseObj": { "asset": "units/)" + base + R"(" }, "upperObj": { "asset": "units/)" + upper + R"(" } })";
    }
    Write("Data/LevelUpSheet", R"({ "type": "LevelUpSheetData", "Table": [ )" + table + " ] }");
  }
  void Write(const std::string& path, const std::string& text) {
    auto file = folder_.Path() / (path + ".json");
    // An ofstream does not create folders, so the parents are made first. The temporary stream
    // closes at the end of its statement, leaving the text on disk when Write returns.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  const engine::SceneObject* Own(const std::string& name) { return engine::Resources::LoadTemplate("units/" + name); }

private:
  kittest::TempFolder folder_;
  std::filesystem::path previousRoot_;
};

TEST_F(OwnSheetTest, TheFirstRowOfABaseUnitDecidesWhatItMergesInto) {
  WriteUnit("Wall1", "Wall", 1);
  WriteUnit("Wall2", "Wall", 2);
  WriteUnit("BigWall2", "Wall", 2, "Big");
  // Both rows give the key "[Wall 1 ],[Wall 1 ]". The first stores "[Wall 2 ]", and the later
  // "[Wall 2 Big]" does not replace it.
  WriteSheet({{"Wall1", "Wall2"}, {"Wall1", "BigWall2"}});
  LevelUpManager& levels = *LevelUpManager::Instance();

  EXPECT_EQ(levels.MergeTwoSoldier(Unit(rt, CharacterType::Wall, 1), Unit(rt, CharacterType::Wall, 1)), Own("Wall2"));
  // Same kind and level but different extra words: allowed, yet no recipe makes anything.
  LevelUpdater& plain = Unit(rt, CharacterType::Wall, 1);
  LevelUpdater& big = Unit(rt, CharacterType::Wall, 1, "Big");
  EXPECT_TRUE(levels.IsCanMerge(plain, big));
  EXPECT_EQ(levels.MergeTwoSoldier(plain, big), nullptr);
  // Here the key is "[Wall 1 Big],[Wall 1 Big]", and both rows start from the plain wall.
  EXPECT_EQ(levels.MergeTwoSoldier(big, big), nullptr) << "no row has the big level-1 wall as its base";
}

TEST_F(OwnSheetTest, AMissingTableIsReportedAndMergesNothing) {
  LevelUpManager& levels = *LevelUpManager::Instance();
  EXPECT_FALSE(levels.SheetData());
  EXPECT_TRUE(engine::Log::Contains("Data/LevelUpSheet.json: no such content file"));
  EXPECT_EQ(levels.MergeTwoSoldier(Unit(rt, CharacterType::Wall, 1), Unit(rt, CharacterType::Wall, 1)), nullptr);
}

TEST_F(OwnSheetTest, ARowWithoutBothUnitsIsAContentError) {
  WriteUnit("Wall1", "Wall", 1);
  Write("Data/LevelUpSheet", R"({ "type": "LevelUpSheetData", "Table": [ { "baseObj": { "asset": "units/Wall1" } } ] })");
  auto problems = engine::Resources::ValidateAll();
  // Wall1 itself is valid, so the row with only a baseObj is the single problem in the folder.
  // Rows are numbered from 0 in the message.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Data/LevelUpSheet.json: /Table/0: the row has no upperObj unit"), std::string::npos)
      << problems[0];
}

}  // namespace
