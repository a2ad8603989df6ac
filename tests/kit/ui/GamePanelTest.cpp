/*
 * Drives the game page over a small level and checks box prices, swipes, aiming, launches, guides,
 * the equipment strip and the result delays. Level and page are built from JSON texts, and a fake
 * manager records charges and results in place of the real one. The level has to be entered before
 * the page is shown, since the page takes up the current scene. Presses and releases call the
 * page's pointer handlers directly, while a drag also needs an injected pointer move and a step.
 * Effects are read from object state, the fake's records and the captured log.
 */
#include "kit/ui/GamePanel.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Enum.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/TextLabel.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/SceneStage.h"

using engine::Log;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Scripts::KestGameKit::Manager::GameManagerApi;
using Scripts::KestGameKit::Manager::PanelManager;
using Scripts::KestGameKit::Manager::SceneManager;
using Scripts::KestGameKit::Scene::OriginScene;
using Scripts::KestGameKit::Scene::SceneStage;
using Scripts::KestGameKit::Tumblebout::EquipmentDataRow;
using Scripts::KestGameKit::UI::Panel::GamePanel;
using Scripts::KestGameKit::UI::Panel::GamePanelApi;
using Scripts::KestGameKit::UI::Panel::GuideUIType;

namespace {

/// The manager as the page sees it: the gold, the unsaved charges and the results.
class FakeGame final : public GameManagerApi {
public:
  int gold = 100;
  std::vector<int> charges;
  int victories = 0;
  int failures = 0;
  // The string getters return references, so the empty answer needs storage that lives as long as
  // the fake.
  std::string none;
  engine::Event<int> dataUpdate;

  PanelManager* PanelMgr() override { return nullptr; }
  std::shared_ptr<Scripts::KestGameKit::Data::GameConfig> Config() const override { return nullptr; }
  int Gold() const override { return gold; }
  bool IsLevelFirstTap() const override { return false; }
  void SetLevelFirstTap(bool) override {}
  void AddGoldText(Scripts::KestGameKit::UI::GoldPanel&) override {}
  void GameManagerLoadPanel(Scripts::KestGameKit::Data::PanelName) override {}
  void GameMangerGoldUpdate(int) override {}
  // The amount is recorded but not taken off the gold, so the gold stays at what a test has set
  // however many boxes it opens.
  void GoldUpdateWithoutSave(int value) override { charges.push_back(value); }
  void LevelStarted() override {}
  void LevelVictory() override { ++victories; }
  void LevelFailed() override { ++failures; }
  void NextLevel() override {}
  void RestartLevel() override {}
  const std::string& ProtectionStr() const override { return none; }
  const std::string& WeaponStr() const override { return none; }
  void GameManagerSaveEquipment(const std::vector<std::string>&, const std::vector<std::string>&) override {}
  engine::Event<int>& DataUpdateEvent() override { return dataUpdate; }
};

// The level text repeats these three numbers as layer values and the page text holds them as bit
// masks: 1048576 is 1 << 20, 2097152 is 1 << 21 and 4194304 is 1 << 22. A change to one has to be
// made in all three places.
constexpr int kItemLayer = 20;
constexpr int kMatLayer = 21;
constexpr int kAimLayer = 22;
// The screen's centre, where the item camera sees the slot in front of the mat.
const Vector2 kCentre{540.0f, 960.0f};

// The item camera looks down +z at a slot standing in front of the mat; the battle camera
// (the main one) looks at a plane of the aim layer; the launch body stands at (1, 2, 3).
const char* kLevelJson = R"({ "name": "Level", "components": [ { "type": "OriginScene",
    "sceneCamera": { "ref": "ItemCamera" }, "costList": [99.9, 30, 250],
    "aimLine": { "ref": "AimLine" }, "forceTarget": { "ref": "Body" } } ],
  "children": [
    { "name": "ItemCamera", "components": [ { "type": "Camera" } ] },
    { "name": "Mat", "layer": 21, "transform": { "position": [0, 0, 10] },
      "components": [ { "type": "BoxCollider", "size": [100, 100, 0.2] } ] },
    { "name": "Slot", "layer": 20, "transform": { "position": [0, 0, 8] },
      "components": [ { "type": "BoxCollider", "size": [20, 20, 1] }, { "type": "ItemSlotData" } ] },
    { "name": "BattleCamera", "tag": "MainCamera", "transform": { "position": [0, 100, 0] },
      "components": [ { "type": "Camera" } ] },
    { "name": "AimPlane", "layer": 22, "transform": { "position": [0, 100, 20] },
      "components": [ { "type": "BoxCollider", "size": [200, 200, 0.2] } ] },
    { "name": "Body", "transform": { "position": [1, 2, 3] },
      "components": [ { "type": "RigidBody", "isKinematic": true } ] },
    { "name": "AimLine", "active": false, "components": [ { "type": "LineRenderer" }, { "type": "AimDotLine" } ] } ] })";

