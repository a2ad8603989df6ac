#include "kit/scene/OriginScene.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "kit/fight/AutoRagdollJump.h"
#include "kit/fight/BlindBox.h"
#include "kit/fight/EquipmentSolution.h"
#include "kit/fight/RagdollPunch.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/manager/PrefabsPoolManager.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/SceneStage.h"
#include "kit/ui/GamePanelApi.h"
#include "kit/ui/LifeBar.h"

using engine::Log;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Scripts::KestGameKit::Manager::GameManagerApi;
using Scripts::KestGameKit::Manager::PanelManager;
using Scripts::KestGameKit::Manager::SceneManager;
using Scripts::KestGameKit::Scene::OriginScene;
using Scripts::KestGameKit::Scene::SceneStage;
using Scripts::KestGameKit::Tumblebout::AutoRagdollJump;
using Scripts::KestGameKit::Tumblebout::EquipmentData;
using Scripts::KestGameKit::Tumblebout::EquipmentDataRow;
using Scripts::KestGameKit::Tumblebout::EquipmentSolution;
using Scripts::KestGameKit::Tumblebout::ItemSlotData;
using Scripts::KestGameKit::Tumblebout::ItemSlotType;
using Scripts::KestGameKit::Tumblebout::RagdollPunch;
using Scripts::KestGameKit::UI::Panel::GamePanelApi;

namespace {

/// The manager as the level sees it: saved strings to hand out, saves and results to count.
class FakeGame final : public GameManagerApi {
public:
  // Item keys separated by semicolons, such as "P1;P2". The level reads both strings on entry and
  // again when dataUpdate is raised, so changing one in between has no effect until that event.
  std::string protection;
  std::string weapon;
  std::vector<std::string> savedWeapons;
  std::vector<std::string> savedProtections;
  int saves = 0;
  int victories = 0;
  int failures = 0;
  engine::Event<int> dataUpdate;

  PanelManager* PanelMgr() override { return nullptr; }
  std::shared_ptr<Scripts::KestGameKit::Data::GameConfig> Config() const override { return nullptr; }
  int Gold() const override { return 100; }
  bool IsLevelFirstTap() const override { return false; }
  void SetLevelFirstTap(bool) override {}
  void AddGoldText(Scripts::KestGameKit::UI::GoldPanel&) override {}
  void GameManagerLoadPanel(Scripts::KestGameKit::Data::PanelName) override {}
  void GameMangerGoldUpdate(int) override {}
  void GoldUpdateWithoutSave(int) override {}
  void LevelStarted() override {}
  void LevelVictory() override { ++victories; }
  void LevelFailed() override { ++failures; }
  void NextLevel() override {}
  void RestartLevel() override {}
  const std::string& ProtectionStr() const override { return protection; }
  const std::string& WeaponStr() const override { return weapon; }
  void GameManagerSaveEquipment(const std::vector<std::string>& weapons,
                                const std::vector<std::string>& protections) override {
    // The count grows with every save while the two lists hold only the latest one, so a test can
    // tell "saved once" apart from "saved the right thing".
    ++saves;
    savedWeapons = weapons;
    savedProtections = protections;
  }
  engine::Event<int>& DataUpdateEvent() override { return dataUpdate; }
};

/// The game page as the level sees it: every call, with the scaled time it came at.
class FakePanel final : public GamePanelApi {
public:
  // The text is the method's name; for ShowAccountPanel the flag and the delay are appended, so a
  // lookup has to spell them out too, as in "ShowAccountPanel false 1".
  struct Call {
    std::string what;
    double at;
  };
  std::vector<Call> calls;
  std::vector<std::string> revealed;

  void WhiteTransition(float) override { Note("WhiteTransition"); }
  void InitStage2Button() override { Note("InitStage2Button"); }
  void HideTransionPanel() override { Note("HideTransionPanel"); }
  void ShowAccountPanel(bool flag, float delay) override {
    Note(std::string("ShowAccountPanel ") + (flag ? "true " : "false ") + std::to_string(static_cast<int>(delay)));
  }
  void LoadEquipmentPanelData(const std::vector<EquipmentDataRow>& rows) override {
    Note("LoadEquipmentPanelData");
    // Keys are appended and not cleared between reveals, so the list is that of one box only while
    // a test opens a single box.
    for (const auto& row : rows) revealed.push_back(row.itemKey);
  }
  void CloseEquipmentPanel() override { Note("CloseEquipmentPanel"); }

  int Count(const std::string& what) const {
    int n = 0;
    // Adds one for each exact match of the text; the comparison yields 0 or 1.
    for (const auto& c : calls) n += c.what == what;
    return n;
  }

private:
  void Note(std::string what) { calls.push_back({std::move(what), engine::Time::TimeSinceStart()}); }
};

// Both arguments are pasted into the JSON as they are, so the position has to be a JSON array in
// text form, such as "[-3, 0, 0]".
std::string BoxJson(const std::string& name, const std::string& position) {
  return R"({ "name": ")" + name + R"(", "transform": { "position": )" + position + R"( },
    "components": [ { "type": "BlindBox" } ],
    "children": [ { "name": "F1" }, { "name": "F2" }, { "name": "F3" }, { "name": "F4" } ] })";
}

// A pack starts inactive and outside the boxes, so finding it active under a box proves that
// entering the level dealt it. Its two children are the items that later spread to the two marks
// of a layout.
std::string PackJson(const std::string& name) {
  return R"({ "name": ")" + name + R"(", "active": false, "transform": { "scale": [0.3, 0.3, 0.3] },
    "children": [ { "name": "I0" }, { "name": "I1" } ] })";
}

