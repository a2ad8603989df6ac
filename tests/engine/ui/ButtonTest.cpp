/*
 * Drives buttons with pointer presses stepped through the runtime and checks their clicks, content
 * bindings, tint and sprites. A button comes either from PlainButton, built in code under the
 * canvas and counted in `clicks`, or from Load, which turns JSON into a template that a test must
 * then instantiate under the canvas to click it. Bound operations land in the fixture's journal
 * through ClickLog, but not before the test has handed each log its journal pointer.
 */
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "UiFixture.h"

using engine::Button;
using engine::ButtonState;
using engine::ButtonTransition;
using engine::Color;
using engine::Image;
using engine::OpacityGroup;
using engine::SceneObject;
using uitest::UiFixture;

namespace {

using Strings = std::vector<std::string>;

/// Operations for buttons to call by name; each call is written into a journal.
class ClickLog final : public engine::Behaviour {
  ENGINE_COMPONENT(ClickLog)

public:
  // Stays null after loading, since Reflect does not expose it; calls made before a test sets it
  // are dropped.
  Strings* journal = nullptr;
  void Closed() { Note("Closed"); }
  void Picked(int which) { Note("Picked(" + std::to_string(which) + ")"); }
  // The names given here are what a binding's "call" is matched against; an unlisted one such as
  // 'Nope' fails the load.
  void Reflect(engine::FieldVisitor& v) override {
    v.Op("Closed", this, &ClickLog::Closed);
    v.Op("Picked", this, &ClickLog::Picked);
  }

private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(Name() + ":" + what);
  }
};

class Buttons : public UiFixture {
protected:
  // Must happen before Load, whose JSON names the type. It is repeated for each test, because
  // gtest constructs a new fixture every time.
  Buttons() { engine::TypeRegistry::Instance().RegisterComponent<ClickLog>(); }

  std::unique_ptr<SceneObject> Load(const std::string& buttonJson) {
    auto panel = nlohmann::json::parse(R"({
      "name": "Panel",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "OpacityGroup", "alpha": 1 },
        { "type": "ClickLog" } ],
      "children": [ { "name": "Ok", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100] },
        { "type": "Image", "color": "#3CB371" },
        { "type": "ClickLog" } ],
        "children": [ { "name": "Caption", "components": [
          { "type": "RectTransform" }, { "type": "TextLabel", "text": "<color=red>OK</color>" } ] } ] } ]
    })");
    // Lands at index 3, after RectTransform, Image and ClickLog; the error path expected in
    // BrokenBindingsFailTheLoadSayingWhere spells out that index.
    panel["children"][0]["components"].push_back(nlohmann::json::parse(buttonJson));
    return engine::ContentLoader("panels/Test").LoadTemplate(panel);
  }

  /// A button at (0, 0)–(200, 100) inside an opacity group, counting its clicks.
  Button& PlainButton() {
    SceneObject& group = Element("Group", {0, 0, 1080, 1920});
    group.AddComponent<OpacityGroup>();
    // Has no group of its own, so a test can add one between the button and the outer group.
    SceneObject& inner = Element("Inner", {0, 0, 1080, 1920}, &group);
    SceneObject& o = Element("Button", {0, 0, 200, 100}, &inner);
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    b.Clicked().Subscribe([this] { ++clicks; });
    return b;
  }

  int clicks = 0;
};

}  // namespace

// The button spans x from 0 to 200, so 50 is on it and 500 is off it. Press and release each run a
// frame, which lets the two land on different places.
TEST_F(Buttons, AClickIsADownAndAnUpOnTheSameInteractableButton) {
  struct Case {
    const char* what;
    std::function<void(Button&)> setUp;
    float pressX, releaseX;
    int clicks;
  };
  // Button to Inner to Group: depends on the two levels PlainButton builds.
  auto group = [](Button& b) { return b.GameObject().Parent()->Parent()->GetComponent<OpacityGroup>(); };
  const Case cases[] = {
      {"tap on it", [](Button&) {}, 50, 50, 1},
      {"own flag off", [](Button& b) { b.SetInteractable(false); }, 50, 50, 0},
      {"enclosing group locked", [&](Button& b) { group(b)->SetInteractable(false); }, 50, 50, 0},
      {"inner group ignoring a locked parent",
       [&](Button& b) {
         group(b)->SetInteractable(false);
         b.GameObject().Parent()->AddComponent<OpacityGroup>().SetIgnoreParentGroups(true);
       },
       50, 50, 1},
      {"button disabled", [](Button& b) { b.SetEnabled(false); }, 50, 50, 0},
      {"released off it", [](Button&) {}, 50, 500, 0},
      {"pressed off it", [](Button&) {}, 500, 50, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Button& b = PlainButton();
    c.setUp(b);
    Press(c.pressX, 50);
    Release(c.releaseX, 50);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // Removes Inner and the button too; a leftover would share the next case's path and screen
    // area.
    rt.DestroyNow(*rt.Find("Canvas/Group"));
  }
}

// Back is made first, so it lies behind the button, and it logs enter and up as well as down; an
// empty journal therefore means it saw none of them.
TEST_F(Buttons, ANonInteractableButtonStillKeepsThePressFromWhatIsBehind) {
  Target("Back", {0, 0, 1080, 1920});
  PlainButton().SetInteractable(false);
  Tap(50, 50);
  EXPECT_TRUE(Take().empty()) << "nothing reaches the element behind";
  EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, ContentBindingsRunInOrderThenCodeListeners) {
  auto tree = Load(R"({ "type": "Button", "onClick": [
    { "ref": "", "component": "ClickLog", "call": "Closed" },
    { "ref": "Ok", "component": "ClickLog", "call": "Picked", "arg": 2 } ] })");
  SceneObject& panel = engine::Instantiate(*tree, &canvas);
  for (auto* log : panel.GetComponentsInChildren<ClickLog>()) log->journal = &journal;
  Button& button = *panel.Find("Ok")->GetComponent<Button>();
  button.Clicked().Subscribe([this] { journal.push_back("listener"); });
  // Index 4 is the binding list's place among the button's reflected fields, so adding or moving a
  // field ahead of it breaks this line.
  EXPECT_EQ(engine::FieldsOf(button)[4].second.ToText(), "Panel(Clone):ClickLog.Closed;Ok:ClickLog.Picked(2)");

  Tap(50, 50);
  EXPECT_EQ(Take(), (Strings{"Panel(Clone):Closed", "Ok:Picked(2)", "listener"})) << "bindings point into the copy";
  std::string error;
  ASSERT_TRUE(button.CallOperation("Click", {}, error)) << error;
  EXPECT_EQ(Take().size(), 3u);
}