// The number goes into the object's name, so BoxButton(1) yields "Box1", the name that the page's
// selectBtn list refers to. The price label sits on a child, which is why the tests look for it
// among the children.
std::string BoxButton(int i) {
  return R"({ "name": "Box)" + std::to_string(i) + R"(", "components": [ { "type": "Button" } ],
    "children": [ { "name": "Price", "components": [ { "type": "TextLabel" } ] } ] })";
}

// The references are names or paths inside this same tree, so renaming an object means changing
// its reference too. The slot under Strip/Slots is named as the prefab for the strip's slots, and
// the flash and the strip start inactive.
const std::string kPanelJson = R"({ "name": "Page", "components": [ { "type": "OpacityGroup" }, { "type": "GamePanel",
    "guideUI": [ { "ref": "Guide" } ],
    "selectBtn": [ { "ref": "Box0" }, { "ref": "Box1" }, { "ref": "Box2" } ],
    "chooseTitleImg": { "ref": "Plate" }, "chooseTitleTextProtection": { "ref": "Protection" },
    "chooseTitleTextWeapon": { "ref": "Weapon" }, "fightButton": { "ref": "Fight" }, "nextButton": { "ref": "Next" },
    "itemLayer": 1048576, "slideLayer": 2097152, "detectLayer": 4194304,
    "transitionPnl": { "ref": "Flash" }, "goldPnl": { "ref": "Gold" },
    "leftTips": { "ref": "Left" }, "rightTips": { "ref": "Right" },
    "equipmentTipsPnl": { "ref": "Strip" }, "nodeRoot": { "ref": "Strip/Slots" },
    "nodePrefab": { "ref": "Strip/Slots/Slot" } } ],
  "children": [ )" + BoxButton(0) + ", " + BoxButton(1) + ", " + BoxButton(2) + R"(,
    { "name": "Plate" }, { "name": "Protection" }, { "name": "Weapon" },
    { "name": "Next", "components": [ { "type": "Button" } ] },
    { "name": "Fight", "components": [ { "type": "Button" } ] },
    { "name": "Gold" }, { "name": "Left" }, { "name": "Right" }, { "name": "Guide" },
    { "name": "Flash", "active": false, "components": [ { "type": "Image" }, { "type": "AnimationController" } ] },
    { "name": "Strip", "active": false, "components": [ { "type": "OpacityGroup" } ], "children": [
      { "name": "Slots", "children": [ { "name": "Slot", "components": [ { "type": "ViewEquipmentSlot" } ] } ] } ] } ] })";

/// A level entered as the game enters it, and the game page shown over it.
class GamePanelTest : public testing::Test {
protected:
  // The provider is installed before anything is instantiated, so a component that asks for the
  // manager while waking gets the fake. The scene is then registered under its own key, ready for
  // the page that a test shows later.
  GamePanelTest() {
    engine::Application::SetDevelopmentBuild(true);
    GameManagerApi::SetProvider([this]() -> GameManagerApi* { return &game; });
    SceneObject& copy = engine::Instantiate(*Load(kLevelJson));
    scene = copy.GetComponent<OriginScene>();
    SceneManager::Instance()->LoadScene(scene->SceneKey(), Ref<Scripts::KestGameKit::Scene::BaseScene>(scene.Get()), true);
    pageTemplate = Load(kPanelJson);
  }