// The marks sit at x = -1 and x = 1 and only the first is turned, so an item that went to the
// wrong mark shows up in its position.
std::string LayoutJson(const std::string& name) {
  return R"({ "name": ")" + name + R"(", "children": [
    { "name": "S0", "transform": { "position": [-1, 0, 0], "euler": [0, 30, 0] } },
    { "name": "S1", "transform": { "position": [1, 0, 0] } } ] })";
}

/// A level with three boxes A, B, C, three packs, the six item slots, a stand puppet with
/// two bars and two limbs, and two fighters; equipment rows P1..P6 (protection) and W1..W6
/// (weapons) whose stage models are named after them.
class OriginSceneTest : public testing::Test {
protected:
  // The provider lambdas hand out members of this fixture, so they must be set before a level is
  // entered. Equipment rows may be added in any order relative to the level, because the table
  // reaches a scene only in Enter().
  OriginSceneTest() {
    engine::Application::SetDevelopmentBuild(true);
    GameManagerApi::SetProvider([this]() -> GameManagerApi* { return &game; });
    GamePanelApi::SetProvider([this]() -> GamePanelApi* { return &panel; });
    // The first letter of the kind gives both the key and the slot type: "P" with 3 makes P3, a
    // protection row, and "W" with 3 makes W3, a weapon row.
    for (const char* kind : {"P", "W"})
      for (int i = 1; i <= 6; ++i) AddRow(kind + std::to_string(i), *kind == 'P' ? ItemSlotType::Protection : ItemSlotType::Weapon);
    level = Load(LevelJson());
  }

  // The stage model and the worn model get different names so that tests can tell them apart in
  // the scene tree. The limb names must match the puppet's limbKeys in LevelJson(), or an item
  // would have no limb to attach to.
  void AddRow(const std::string& key, ItemSlotType type) {
    EquipmentDataRow row;
    row.itemKey = key;
    row.slotType = type;
    row.value = type == ItemSlotType::Protection ? 20.0f : 5.0f;
    row.stageModel = Ref<SceneObject>(Load(R"({ "name": ")" + key + R"(Model" })"));
    row.equipedModel = Ref<SceneObject>(Load(R"({ "name": ")" + key + R"(Worn" })"));
    row.attachedLimb = type == ItemSlotType::Protection ? "Body" : "Hand";
    data->rows.push_back(row);
  }

  // The template is owned by the list and the raw pointer stays good until the fixture goes: when
  // the list grows it moves the owning pointers, not the objects they own.
  SceneObject* Load(const std::string& json) {
    templates.push_back(engine::ContentLoader("fixture").LoadTemplate(nlohmann::json::parse(json)));
    return templates.back().get();
  }

