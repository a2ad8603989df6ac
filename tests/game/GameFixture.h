#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/app/Application.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/GameManager.h"
#include "kit/data/MyPlayerPref.h"

namespace gametest {

using Scripts::KestGameKit::Data::LevelSceneData;
using Scripts::KestGameKit::Data::MyPlayerPref;
using Scripts::KestGameKit::Data::PanelData;
using Scripts::KestGameKit::Data::PanelName;

/// A game made in code: level templates "Level1".."LevelN" whose roots carry a scene, a main
/// menu with a gold counter and a tap-to-start button, victory and failure pages, a stand-in
/// game page, and a manager under its own roots. The save is the empty in-memory store.
class GameFixture : public testing::Test {
protected:
  GameFixture() {
    engine::Application::SetDevelopmentBuild(true);
    AddPage(PanelName::MainMenu, R"({ "name": "Menu", "components": [
      { "type": "OpacityGroup" }, { "type": "AnimationController" }, { "type": "MainMenuPanel" } ],
      "children": [
        { "name": "Gold", "components": [ { "type": "TextLabel" },
          { "type": "GoldPanel", "bindText": { "ref": "Gold" } } ] },
        { "name": "TapToStart", "components": [ { "type": "Button", "onClick": [
          { "ref": "", "component": "MainMenuPanel", "call": "OnTapToStartPressed" } ] } ] } ] })");
    AddPage(PanelName::Victory, R"({ "name": "Victory", "components": [
      { "type": "OpacityGroup" }, { "type": "VictoryPanel", "goldText": { "ref": "Gold" } } ],
      "children": [ { "name": "Gold", "components": [ { "type": "TextLabel" },
        { "type": "GoldPanel", "bindText": { "ref": "Gold" } } ] } ] })");
    AddPage(PanelName::Failure, R"({ "name": "Failure", "components": [
      { "type": "OpacityGroup" }, { "type": "FailurePanel" } ] })");
    AddPage(PanelName::Game, R"({ "name": "GamePage", "components": [ { "type": "OpacityGroup" } ] })");
    auto controller = std::make_shared<engine::AnimationControllerData>();
    controller->parameters = {{.name = "isShow", .type = engine::AnimParameterType::Bool, .defaultBool = true}};
    templates.front()->GetComponent<engine::AnimationController>()->SetController(controller);
  }

  /// Makes the level templates; call before Boot.
  void AddLevels(int count) {
    for (int i = 1; i <= count; ++i) {
      std::string name = "Level" + std::to_string(i);
      auto& level = Template(R"({ "name": ")" + name + R"(", "components": [
        { "type": "BaseScene", "levelName": ")" + name + R"(" } ] })");
      levels->Table.push_back({.sceneKey = name, .isSingle = true, .prefeb = level});
    }
  }

  /// Places the manager in the scene, wired to the roots and the data; its start-up runs
  /// on the next frame.
  GameManager& Place(const std::string& name = "GameManager") {
    auto& manager = rt.CreateObject(name).AddComponent<GameManager>();
    manager.UIRoot = &uiRoot.GetTransform();
    manager.sceneRoot = &sceneRoot.GetTransform();
    manager.otherRoot = &otherRoot.GetTransform();
    manager.panelSheet = pages;
    manager.sceneSheet = levels;
    return manager;
  }
  /// Places the manager and runs its first frame: the start-up.
  GameManager& Boot() {
    GameManager& manager = Place();
    rt.Step();
    return manager;
  }

  engine::SceneObject* Top() const { return GameManager::Instance()->panelMgr->CurrentPanel(); }
  size_t StackSize() const { return GameManager::Instance()->panelMgr->Panels().size(); }
  /// The one object directly under `root` named `name`, or null.
  static engine::SceneObject* ChildNamed(const engine::SceneObject& root, const std::string& name) {
    engine::SceneObject* found = nullptr;
    for (const auto& child : root.Children())
      if (child->Name() == name && !child->IsBeingDestroyed()) found = child.get();
    return found;
  }
  engine::SceneObject* Page(const std::string& name) const { return ChildNamed(uiRoot, name + "(Clone)"); }
  std::string LabelText(engine::SceneObject* page) const {
    return page->Find("Gold")->GetComponent<engine::TextLabel>()->Text();
  }
  static float Alpha(engine::SceneObject* page) { return page->GetComponent<engine::OpacityGroup>()->Alpha(); }

  engine::Runtime rt;
  engine::SceneObject& uiRoot = rt.CreateObject("UIRoot");
  engine::SceneObject& sceneRoot = rt.CreateObject("SceneRoot");
  engine::SceneObject& otherRoot = rt.CreateObject("OtherRoot");
  std::shared_ptr<LevelSceneData> levels = Empty<LevelSceneData>();
  std::shared_ptr<PanelData> pages = Empty<PanelData>();
  std::vector<std::unique_ptr<engine::SceneObject>> templates;

private:
  template <class Asset>
  static std::shared_ptr<Asset> Empty() {
    auto asset = std::make_shared<Asset>();
    asset->Table.clear();
    return asset;
  }
  engine::SceneObject& Template(const std::string& json) {
    templates.push_back(engine::ContentLoader("fixture").LoadTemplate(nlohmann::json::parse(json)));
    return *templates.back();
  }
  void AddPage(PanelName name, const std::string& json) {
    pages->Table.push_back({.name = name, .isPopup = false, .prefeb = Template(json)});
  }
};

}  // namespace gametest