  // The guide rule is set on the template, not on the copy, because the copy is already showing
  // when Instantiate returns. The log is cleared last, so a test reads just the lines its own
  // actions cause. Each call makes a further page and leaves the previous one in place.
  GamePanel& Show(GuideUIType guides = GuideUIType::FirstTapHide) {
    pageTemplate->GetComponent<GamePanel>()->guideType = guides;
    page = engine::Instantiate(*pageTemplate).GetComponent<GamePanel>();
    Log::ClearCaptured();
    return *page;
  }

  // The fixture keeps ownership. The returned pointer stays good when the vector grows, since
  // growth moves the owning pointers and not the objects.
  SceneObject* Load(const std::string& json) {
    templates.push_back(engine::ContentLoader("fixture").LoadTemplate(nlohmann::json::parse(json)));
    return templates.back().get();
  }

  static engine::PointerEventData At(const Vector2& position) {
    engine::PointerEventData e;
    e.position = position;
    return e;
  }
  // Calls the page's handler without touching the input state, so a test that drags must inject
  // the pointer position separately.
  void Press(const Vector2& at) { page->OnPointerDown(At(at)); }
  void Release(const Vector2& at) { page->OnPointerUp(At(at)); }
  bool Active(const std::string& path) const { return page->GameObject().Find(path)->ActiveSelf(); }

  // Declared first and so destroyed last: the templates and references below are gone before the
  // runtime is.
  engine::Runtime rt;
  FakeGame game;
  std::vector<std::unique_ptr<SceneObject>> templates;
  SceneObject* pageTemplate = nullptr;
  Ref<OriginScene> scene;
  Ref<GamePanel> page;
};

TEST_F(GamePanelTest, EachShowingPricesTheBoxesAgainstTheGoldAndTheLevelCallsThePageThroughItsSeam) {
  // The boxes cost 99.9, 30 and 250: gold equal to a price buys the box.
  struct Case {
    // Gold of 99 does not buy the first box although its label reads 99, because the comparison
    // uses the full 99.9; 100 does. Gold of 30 meets the second price exactly.
    int gold;
    bool affordable[3];
  };
  GamePanel& panel = Show();
  EXPECT_EQ(panel.currentScene.Get(), scene.Get());
  EXPECT_EQ(GamePanelApi::Current(), &panel);
  for (const Case& c : {Case{29, {false, false, false}}, Case{30, {false, true, false}}, Case{99, {false, true, false}},
                        Case{100, {true, true, false}}, Case{250, {true, true, true}}}) {
    SCOPED_TRACE(c.gold);
    game.gold = c.gold;
    // Prices are worked out when the page is shown, so switching it off and on makes it read the
    // new gold.
    panel.GameObject().SetActive(false);
    panel.GameObject().SetActive(true);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      auto& button = *panel.selectBtn[i];
      auto& label = *button.GameObject().GetComponentInChildren<engine::TextLabel>();
      EXPECT_EQ(label.Color(), c.affordable[i] ? engine::Color::White() : engine::Color::Red());
      EXPECT_EQ(button.Interactable(), c.affordable[i]);
      EXPECT_EQ(button.Transition(),
                c.affordable[i] ? engine::ButtonTransition::ColorTint : engine::ButtonTransition::SpriteSwap);
    }
    EXPECT_EQ(panel.selectBtn[0]->GameObject().GetComponentInChildren<engine::TextLabel>()->Text(), "99")
        << "a price of 99.9 shows as 99";
    EXPECT_TRUE(Active("Gold"));
    EXPECT_FALSE(Active("Left"));
    EXPECT_FALSE(Active("Next"));
  }
  engine::DestroyNow(panel.GameObject());
  EXPECT_EQ(GamePanelApi::Current(), nullptr) << "a destroyed page is no longer called";
}