  // References are paths inside the level, and the same path serves fields of different types:
  // "Player" is given as a body, a ragdoll puppet and an attacker. The item strings, packs and
  // layouts are parallel lists. After the boxes are shuffled, index i still means pack i and
  // string i, now in whichever box was dealt to place i.
  std::string LevelJson() const {
    // The slot rows are spaced so that a slide shifts every object by six units: going to the next
    // page moves Next0 from x = 5 to Cur0 at -1, and Cur1 from 1 to Prev1 at -5. Both fighters
    // begin kinematic without gravity and both life bars begin hidden, so the battle tests can see
    // when each is released or shown.
    return R"({ "name": "Level", "components": [ { "type": "OriginScene",
      "sceneCamera": { "ref": "Camera" }, "stage2Target": { "ref": "Stage2" },
      "boxes": [ { "ref": "Boxes/A" }, { "ref": "Boxes/B" }, { "ref": "Boxes/C" } ],
      "leftOutPos": { "ref": "Left" }, "rightOutPos": { "ref": "Right" },
      "costList": [30, 60, 90], "itemStrList": ["P1;W1;P2;W2", "P3", "W3"],
      "itemList": [ { "ref": "Boxes/P0" }, { "ref": "Boxes/P1" }, { "ref": "Boxes/P2" } ],
      "itemLocalRefList": [ { "ref": "L0" }, { "ref": "L1" }, { "ref": "L2" } ],
      "curSlots": [ { "ref": "Cur0" }, { "ref": "Cur1" } ],
      "nextSlots": [ { "ref": "Next0" }, { "ref": "Next1" } ],
      "prevSlots": [ { "ref": "Prev0" }, { "ref": "Prev1" } ],
      "puppet": { "ref": "Puppet" }, "equipmentAnim": { "ref": "Flights" },
      "forceTarget": { "ref": "Player" }, "playerRagdoll": { "ref": "Player" }, "enemyRagdoll": { "ref": "Enemy" },
      "playerRigid": { "ref": "Player" }, "enemyRigid": { "ref": "Enemy" },
      "attaker": [ { "ref": "Player" }, { "ref": "Enemy" } ] } ],
    "children": [
      { "name": "Camera", "transform": { "position": [0, 2, -6] }, "components": [ { "type": "Camera" } ] },
      { "name": "Stage2", "transform": { "position": [0, 3, 20], "euler": [20, 180, 0] } },
      { "name": "Left", "transform": { "position": [-10, 0, 0] } },
      { "name": "Right", "transform": { "position": [10, 0, 0] } },
      { "name": "Boxes", "transform": { "position": [0, 1, 0] }, "children": [
        )" + BoxJson("A", "[-3, 0, 0]") + ", " + BoxJson("B", "[0, 0, 5]") + ", " + BoxJson("C", "[3, 0, 0]") + ", " +
           PackJson("P0") + ", " + PackJson("P1") + ", " + PackJson("P2") + R"( ] },
      )" + LayoutJson("L0") + ", " + LayoutJson("L1") + ", " + LayoutJson("L2") + R"(,
      { "name": "Cur0", "transform": { "position": [-1, 0, 20] },
        "components": [ { "type": "BoxCollider" }, { "type": "ItemSlotData" } ] },
      { "name": "Cur1", "transform": { "position": [1, 0, 20] },
        "components": [ { "type": "BoxCollider" }, { "type": "ItemSlotData" } ] },
      { "name": "Next0", "transform": { "position": [5, 0, 20] } },
      { "name": "Next1", "transform": { "position": [7, 0, 20] } },
      { "name": "Prev0", "transform": { "position": [-7, 0, 20] } },
      { "name": "Prev1", "transform": { "position": [-5, 0, 20] } },
      { "name": "Puppet", "transform": { "position": [0, 0, 23] }, "components": [ { "type": "EquipmentPuppet",
          "hpBar": { "ref": "Puppet/Hp" }, "atkBar": { "ref": "Puppet/Atk" },
          "limbKeys": ["Body", "Hand"], "limbTransforms": [ { "ref": "Puppet/Body" }, { "ref": "Puppet/Hand" } ] } ],
        "children": [
          { "name": "Hp", "components": [ { "type": "AttributeBar", "maxValue": 200, "curDValue": 0 } ] },
          { "name": "Atk", "components": [ { "type": "AttributeBar", "maxValue": 50, "curDValue": 0 } ] },
          { "name": "Body", "transform": { "position": [0, 1, 0] } },
          { "name": "Hand", "transform": { "position": [0.6, 1, 0] } } ] },
      { "name": "Flights", "components": [ { "type": "EquipmentAnimation" } ] },
      { "name": "Player", "transform": { "position": [-3, 1, 0] }, "components": [
        { "type": "SphereCollider" },
        { "type": "RigidBody", "mass": 100, "isKinematic": true, "useGravity": false },
        { "type": "RagdollPuppet", "lifeBar": { "ref": "Hud/Player", "component": "LifeBar" } },
        { "type": "AutoMeleeAttack", "target": { "ref": "Enemy" } },
        { "type": "EquipmentSolution", "equipmentKey": ["P1", "W1"],
          "allEquipmentList": [ { "ref": "Player/P1" }, { "ref": "Player/W1" } ] } ],
        "children": [ { "name": "P1", "active": false }, { "name": "W1", "active": false } ] },
      { "name": "Enemy", "transform": { "position": [3, 1, 0] }, "components": [
        { "type": "SphereCollider" },
        { "type": "RigidBody", "mass": 100, "isKinematic": true, "useGravity": false },
        { "type": "RagdollPuppet", "lifeBar": { "ref": "Hud/Enemy", "component": "LifeBar" } },
        { "type": "AutoMeleeAttack", "target": { "ref": "Player" } } ] },
      { "name": "Hud", "children": [
        { "name": "Player", "active": false, "components": [ { "type": "LifeBar", "lifeBarRoot": { "ref": "Hud/Player" } } ] },
        { "name": "Enemy", "active": false, "components": [ { "type": "LifeBar", "lifeBarRoot": { "ref": "Hud/Enemy" } } ] } ] } ] })";
  }

  /// Instantiates the level and enters it as the game does.
  OriginScene& Enter() {
    // Working on a copy keeps the template unchanged, so one test can enter several fresh levels.
    SceneObject& copy = engine::Instantiate(*level);
    OriginScene& scene = *copy.GetComponent<OriginScene>();
    // The table has to be in place before the load, because entry already looks up the saved keys
    // in it and drops those without a row.
    scene.dataset = data;
    SceneManager::Instance()->LoadScene(scene.SceneKey(), Ref<Scripts::KestGameKit::Scene::BaseScene>(&scene), true);
    return scene;
  }
  /// Enters a level whose player owns these weapons and shows the weapon stage.
  OriginScene& WeaponStageWith(const std::string& weapons) {
    // Must come before Enter(), which reads the saved string. The stage is then set directly,
    // which fills the slots without opening a box or waiting for the camera.
    game.weapon = weapons;
    OriginScene& scene = Enter();
    scene.ChangeSceneStage(SceneStage::ChooseWeaponStage);
    return scene;
  }
  /// Gives the entered level's enemy a jumper aimed at the player, as the enemy's template does.
  static AutoRagdollJump& GiveTheEnemyAJumper(OriginScene& scene) {
    auto& jumper = scene.enemyRagdoll->GameObject().AddComponent<AutoRagdollJump>();
    // Here target is the body that gets launched, so it is the enemy's own; the one to jump at is
    // jumpTarget, the player's transform.
    jumper.target = scene.enemyRigid;
    jumper.jumpTarget.Reset(&scene.playerRagdoll->GetTransform());
    jumper.puppet = scene.enemyRagdoll;
    return jumper;
  }
  // Joins the names with commas and writes "-" for a null entry, so an empty row reads "-,-" and a
  // half-filled one "W1Model(Clone),-".
  static std::string Shown(const OriginScene::Slots& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + (item ? item->Name() : std::string("-"));
    return text;
  }
  // An empty slot contributes an empty key, so a page with only its first slot filled reads "W1,".
  static std::string SlotKeys(const OriginScene& scene) {
    return scene.curSlotData[0]->equipment.itemKey + "," + scene.curSlotData[1]->equipment.itemKey;
  }
  // Gives the time of the first matching call relative to start, or -1 if there was none; that is
  // far from the positive times expected, so a missing call fails the check as well.
  double Since(double start, const std::string& what) const {
    for (const auto& c : panel.calls)
      if (c.what == what) return c.at - start;
    return -1.0;
  }

  // Declared first so that it exists before any object is created and is destroyed after the
  // templates, which are declared below it.
  engine::Runtime rt;
  FakeGame game;
  FakePanel panel;
  std::shared_ptr<EquipmentData> data = std::make_shared<EquipmentData>();
  std::vector<std::unique_ptr<SceneObject>> templates;
  SceneObject* level = nullptr;
};

