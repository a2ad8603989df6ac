/*
 * Drives single points through UpdatePointStatu and SetSpecialActive, then checks the images they
 * show and the events they raise. The fixture journals the listener events of its editor points,
 * so most tests compare the journal with a short run of calls. Calls configured as content are
 * covered too, first by their arguments and then by where their target points after a template is
 * copied.
 */
#include "kit/ui/PointTrigger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/content/ContentLoader.h"
#include "kit/ui/ProgressBarFixture.h"

namespace {

using bartest::Look;
using bartest::PointTrigger;

// Stands for an editor listener: an operation that takes the raised bool.
class Lamp final : public engine::Behaviour {
  ENGINE_COMPONENT(Lamp)

public:
  std::vector<bool> calls;
  // The name given here is the string a ButtonBinding uses to reach Switch.
  void Reflect(engine::FieldVisitor& v) override { v.Op("Switch", this, &Lamp::Switch); }
  void Switch(bool on) { calls.push_back(on); }
};

class PointTriggerTest : public bartest::ProgressBarFixture {
protected:
  // The base fixture fills editorPoints in its constructor, which runs before this initializer.
  PointTrigger& point = *editorPoints[0];
};

TEST_F(PointTriggerTest, CreationNamesThePointAndShowsItsStateWithoutAnEvent) {
  EXPECT_EQ(point.pointName, std::to_string(point.GameObject().GetInstanceID()));
  EXPECT_EQ(LookOf(point), Look::Off);
  EXPECT_TRUE(events.empty());
}

TEST_F(PointTriggerTest, OnlyChangesAreReportedAndOnlyWhenAsked) {
  // The point starts off. This call switches it on unasked, the second reports false, the third
  // changes nothing and the fourth reports true, which leaves two events.
  point.UpdatePointStatu(true, false);
  point.UpdatePointStatu(false, true);
  point.UpdatePointStatu(false, true);
  point.UpdatePointStatu(true, true);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].second);
  EXPECT_TRUE(events[1].second);
  EXPECT_EQ(engine::Log::Captured().back().text, "Trigger ==>True");
  EXPECT_EQ(LookOf(point), Look::On);
}

TEST_F(PointTriggerTest, APointThatReportsOnlyActivationsStaysQuietWhenSwitchedOff) {
  point.onlyActiveSendEvent = true;
  for (bool value : {true, false, true, false}) point.UpdatePointStatu(value, true);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].second && events[1].second);
  EXPECT_FALSE(point.isActive) << "the state follows even when the switch is not reported";
}

TEST_F(PointTriggerTest, TheHighlightLastsUntilTheNextUpdate) {
  point.SetSpecialActive();
  EXPECT_EQ(LookOf(point), Look::Special);
  // On and Special are active together here, which is why LookOf tests Special first.
  EXPECT_TRUE(point.GameObject().Find("On")->ActiveSelf()) << "a highlighted point is active too";
  ASSERT_EQ(events.size(), 1u);
  // The point is already active, so this only clears the highlight and the journal stays at one
  // event.
  point.UpdatePointStatu(true, true);
  EXPECT_EQ(LookOf(point), Look::On);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(PointTriggerTest, ContentCallsGetTheNewStateUnlessTheyGiveTheirOwnArgument) {
  auto& lamp = rt.CreateObject("Lamp").AddComponent<Lamp>();
  // An empty argument passes the raised bool on, while a filled one replaces it.
  engine::ButtonBinding follows{engine::Ref<engine::SceneObject>(&lamp.GameObject()), "Lamp", "Switch", ""};
  engine::ButtonBinding alwaysOn = follows;
  alwaysOn.argument = "true";
  point.OnPointChanged.calls = {follows, alwaysOn};
  point.UpdatePointStatu(true, true);
  point.UpdatePointStatu(false, true);
  // Raising true gives true, true and raising false gives false, true, in list order.
  EXPECT_EQ(lamp.calls, (std::vector<bool>{true, true, false, true}));
}

}  // namespace

namespace {

TEST(PointTriggerContent, ContentCallsAreAListLikeAButtonsAndFollowACopy) {
  engine::Runtime rt;
  auto point = engine::ContentLoader("point").LoadTemplate(nlohmann::json::parse(R"({ "name": "Point",
    "components": [ { "type": "PointTrigger",
      "OnPointChanged": [ { "ref": "Lamp", "component": "RectTransform", "call": "SetSizeDelta" } ] } ],
    "children": [ { "name": "Lamp", "components": [ { "type": "RectTransform" } ] } ] })"));
  // The ref names a child of the template, so copying has to redirect it to the matching child of
  // the copy.
  engine::SceneObject& copy = engine::Instantiate(*point);
  const auto& calls = copy.GetComponent<PointTrigger>()->OnPointChanged.calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target.Get(), copy.Find("Lamp")) << "a call inside the template points into the copy";
}

}  // namespace