TEST_F(GamePanelTest, ABoxButtonOpensTheBoxAndChargesTheTruncatedPriceWithoutSaving) {
  GamePanel& panel = Show();
  panel.selectBtn[0]->Click();
  EXPECT_EQ(game.charges, std::vector<int>{-99});
  EXPECT_FALSE(panel.selectBtn[0]->GameObject().ActiveSelf()) << "the box controls go while the box opens";
  // The level text defines no blind boxes, so this log line is the trace that the request got
  // through to the scene.
  EXPECT_TRUE(Log::Contains("there is no blind box 0")) << "the level was asked to open it";

  // Three prices make 0 to 2 the valid indexes, so 3 is the first one past the end.
  panel.OnSelectBlindBoxByIndex(3);
  EXPECT_EQ(game.charges.size(), 1u) << "a box the level has no price for is not sold";
}

// Content keeps prices within the gold range; prices set in code outside it never pay the
// player, and one past the largest whole number is charged without overflowing.
TEST_F(GamePanelTest, PricesSetInCodeBelowZeroAreFreeAndHugeOnesChargeWithoutOverflow) {
  GamePanel& panel = Show();
  scene->costList = {-5.0f, -3e9f, 3e9f};
  for (int i = 0; i < 3; ++i) panel.OnSelectBlindBoxByIndex(i);
  // Both negative prices are raised to 0. The price of 3e9 is cut to 2147483520, the largest float
  // below 2^31, so it converts to an int and can be negated without overflow.
  EXPECT_EQ(game.charges, (std::vector<int>{0, 0, -2147483520}));
}

TEST_F(GamePanelTest, ALongHoldIsRaisedOncePerPressAfterHalfASecond) {
  GamePanel& panel = Show();
  int holds = 0;
  panel.OnGamePanelLongHold.Subscribe([&] { ++holds; });
  Press(kCentre);
  // The steps have explicit lengths to land on either side of the limit: 0.25 + 0.24 = 0.49 s is
  // short of it, and 0.01 s more reaches 0.5 s.
  rt.Step(0.25f);
  rt.Step(0.24f);
  EXPECT_EQ(holds, 0) << "0.49 s is not yet a hold";
  rt.Step(0.01f);
  EXPECT_EQ(holds, 1);
  rt.StepSeconds(2.0);
  EXPECT_EQ(holds, 1) << "holding on raises nothing more";
  Release(kCentre);
  Press(kCentre);
  rt.Step(0.25f);
  EXPECT_EQ(holds, 1) << "a new press counts from 0";
  // Had the time carried over from the first press, the hold would have been raised one step
  // earlier; 0.25 + 0.25 reaches the limit exactly.
  rt.Step(0.25f);
  EXPECT_EQ(holds, 2);
}

TEST_F(GamePanelTest, AReleaseInAnItemStageIsASwipeOnlyPastTheThresholdAndATapOtherwise) {
  struct Case {
    Vector2 release;
    const char* slide;  // the level's log line for the page turn, or null for a tap
  };
  // The first two cases pin the threshold: 70 pixels is still a tap and 71 a swipe. The others
  // show that a move up turns to the next page like a move right, and a move left turns back.
  const Case cases[] = {
      {kCentre + Vector2(70.0f, 0.0f), nullptr},
      {kCentre + Vector2(71.0f, 0.0f), "Slide To next Page"},
      {kCentre + Vector2(0.0f, 80.0f), "Slide To next Page"},
      {kCentre + Vector2(-80.0f, 0.0f), "Slide To prev Page"},
  };
  GamePanel& panel = Show();
  scene->stage = SceneStage::ChooseProtectionStage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release.x - kCentre.x + c.release.y - kCentre.y);
    Log::ClearCaptured();
    // Puts the buttons back to their starting state. The first case is a tap that leaves Next
    // showing, which would otherwise spoil the check in the swipe cases after it.
    panel.InitStage2Button();
    Press(kCentre);
    // The slot stands in front of the mat at the screen's centre, yet the press still finds the
    // mat, because the slide mask holds the mat's layer and not the slot's.
    EXPECT_TRUE(panel.isSlide) << "the press began on the mat";
    Release(c.release);
    EXPECT_FALSE(panel.isSlide);
    if (c.slide) {
      EXPECT_TRUE(Log::Contains(c.slide));
      EXPECT_FALSE(Log::Contains("Equiped Items"));
      EXPECT_FALSE(Active("Next"));
    } else {
      EXPECT_FALSE(Log::Contains("Slide To"));
      EXPECT_TRUE(Log::Contains("Equiped Items ===>Slot")) << "the tap reached the slot under it";
      EXPECT_TRUE(Active("Next"));
    }
  }
}