// Draws 2 then 0: the boxes in list order A, B, C are dealt as C, A, B.
void SeedForDealCAB() {
  // Searches for a fitting seed instead of fixing one, so the tests don't depend on the
  // generator's exact numbers. The two probing draws must have the same bounds and order as the
  // shuffle's: index 2 of A, B, C takes C, index 0 of the remaining A, B takes A, and B is left.
  for (uint32_t seed = 0;; ++seed) {
    engine::Random::InitState(seed);
    const int first = engine::Random::Range(0, 3);
    const int second = engine::Random::Range(0, 2);
    if (first == 2 && second == 0) {
      // The probing draws have moved the generator on, so it is seeded again for the shuffle to
      // draw the same 2 and 0.
      engine::Random::InitState(seed);
      return;
    }
  }
}

TEST_F(OriginSceneTest, EntryDealsThePacksIntoTheShuffledBoxesAndPlacesThemLeftCentreRight) {
  // Has to come right before Enter(), since the deal happens on entry and any other draw in
  // between would change it.
  SeedForDealCAB();
  OriginScene& scene = Enter();
  const std::string names = scene.boxes[0]->Name() + scene.boxes[1]->Name() + scene.boxes[2]->Name();
  EXPECT_EQ(names, "CAB");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.itemList[i]->Parent(), scene.boxes[i].Get()) << "pack " << i;
    EXPECT_TRUE(scene.itemList[i]->GameObject().ActiveSelf());
    EXPECT_EQ(scene.itemList[i]->LocalPosition(), Vector3(0.0f, 0.5f, 0.0f));
  }
  EXPECT_EQ(scene.boxes[0]->LocalPosition(), Vector3(-3.0f, 0.0f, 0.0f)) << "C takes A's place";
  // B, the middle box of the list, is authored at z = 5, yet the centre box must end at the
  // origin: the centre place is fixed and not taken from a box.
  EXPECT_EQ(scene.boxes[1]->LocalPosition(), Vector3(0.0f)) << "A sits at the origin";
  EXPECT_EQ(scene.boxes[2]->LocalPosition(), Vector3(3.0f, 0.0f, 0.0f)) << "B takes C's place";
  EXPECT_EQ(scene.Stage(), SceneStage::BlindBoxStage);
  EXPECT_EQ(scene.SceneKey(), "originScene");
  EXPECT_TRUE(scene.curSlotColliders[0] && scene.curSlotData[1]);
}

TEST_F(OriginSceneTest, EachChosenBoxClearsTheStageItsOwnWay) {
  struct Case {
    int index;
    float x[3];  // where boxes 0, 1, 2 are once the stage is cleared
  };
  // The chosen box goes to x = 0, those before it in the list leave to the left mark at -10 and
  // those after it to the right mark at 10. Choosing 1 therefore sends one box each way, while 0
  // and 2 send both others to the same side.
  for (const Case& c : {Case{0, {0, 10, 10}}, Case{1, {-10, 0, 10}}, Case{2, {-10, -10, 0}}}) {
    OriginScene& scene = Enter();
    scene.SelectBlindBox(c.index);
    rt.StepSeconds(1.05);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(scene.boxes[i]->Position().x, c.x[i], 1e-3) << "choosing " << c.index << ", box " << i;
  }
  OriginScene& scene = Enter();
  // Valid indices are 0 to 2, so 3 is the first one past the end; it must be logged and leave the
  // boxes in place.
  scene.SelectBlindBox(3);
  EXPECT_TRUE(Log::Contains("OriginScene==>there is no blind box 3 to open"));
  rt.StepSeconds(1.05);
  EXPECT_NEAR(scene.boxes[2]->LocalPosition().x, 3.0f, 1e-3) << "nothing moves";
}