TEST_F(Buttons, BrokenBindingsFailTheLoadSayingWhere) {
  struct Case {
    const char* binding;
    const char* problem;
  };
  const Case cases[] = {
      {R"({ "ref": "", "component": "ClickLog", "call": "Nope" })", "no operation 'Nope' on ClickLog"},
      {R"({ "ref": "", "component": "ClickLog" })", "a binding needs \"call\""},
      {R"({ "ref": "", "call": "Closed" })", "a binding needs \"component\""},
      {R"({ "component": "ClickLog", "call": "Closed" })", "a binding needs \"ref\""},
      {R"({ "ref": "", "component": "TextLabel", "call": "SetText" })", "has no TextLabel"},
      {R"({ "ref": "Nowhere", "component": "ClickLog", "call": "Closed" })", "no object at 'Nowhere'"},
      {R"({ "ref": "", "component": "ClickLog", "call": "Closed", "when": 1 })", "unknown key 'when'"},
      {R"({ "ref": "", "component": "ClickLog", "call": "Picked", "arg": [1] })", "an argument is"},
  };
  for (const Case& c : cases) {
    try {
      Load(std::string(R"({ "type": "Button", "onClick": [ )") + c.binding + "] }");
      ADD_FAILURE() << c.binding << " loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
      // File name, then a JSON pointer: first child, fourth component, first binding.
      EXPECT_NE(std::string(e.what()).find("panels/Test.json: /children/0/components/3/onClick/0"), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(Buttons, ColourTintFollowsTheButtonsState) {
  Button& b = PlainButton();
  Image& image = *b.GetComponent<Image>();
  auto tint = [&] { return image.TintColor(); };
  EXPECT_EQ(tint(), b.Colors().normal);
  Move(50, 50);
  EXPECT_EQ(b.State(), ButtonState::Highlighted);
  EXPECT_EQ(tint(), b.Colors().highlighted);
  Press(50, 50);
  EXPECT_EQ(tint(), b.Colors().pressed);
  // Compares directly with the tint because the image's own colour is white, which multiplies to
  // no change.
  EXPECT_FLOAT_EQ(image.DrawColor().r, b.Colors().pressed.r) << "the tint is laid over the image's own colour";
  // The pointer is still over the button, so it falls back to highlighted rather than normal.
  Release(50, 50);
  EXPECT_EQ(b.State(), ButtonState::Highlighted);
  // No frame runs after this or after SetTransition, so both changes must show in the tint at
  // once.
  rt.Find("Canvas/Group")->GetComponent<OpacityGroup>()->SetInteractable(false);
  EXPECT_EQ(tint(), b.Colors().disabled) << "a locked group shows its buttons disabled";
  b.SetTransition(ButtonTransition::SpriteSwap);
  EXPECT_EQ(tint(), Color::White()) << "leaving the tint transition takes the tint away";
  EXPECT_EQ(image.Color(), Color::White()) << "the image's own colour is never touched";
}

TEST_F(Buttons, SpritesOfImagesAndSpriteSwapSurviveLoadingAndCopying) {
  auto tree = Load(R"({ "type": "Button", "transition": "SpriteSwap", "sprites": { "pressed": "White" } })");
  SceneObject& panel = engine::Instantiate(*tree, &canvas);
  Button& button = *panel.Find("Ok")->GetComponent<Button>();
  EXPECT_NE(button.Sprites().pressed, nullptr);
  // The copy must hold the same sprite pointer as the template; the check above rules out two
  // nulls being equal.
  EXPECT_EQ(button.Sprites().pressed, tree->Find("Ok")->GetComponent<Button>()->Sprites().pressed);
}