TEST_F(GamePanelTest, ADragInTheBattleDrawsTheAimLineClampedToOneToFourUnits) {
  struct Case {
    float pixels;
    float length;
  };
  GamePanel& panel = Show();
  scene->stage = SceneStage::BattleStage;
  // Starting at x = 40 leaves room for the longest drag: 1000 pixels end at 1040, within a screen
  // 1080 wide.
  const Vector2 press{40.0f, 960.0f};
  // The middle case gives 200 pixels to a unit. At that scale 100 pixels would be 0.5 and is
  // raised to 1, and 1000 would be 5 and is cut to 4.
  for (const Case c : {Case{100.0f, 1.0f}, Case{400.0f, 2.0f}, Case{1000.0f, 4.0f}}) {
    SCOPED_TRACE(c.pixels);
    Press(press);
    EXPECT_TRUE(scene->aimLine->GameObject().ActiveSelf());
    // The page reads the moved pointer during its update, so the line has its new end points after
    // the step and not before.
    engine::Input::InjectMove(press + Vector2(c.pixels, 0.0f));
    rt.Step();
    const engine::LineRenderer& line = *scene->aimLine;
    // The line starts half a unit above the body at (1, 2, 3) and ends at the body's own height. A
    // drag to the right of the screen stretches it along +x.
    EXPECT_NEAR(glm::distance(line.WorldPosition(0), Vector3(1.0f, 2.5f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(line.WorldPosition(1), Vector3(1.0f + c.length, 2.0f, 3.0f)), 0.0f, 1e-4f);
    Release(press + Vector2(c.pixels, 0.0f));
  }
  EXPECT_FALSE(panel.isDrag);
}

TEST_F(GamePanelTest, TheBattleCameraIsLookedUpAgainOnceTheCachedOneIsSwitchedOff) {
  GamePanel& panel = Show();
  // Early in the battle stage the item camera may still be the main one.
  SceneObject& itemCamera = scene->sceneCamera->GameObject();
  // Two active cameras now carry the main camera tag, and the page settles on the item camera.
  // Switching that one off leaves the battle camera as the one to find.
  itemCamera.SetTag("MainCamera");
  EXPECT_EQ(panel.BattleCamera(), scene->sceneCamera.Get());
  itemCamera.SetActive(false);
  EXPECT_EQ(panel.BattleCamera()->Name(), "BattleCamera");
  EXPECT_EQ(panel.battleCamera->Name(), "BattleCamera") << "and kept";
}

// The launch goes from the press toward the release, as far as the finger went.
TEST_F(GamePanelTest, AReleaseInTheBattleLaunchesAlongTheDrag) {
  Show();
  scene->stage = SceneStage::BattleStage;
  // The level text makes the body kinematic, and a kinematic body ignores forces. Gravity is
  // switched off too, so the velocity measured later comes from the launch alone.
  scene->forceTarget->SetKinematic(false);
  scene->forceTarget->SetUseGravity(false);
  // A 3-4-5 triangle keeps the numbers exact: the drag of (-300, 400) is 500 long and its
  // direction is (-0.6, 0.8).
  const Vector2 release = kCentre + Vector2(-300.0f, 400.0f);
  Press(kCentre);
  engine::Input::InjectMove(release);
  rt.Step();
  Release(release);
  EXPECT_TRUE(Log::Contains("AddForce==>(-300.00, 400.00, 0.00),Force==>500"));
  // The force shows up as velocity once physics has advanced, which this step allows for.
  rt.Step(0.02f);
  EXPECT_NEAR(glm::distance(glm::normalize(scene->forceTarget->Velocity()), Vector3(-0.6f, 0.8f, 0.0f)), 0.0f, 1e-3f);
}

TEST_F(GamePanelTest, AMotionlessReleaseInTheBattleStillLaunchesWithNoLength) {
  Show();
  scene->stage = SceneStage::BattleStage;
  Press(kCentre);
  // The pointer is placed on the press point so that the drag is exactly zero. A zero vector has
  // no direction and normalising it would give NaN, so the logged zeros also show that none got
  // into the force.
  engine::Input::InjectMove(kCentre);
  rt.Step();
  Release(kCentre);
  EXPECT_FALSE(scene->aimLine->GameObject().ActiveSelf());
  EXPECT_TRUE(Log::Contains("AddForce==>(0.00, 0.00, 0.00),Force==>0"));
}

TEST_F(GamePanelTest, EachGuideRuleHidesTheGuidesAtItsOwnMoment) {
  struct Case {
    GuideUIType type;
    // Whether the guides show right after a press 1 s after showing, at 3.5 s and at 4.5 s.
    bool afterPress, at3_5, at4_5;
  };
  // Times run from the showing, with the press at 1 s. CountTime has hidden the guides by 3.5 s;
  // counting from the press keeps them at 3.5 s, 2.5 s after it, and hides them by 4.5 s. The
  // interruptible count ends at the press itself.
  const Case cases[] = {
      {GuideUIType::CountTime, true, false, false},
      {GuideUIType::CountTimeAfterFirstTap, true, true, false},
      {GuideUIType::CountTimeInterruptByTap, false, false, false},
      {GuideUIType::FirstTapHide, false, false, false},
      {GuideUIType::None, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToText(c.type));
    Show(c.type);
    rt.StepSeconds(1.0);
    Press(kCentre);
    Release(kCentre);
    EXPECT_EQ(Active("Guide"), c.afterPress);
    rt.StepSeconds(2.5);
    EXPECT_EQ(Active("Guide"), c.at3_5);
    rt.StepSeconds(1.0);
    EXPECT_EQ(Active("Guide"), c.at4_5);
    // Show adds a new page each time, so the old one is removed to leave a single page for the
    // next rule.
    engine::DestroyNow(page->GameObject());
  }
}

TEST_F(GamePanelTest, OnlyTheFirstPressAfterShowingCountsForTheGuides) {
  Show(GuideUIType::FirstTapHide);
  Press(kCentre);
  Release(kCentre);
  // The first press has hidden the guide, so it is switched on by hand; otherwise a second press
  // that wrongly hid it could not be noticed.
  page->GameObject().Find("Guide")->SetActive(true);
  Press(kCentre);
  EXPECT_TRUE(Active("Guide")) << "a second press leaves the guides alone";
  // Hiding and showing the page sets the first press flag again, and the guide, still on from
  // above, goes with the next press.
  page->GameObject().SetActive(false);
  page->GameObject().SetActive(true);
  EXPECT_TRUE(page->isInGameFirstTap);
  Press(kCentre);
  EXPECT_FALSE(Active("Guide")) << "a new showing has its own first press";
}

TEST_F(GamePanelTest, TheRevealStripKeepsOneSlotPerRowAndHidesTheRest) {
  GamePanel& panel = Show();
  // Builds n rows with stars 1 to n, so that the rows differ from one another.
  auto rows = [](int n) {
    std::vector<EquipmentDataRow> list(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)].star = i + 1;
    return list;
  };
  auto visible = [&] {
    int n = 0;
    for (const auto& slot : panel.slots) n += slot->GameObject().ActiveSelf();
    return n;
  };
  panel.LoadEquipmentPanelData(rows(5));
  EXPECT_EQ(panel.slots.size(), 5u);
  EXPECT_EQ(visible(), 5);
  EXPECT_EQ(panel.equipmentTipsPnl->Alpha(), 0.0f) << "the strip fades in from nothing";
  EXPECT_TRUE(panel.equipmentTipsPnl->GameObject().ActiveSelf());
  // With fewer rows the two surplus slots are switched off but kept, and the next call for five
  // turns them on again instead of making copies.
  panel.LoadEquipmentPanelData(rows(3));
  EXPECT_EQ(visible(), 3);
  panel.LoadEquipmentPanelData(rows(5));
  EXPECT_EQ(panel.slots.size(), 5u) << "no copies beyond the largest strip";
  EXPECT_EQ(visible(), 5);
  rt.StepSeconds(0.6);
  EXPECT_EQ(panel.equipmentTipsPnl->Alpha(), 1.0f);

  panel.CloseEquipmentPanel();
  // The fade-out is stopped halfway by new data. If its ending still ran, it would switch the
  // strip off while the new rows are showing.
  rt.StepSeconds(0.3);
  panel.LoadEquipmentPanelData(rows(2));
  rt.StepSeconds(0.6);
  EXPECT_TRUE(panel.equipmentTipsPnl->GameObject().ActiveSelf()) << "a fade-out cut short hides nothing";
  panel.CloseEquipmentPanel();
  rt.StepSeconds(0.6);
  EXPECT_FALSE(panel.equipmentTipsPnl->GameObject().ActiveSelf());
}

TEST_F(GamePanelTest, ResultsAreHandedOverAfterTheirDelaysAndAShowingCancelsThem) {
  GamePanel& panel = Show();
  // Both results are asked for at once with a delay of 1 s: the victory falls due at 1 s and the
  // defeat at 2 s. The checks at 0.95, 1.05, 1.95 and 2.05 s stand just before and after each.
  panel.ShowAccountPanel(true, 1.0f);
  panel.ShowAccountPanel(false, 1.0f);
  rt.StepSeconds(0.95);
  EXPECT_EQ(game.victories, 0);
  rt.StepSeconds(0.1);
  EXPECT_EQ(game.victories, 1);
  rt.StepSeconds(0.9);
  EXPECT_EQ(game.failures, 0);
  rt.StepSeconds(0.1);
  EXPECT_EQ(game.failures, 1) << "a defeat comes animDelay + 1 s later";

  panel.ShowAccountPanel(true, 1.0f);
  // ResetPanelData drops the pending result, so the count is still 1 at 1.5 s, well after the
  // victory would have come.
  panel.ResetPanelData();
  rt.StepSeconds(1.5);
  EXPECT_EQ(game.victories, 1);
}

TEST_F(GamePanelTest, TheWhiteFlashPlaysAtTheSpeedOfItsLengthAndHidesItself) {
  GamePanel& panel = Show();
  auto& anim = *panel.transitionPnl->GetComponent<engine::AnimationController>();
  panel.WhiteTransition(0.75f);
  EXPECT_TRUE(panel.transitionPnl->ActiveSelf());
  // A length of 0.75 s gives speed 2, so the animation counts as 1.5 s long at normal speed. The
  // speed is put back to 1 once the flash ends.
  EXPECT_EQ(anim.Speed(), 2.0f);
  EXPECT_EQ(panel.transitionPnl->GetComponent<engine::Image>()->Color(), engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  rt.StepSeconds(0.8);
  EXPECT_FALSE(panel.transitionPnl->ActiveSelf());
  EXPECT_EQ(anim.Speed(), 1.0f);

  // Dividing by a length of zero would give no usable speed, so this case has to leave both the
  // object and the speed as they were.
  panel.WhiteTransition(0.0f);
  EXPECT_FALSE(panel.transitionPnl->ActiveSelf()) << "a flash of no length shows nothing";
  EXPECT_EQ(anim.Speed(), 1.0f);
}

}  // namespace