TEST_F(OriginSceneTest, OpeningABoxRevealsItsItemsThenKeepsOnlyTheNewOnesAndMovesToTheProtectionStage) {
  // P1 is already owned and is also in the box. It must still be revealed with the other three,
  // but not be added to the owned keys a second time.
  game.protection = "P1";
  OriginScene& scene = Enter();
  const double start = engine::Time::TimeSinceStart();
  scene.SelectBlindBox(0);
  EXPECT_EQ(scene.boxes[0]->GetComponent<Scripts::KestGameKit::Tumblebout::BlindBox>()->insideItems,
            (std::vector<std::string>{"P1", "W1", "P2", "W2"}));

  // The checks bracket the steps of the opening: nothing at 5.2 s, the reveal by 5.3 s, the panel
  // closed and the items saved by 7.3 s, and the new stage by 8.05 s. A change to one of the
  // scene's delays shifts the later checks too.
  rt.StepSeconds(5.2);
  EXPECT_EQ(panel.Count("LoadEquipmentPanelData"), 0);
  rt.StepSeconds(0.1);
  EXPECT_NEAR(Since(start, "LoadEquipmentPanelData"), 5.25, 0.05);
  EXPECT_EQ(panel.revealed, (std::vector<std::string>{"P1", "W1", "P2", "W2"}));
  // Revealing alone must not save; the single save comes when the panel closes and the new keys
  // have been merged.
  EXPECT_EQ(game.saves, 0);

  rt.StepSeconds(2.0);
  EXPECT_NEAR(Since(start, "CloseEquipmentPanel"), 7.25, 0.05);
  EXPECT_EQ(scene.protectionKeys, (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(scene.weaponKeys, (std::vector<std::string>{"W1", "W2"}));
  EXPECT_EQ(game.saves, 1);
  EXPECT_EQ(game.savedWeapons, (std::vector<std::string>{"W1", "W2"}));
  EXPECT_EQ(game.savedProtections, (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(Shown(scene.curItems), "P2Model(Clone),P1Model(Clone)") << "the first protection page, newest first";
  EXPECT_EQ(panel.Count("WhiteTransition"), 1);
  EXPECT_EQ(scene.Stage(), SceneStage::BlindBoxStage) << "until the camera has moved";

  rt.StepSeconds(0.75);
  EXPECT_EQ(scene.Stage(), SceneStage::ChooseProtectionStage);
  EXPECT_EQ(panel.Count("InitStage2Button"), 1);
  EXPECT_EQ(scene.sceneCamera->GetTransform().Position(), Vector3(0.0f, 3.0f, 20.0f));
  EXPECT_EQ(scene.itemList[0]->Parent(), scene.boxes[0]->Parent()) << "the pack left its box";
  EXPECT_NEAR(scene.itemList[0]->Child(0)->LocalPosition().x, -1.0f, 1e-3) << "items spread to their layout";
}

TEST_F(OriginSceneTest, KeysWithoutARowAreSkippedWithAnErrorNamingThemAndTheRestKept) {
  game.protection = "P1;Ghost;P2";
  game.weapon = "";
  OriginScene& scene = Enter();
  EXPECT_EQ(scene.protectionKeys, (std::vector<std::string>{"P1", "P2"}));
  EXPECT_TRUE(scene.weaponKeys.empty()) << "an empty saved string adds nothing";
  EXPECT_TRUE(Log::Contains("'Ghost' in the saved equipment"));

  // Changed after entry and still effective, because the string is read no earlier than the
  // selection of its box. Box 1 matches string 1 however the boxes were shuffled.
  scene.itemStrList[1] = "W1;Phantom";
  scene.SelectBlindBox(1);
  rt.StepSeconds(7.3);
  EXPECT_EQ(panel.revealed, (std::vector<std::string>{"W1"}));
  EXPECT_TRUE(Log::Contains("'Phantom' in the blind box"));
  EXPECT_EQ(scene.weaponKeys, (std::vector<std::string>{"W1"}));
  EXPECT_EQ(game.savedProtections, (std::vector<std::string>{"P1", "P2"}));
}

// An edited save that names an item twice, or lists it with the other slot's items, keeps it
// once in its own slot: the next save writes back only that.
TEST_F(OriginSceneTest, SavedKeysTwiceOrInTheOtherSlotAreDroppedWithAWarningAndNotSavedAgain) {
  // Each string mixes both faults. W1 is dropped from the protection items without being moved to
  // the weapons, so only W2 is owned there; P2 is lost from the weapon string in the same way.
  game.protection = "W1;P1;P1";
  game.weapon = "W2;P2;W2";
  OriginScene& scene = Enter();
  EXPECT_EQ(scene.protectionKeys, (std::vector<std::string>{"P1"}));
  EXPECT_EQ(scene.weaponKeys, (std::vector<std::string>{"W2"}));
  EXPECT_TRUE(Log::Contains("the saved Protection items list 'W1', a Weapon item; dropped"));
  EXPECT_TRUE(Log::Contains("the saved Weapon items list 'P2', a Protection item; dropped"));
  EXPECT_TRUE(Log::Contains("names 'P1' twice"));
  EXPECT_TRUE(Log::Contains("names 'W2' twice"));

  scene.SelectBlindBox(0);  // P1;W1;P2;W2
  rt.StepSeconds(7.3);
  // P1 and W2 are owned already, while P2 and W1 count as new because they were dropped on entry.
  // New keys go to the end, which gives W2 before W1.
  EXPECT_EQ(game.savedProtections, (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(game.savedWeapons, (std::vector<std::string>{"W2", "W1"}));
}

TEST_F(OriginSceneTest, SavedKeysOfALaterRunArriveThroughTheDataUpdateUntilTheLevelIsQuit) {
  OriginScene& scene = Enter();
  // The level was entered with empty strings, so these keys can only have arrived through the
  // event.
  game.weapon = "W1;W2";
  game.dataUpdate.Raise(0);
  EXPECT_EQ(scene.weaponKeys, (std::vector<std::string>{"W1", "W2"}));
  // Quitting has to unsubscribe, or a later update would still call into a level that has been
  // left.
  scene.OnQuitScene();
  EXPECT_FALSE(game.dataUpdate.HasListeners());
}

TEST_F(OriginSceneTest, FourKeysMakeTwoPagesNewestFirstWithTheirHints) {
  OriginScene& scene = WeaponStageWith("W1;W2;W3;W4");
  EXPECT_EQ(SlotKeys(scene), "W4,W3") << "the pages open on the items won last";
  EXPECT_EQ(Shown(scene.nextItems), "W2Model(Clone),W1Model(Clone)") << "the next page is built ahead";
  // The names follow the screen: a left page is an older one, reached with SlideMatStage(true),
  // and a right page is a newer one, reached with false. On the first page only the left one
  // exists.
  EXPECT_TRUE(scene.IsHaveLeftPage());
  EXPECT_FALSE(scene.IsHaveRightPage());

  scene.SlideMatStage(true);
  EXPECT_FALSE(scene.curSlotColliders[0]->Enabled()) << "no taps while sliding";
  rt.StepSeconds(0.6);
  EXPECT_EQ(SlotKeys(scene), "W2,W1");
  EXPECT_TRUE(scene.curSlotColliders[0]->Enabled());
  EXPECT_EQ(Shown(scene.curItems), "W2Model(Clone),W1Model(Clone)");
  EXPECT_NEAR(scene.curItems[0]->Position().x, -1.0f, 1e-3);
  // The old page is kept in the previous row: W3 was in the second slot at x = 1 and slid to Prev1
  // at -5.
  EXPECT_NEAR(scene.prevItems[1]->Position().x, -5.0f, 1e-3);
  EXPECT_FALSE(scene.IsHaveLeftPage());
  EXPECT_TRUE(scene.IsHaveRightPage());

  // Clears earlier messages so that the one looked for can only come from this slide.
  Log::ClearCaptured();
  scene.SlideMatStage(true);
  EXPECT_TRUE(Log::Contains("Slide To next Page"));
  // The pointer is an offset into the newest-first order and moves by two per page: 0 for W4,W3
  // and 2 for W2,W1. Another step would give 4, which is past the four keys.
  EXPECT_EQ(scene.arrPointer, 2) << "past the last page the slide is ignored";
  scene.SlideMatStage(false);
  rt.StepSeconds(0.6);
  EXPECT_EQ(SlotKeys(scene), "W4,W3");
  EXPECT_EQ(Shown(scene.curItems), "W4Model(Clone),W3Model(Clone)");
  EXPECT_EQ(scene.weaponKeys, (std::vector<std::string>{"W1", "W2", "W3", "W4"})) << "the owned list keeps its order";
}

TEST_F(OriginSceneTest, TwoKeysBuildNoNextPageAndIgnoreANextSlide) {
  OriginScene& scene = WeaponStageWith("W1;W2");
  EXPECT_EQ(Shown(scene.nextItems), "-,-");
  EXPECT_FALSE(scene.IsHaveLeftPage());
  scene.SlideMatStage(true);
  EXPECT_EQ(scene.arrPointer, 0);
  // An ignored slide must not switch the slot colliders off, since no slide would end to switch
  // them on again.
  EXPECT_TRUE(scene.curSlotColliders[0]->Enabled());
}

TEST_F(OriginSceneTest, AnyNumberOfKeysPagesWithAnEmptySlotOnAShortLastPage) {
  OriginScene& scene = WeaponStageWith("W1;W2;W3;W4;W5");
  // Newest first, the five keys make the pages W5,W4 then W3,W2 then W1 alone, at offsets 0, 2 and
  // 4. Two slides reach the last, which has only one item to show.
  for (int page = 0; page < 2; ++page) {
    EXPECT_TRUE(scene.IsHaveLeftPage()) << "page " << page << " has one after it";
    scene.SlideMatStage(true);
    rt.StepSeconds(0.6);
  }
  EXPECT_EQ(scene.arrPointer, 4);
  EXPECT_EQ(SlotKeys(scene), "W1,");
  EXPECT_EQ(Shown(scene.curItems), "W1Model(Clone),-") << "the third page's objects were built for it";
  EXPECT_FALSE(scene.IsHaveLeftPage());
  EXPECT_NEAR(scene.curItems[0]->Position().x, -1.0f, 1e-3);

  Log::ClearCaptured();
  // The second slot of the short page has no item; tapping it must log the message and leave the
  // puppet without a weapon.
  scene.EquipedItems(*scene.curSlotData[1]);
  EXPECT_TRUE(Log::Contains("空的装备槽位"));
  EXPECT_EQ(scene.puppet->WeaponData(), nullptr);

  scene.SlideMatStage(false);
  rt.StepSeconds(0.6);
  EXPECT_EQ(SlotKeys(scene), "W3,W2");
  EXPECT_EQ(Shown(scene.curItems), "W3Model(Clone),W2Model(Clone)");
  // The extra step gives objects dropped by the slide a frame to leave the tree before they are
  // counted.
  rt.Step();
  size_t models = 0;
  // The name ending picks out the page models alone: templates have no "(Clone)" and worn models
  // end differently. Three pages of two slots give the limit of six.
  scene.GameObject().ForEachInSubtree([&](SceneObject& o) { models += o.Name().ends_with("Model(Clone)"); });
  EXPECT_LE(models, 6u) << "only the shown page and its two neighbours keep objects";
}

TEST_F(OriginSceneTest, ASlotWithAnEmptyKeyIsEmpty) {
  OriginScene& scene = WeaponStageWith("W1;W2");
  scene.curSlotData[0]->equipment = EquipmentDataRow{};
  // The slot type stays valid on purpose, so that only the empty key can mark the slot as empty.
  scene.curSlotData[0]->equipment.slotType = ItemSlotType::Weapon;
  Log::ClearCaptured();
  scene.EquipedItems(*scene.curSlotData[0]);
  EXPECT_TRUE(Log::Contains("Equiped Items ===>Cur0"));
  EXPECT_TRUE(Log::Contains("空的装备槽位"));
  EXPECT_EQ(scene.puppet->WeaponData(), nullptr);
}

TEST_F(OriginSceneTest, EquippingFliesTheItemOntoThePuppetAndPreviewsItsBonus) {
  OriginScene& scene = WeaponStageWith("W1;W2");
  // Slot 0 holds W2, the newest key. The puppet's data and the attack bar change at once, the bar
  // to W2's value of 5, while the model appears only after the flight.
  scene.EquipedItems(*scene.curSlotData[0]);
  ASSERT_NE(scene.puppet->WeaponData(), nullptr);
  EXPECT_EQ(scene.puppet->WeaponData()->itemKey, "W2");
  EXPECT_FALSE(scene.puppet->weaponSlot->ActiveSelf()) << "hidden until the flight lands";
  EXPECT_EQ(scene.puppet->atkBar->curDValue, 5.0f);
  rt.StepSeconds(1.1);
  EXPECT_TRUE(scene.puppet->weaponSlot->ActiveSelf());
}

TEST_F(OriginSceneTest, ReleasesLaunchWithAForceOfAHundredPerPixelWithinTheBounds) {
  OriginScene& scene = Enter();
  // The body is authored kinematic, and a force would not move it in that state.
  scene.forceTarget->SetKinematic(false);
  // A drag of 50 would give 5000 and is raised to 20000, 600 gives 60000, and 3000 would give
  // 300000 and is cut to 100000. The expected speeds are then 4, 12 and 20.
  for (auto [len, force] : {std::pair{50.0f, 20000.0f}, {600.0f, 60000.0f}, {3000.0f, 100000.0f}}) {
    scene.forceTarget->SetVelocity(Vector3(0.0f));
    scene.ShotPlayer(Vector3(len, 0.0f, 0.0f), len);
    rt.Step(0.02f);
    // A force over one fixed step of 0.02 s on a body of mass 100.
    EXPECT_NEAR(scene.forceTarget->Velocity().x, force * 0.02f / 100.0f, 0.05f) << "drag of " << len;
  }
  // The log shows the drag as it was given, 50, and not the raised value used for the force.
  EXPECT_TRUE(Log::Contains("AddForce==>(50.00, 0.00, 0.00),Force==>50"));
  scene.ShotPlayer(Vector3(0.0f), 0.0f);
  EXPECT_TRUE(Log::Contains("AddForce==>(0.00, 0.00, 0.00),Force==>0")) << "a release without a drag launches nothing";
}

// A release launches the player's body along the drag, however it points, and arms its limbs
// for the flight.
TEST_F(OriginSceneTest, ALaunchPushesAlongTheDragAndArmsThePlayersLimbs) {
  OriginScene& scene = Enter();
  SceneObject& fistObject = rt.CreateObject("Fist", &scene.playerRagdoll->GameObject());
  auto& fist = fistObject.AddComponent<RagdollPunch>();
  // A launch arms the limbs listed in the puppet, so the fist has to be on that list as well as
  // under the player.
  scene.playerRagdoll->ALLlimbs.emplace_back(&fist);
  scene.forceTarget->SetKinematic(false);
  ASSERT_FALSE(fist.IsCanAttack());
  // A 3-4-5 drag: its length is 500 and its direction (-0.6, 0.8), so a speed of 10 splits into -6
  // and 8.
  scene.ShotPlayer(Vector3(-300.0f, 400.0f, 0.0f), 500.0f);
  EXPECT_TRUE(fist.IsCanAttack()) << "armed at the launch";
  rt.Step(0.02f);
  // A force of 50000 over one fixed step of 0.02 s on a body of mass 100: 10 units a second.
  EXPECT_NEAR(glm::distance(scene.forceTarget->Velocity(), Vector3(-6.0f, 8.0f, 0.0f)), 0.0f, 0.05f);
}

// The enemy's automatic jumps begin with the fight, not with the battle stage, and end once
// it has won.
TEST_F(OriginSceneTest, TheEnemyJumpsFromTheStartOfTheFightUntilItWins) {
  OriginScene& scene = Enter();
  AutoRagdollJump& jumper = GiveTheEnemyAJumper(scene);
  scene.ChangeSceneStage(SceneStage::BattleStage);
  // The two waits add up to 1.55 s, just past the 1.5 s after which the fight starts, so the
  // jumper is seen both before and after the start.
  rt.StepSeconds(0.8);
  EXPECT_FALSE(jumper.isActive) << "still preparing";
  rt.StepSeconds(0.75);
  EXPECT_TRUE(jumper.isActive) << "jumping once the fight has begun";
  rt.StepSeconds(2.0);
  EXPECT_GT(glm::length(scene.enemyRigid->Velocity()), 1.0f) << "it has launched itself";
  // The player's death is the enemy's victory, and the jumper has to be off as soon as this call
  // returns, with no step in between.
  scene.playerRagdoll->OnPuppetDead();
  EXPECT_FALSE(jumper.isActive) << "the winner jumps no more";
}

TEST_F(OriginSceneTest, TheBattleStartsAfterOneAndAHalfSecondsWithThePuppetsValues) {
  game.protection = "P1";
  game.weapon = "W1";
  OriginScene& scene = Enter();
  scene.ChangeSceneStage(SceneStage::ChooseProtectionStage);
  EXPECT_EQ(scene.Stage(), SceneStage::ChooseProtectionStage);
  // Unlike the weapon stage, entering this stage directly fills no slots; when a box is opened,
  // the protection page is built before the stage changes.
  EXPECT_TRUE(scene.curItems[0] == nullptr) << "nothing but the stage number changes";
  // Equips the stand puppet directly, without slots or flights, because the battle takes the
  // player's equipment and values from it.
  scene.puppet->SetEquipment(*data->Find("P1"));
  scene.puppet->SetEquipment(*data->Find("W1"));
  scene.ChangeSceneStage(SceneStage::BattleStage);

  rt.StepSeconds(0.8);
  EXPECT_FALSE(scene.sceneCamera->GameObject().ActiveSelf());
  EXPECT_TRUE(scene.playerRagdoll->GameObject().Find("W1")->ActiveSelf()) << "dressed at the preparation";
  EXPECT_TRUE(scene.playerRigid->IsKinematic());
  EXPECT_FALSE(scene.playerRagdoll->lifeBar->GameObject().ActiveSelf()) << "the life bars wait for the fight";
  rt.StepSeconds(0.75);
  EXPECT_FALSE(scene.playerRigid->IsKinematic());
  EXPECT_TRUE(scene.playerRagdoll->lifeBar->GameObject().ActiveSelf());
  EXPECT_TRUE(scene.enemyRagdoll->lifeBar->GameObject().ActiveSelf());
  EXPECT_FALSE(scene.enemyRigid->IsKinematic());
  EXPECT_EQ(scene.playerRagdoll->originLife, 120.0f);
  EXPECT_EQ(scene.playerRagdoll->curHP, 120.0f);
  EXPECT_EQ(scene.playerRagdoll->curAtk, 20.0f);
  EXPECT_TRUE(scene.attaker[0]->isChecking && scene.attaker[1]->isChecking);
  EXPECT_EQ(panel.Count("HideTransionPanel"), 1);

  // Both fighters down in the same frame: the first one decides.
  std::vector<bool> settled;
  scene.OnBattleSettled.Subscribe([&settled](bool playerWon) { settled.push_back(playerWon); });
  // Both deaths come without a step between them, so the second must be ignored by the settled
  // battle itself. The player fell first, which makes it a defeat: one event with false and one
  // account panel.
  scene.playerRagdoll->OnPuppetDead();
  scene.enemyRagdoll->OnPuppetDead();
  EXPECT_EQ(settled, std::vector<bool>{false});
  EXPECT_EQ(panel.Count("ShowAccountPanel false 1"), 1);
  EXPECT_EQ(panel.Count("ShowAccountPanel true 1"), 0);
  EXPECT_TRUE(scene.enemyRagdoll->IsInvincible()) << "the winner is held";
  EXPECT_FALSE(scene.attaker[1]->isChecking);
  EXPECT_FALSE(scene.playerRagdoll->IsInvincible());
}

TEST_F(OriginSceneTest, SignalsReachTheManagerAndOtherTextsAreIgnored) {
  OriginScene& scene = Enter();
  scene.EmiiterSignalWithString("Success");
  scene.EmiiterSignalWithString("Fail");
  // Looks like a result but is neither "Success" nor "Fail", so both counts must stay at one.
  scene.EmiiterSignalWithString("Victory");
  EXPECT_EQ(game.victories, 1);
  EXPECT_EQ(game.failures, 1);
}

TEST_F(OriginSceneTest, TheEquipEffectComesFromThePoolOfTheFirstLevelAndGoesBackASecondLater) {
  // Set on the template rather than on a copy, so that both levels entered below carry the effect.
  level->GetComponent<OriginScene>()->equipEfk = Ref<SceneObject>(Load(R"({ "name": "Sparkle" })"));
  // The first level registers the effect with the pool and is then left; the second must be able
  // to borrow from the pool through what the first registered.
  Enter().OnQuitScene();
  rt.Step();
  OriginScene& scene = WeaponStageWith("W1;W2");
  scene.EquipedItems(*scene.curSlotData[0]);
  // The effect appears when the flight lands, about a second after equipping, so it is borrowed at
  // 1.05 s and back in the pool by 2.05 s.
  rt.StepSeconds(1.05);
  auto* pool = Scripts::KestGameKit::Manager::PrefabsPoolManager::Instance();
  ASSERT_EQ(pool->BorrowedObjects().size(), 1u) << "the first level's create function still serves";
  // Kept while the effect is borrowed, so the same object can still be checked after its release.
  Ref<SceneObject> sparkle = pool->BorrowedObjects()[0];
  EXPECT_EQ(sparkle->Name(), "Sparkle(Clone)");
  EXPECT_EQ(sparkle->GetTransform().Position(), scene.puppet->GetAttachedRoot("Hand")->Position() + Vector3(0, 0, 0.2f));
  rt.StepSeconds(1.0);
  EXPECT_FALSE(sparkle->ActiveSelf()) << "released a second after it appeared";
}

}  // namespace
